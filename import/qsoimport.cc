#include "import/qsoimport.h"

#include <unistd.h>

#include "framework/windows/tabstandard.h"
#include "import/layouts/layout_rows.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportfilenames.h"
#include "import/tabqsoimportformating.h"
#include "import/tabqsoimportqslconv.h"
#include "platform/gui/event_loop.h"
#include "platform/lang/texts.h"

namespace qsoimport {

using xbase::Symbol;
using xbase::Value;

namespace {

struct PageRow {
  const char* className;
  int textId;
  const char* caption;
};
constexpr PageRow kPages[] = {{"TABQSOIMPORTFILENAMES", 2001, "File names"},
                              {"TABQSOIMPORTFORMATING", 2002, "Format specs"},
                              {"TABQSOIMPORTQSLCONV", 2003, "QSL Definitions/Field defaults"},
                              {"TABQSOIMPORTFIELDS", 2004, "Field Definitions"},
                              {"TABQSOIMPORTDBFNAMES", 2005, "DBF Field Definitions"}};

void closeHandle(int& handle) {
  if (handle != 0) ::close(handle);
  handle = 0;
}

}  // namespace

ImportWindow* importWindowOf(const gui::Window& page) {
  // The pages lie on the window's form surface, so the window is further up the owner chain.
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* import = dynamic_cast<ImportWindow*>(w)) return import;
  return nullptr;
}

QSOIMPORT::QSOIMPORT(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSOIMPORT_VO(owner, id, server, std::move(extra)) {
  setStartPage(1);
  if (gui::Window* cancel = control("CANCELPB")) cancel->disable();
  countries_ = std::make_shared<data::LA>();
  prefixes_ = std::make_shared<data::LAZ>();
  synonyms_ = std::make_shared<data::SYNONYM>();
  data::relateCountries(*prefixes_, *countries_);
  xbase::Array descriptions;
  for (const PageRow& p : kPages)
    descriptions.add(Value(
        xbase::Array{Value(std::string(p.className)), Value(lang::textOr(p.textId, p.caption))}));
  if (auto* tabs = dynamic_cast<gui::TabControl*>(control("TABCONTROL")))
    ADDTABPAGES(*tabs, descriptions);
}

Symbol QSOIMPORT::className() const {
  static const Symbol name("QSOIMPORT");
  return name;
}

void QSOIMPORT::ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& descriptions) {
  pages_ = xbase::Array(descriptions.size());
  auto* standard = dynamic_cast<framework::TABSTANDARD*>(&tabs);
  gui::Window* pageOwner = tabs.owner() ? tabs.owner() : this;
  const std::size_t width = descriptions.size() > 0 && descriptions.at(1).isArray()
                                ? descriptions.at(1).asArray().size()
                                : 0;
  for (std::size_t i = 1; i <= descriptions.size(); ++i) {
    const xbase::Array& d = descriptions.at(i).asArray();
    const Symbol name(d.at(1).asString());
    const std::string caption = d.at(2).isString() ? d.at(2).asString() : std::string();
    gui::Window* made = nullptr;
    if (standard) {
      // The tab control places and keeps the page of its tab.
      standard->appendTab(name, caption, nullptr, 0);
      standard->CREATEPAGE(name, pageOwner);
      made = standard->GETPAGESYM(name);
    } else {
      made = xbase::createInstance(name, {Value::checked(*pageOwner), Value(0.0)})
                 .objectAs<gui::Window>();
      tabs.appendTab(name, caption, made, 0);
    }
    pages_.at(i) = made ? Value::checked(*made) : Value();
    if (width >= 3 && d.size() >= 3 && d.at(3).isNumber())
      tabs.setTabImage(name, int(d.at(3).asNumber()));
    if (width >= 4 && d.size() >= 4 && d.at(4).isString())
      tabs.addTipText(name, d.at(4).asString());
  }
  const int start = startPage();
  if (start < 1 || start > int(descriptions.size())) return;
  const Symbol first(descriptions.at(start).asArray().at(1).asString());
  if (!standard) {
    tabs.selectTab(first);
    return;
  }
  // The first tab appended was selected before it had its page, so that page is shown here.
  const bool alreadySelected = standard->selectedTab() == first;
  standard->SELECTTAB(first);
  if (gui::Window* p = standard->GETPAGESYM(first); p && alreadySelected) p->show(gui::SW_SHOW);
}

gui::Window* QSOIMPORT::page(int number) const {
  if (number < 1 || number > int(pages_.size())) return nullptr;
  return pages_.at(number).objectAs<gui::Window>();
}

TABQSOIMPORTFILENAMES* QSOIMPORT::fileNamesPage() const {
  return dynamic_cast<TABQSOIMPORTFILENAMES*>(page(1));
}

TABQSOIMPORTFORMATING* QSOIMPORT::formatPage() const {
  return dynamic_cast<TABQSOIMPORTFORMATING*>(page(2));
}

TABQSOIMPORTQSLCONV* QSOIMPORT::qslPage() const {
  return dynamic_cast<TABQSOIMPORTQSLCONV*>(page(3));
}

TABQSOIMPORTFIELDS* QSOIMPORT::fieldsPage() const {
  return dynamic_cast<TABQSOIMPORTFIELDS*>(page(4));
}

TABQSOIMPORTDBFNAMES* QSOIMPORT::dbfPage() const {
  return dynamic_cast<TABQSOIMPORTDBFNAMES*>(page(5));
}

void QSOIMPORT::setMode(int mode, const char* caption, std::initializer_list<const char*> removed) {
  mode_ = mode;
  setCaption(caption);
  if (auto* tabs = dynamic_cast<framework::TABSTANDARD*>(control("TABCONTROL")))
    for (const char* name : removed) tabs->DELETETAB(Value(Symbol(name)));
}

void QSOIMPORT::SETASCIIMODE() {
  setMode(kAscii, "Velmar QSO Import (ASCII Format)", {"TABQSOIMPORTDBFNAMES"});
}

void QSOIMPORT::SETADIFMODE() {
  setMode(kAdif, "Velmar QSO Import (ADIF Format)",
          {"TABQSOIMPORTFORMATING", "TABQSOIMPORTFIELDS", "TABQSOIMPORTDBFNAMES"});
  if (TABQSOIMPORTQSLCONV* qsl = qslPage()) qsl->SETADIFQSLMODE();
}

void QSOIMPORT::SETDBFMODE() {
  setMode(kDbase, "Velmar QSO Import (DBF Format)", {"TABQSOIMPORTFIELDS"});
  if (TABQSOIMPORTFORMATING* format = formatPage()) format->DISDBFCONTROL();
}

bool QSOIMPORT::UPDATEQSONR(const std::string& text) {
  bool handled = false;
  while (gui::pumpOne()) handled = true;
  // A page may have been changed by what was handled.
  if (handled) forgetPageSettings();
  // Named once: the run tells every record.
  static const Symbol kCounter("QSOIMPQSONR");
  if (gui::Window* counter = layout().control(kCounter)) counter->setCaption(text);
  return true;
}

void QSOIMPORT::destroyChooser() {
  if (auto chooser = chooser_.lock()) chooser->destroy();
  chooser_.reset();
}

void QSOIMPORT::CANCELPB() {
  cancelled_ = true;
  answered_ = true;
  destroyChooser();
}

bool QSOIMPORT::queryClose() {
  answered_ = true;
  cancelled_ = true;
  if (!running_) return true;
  running_ = false;
  return false;
}

void QSOIMPORT::destroy() {
  if (!alive()) return;
  destroyChooser();
  for (table::DbServer* s : {static_cast<table::DbServer*>(countries_.get()),
                             static_cast<table::DbServer*>(prefixes_.get()),
                             static_cast<table::DbServer*>(synonyms_.get())})
    if (s && s->used()) s->close();
  closeHandle(definitionFile_);
  closeHandle(inputFile_);
  QSOIMPORT_VO::destroy();
}

void defineImportWindow() {
  using W = QSOIMPORT;
  auto flag = [](W::PresentField f) { return [f](W& w) { return w.hasField(f); }; };
  xbase::defineClass<W>("QSOIMPORT")
      .inherits("QSOIMPORT_VO")
      .factory(importFactory<W>())
      .method("ADDTABPAGES",
              [](W& w, Value tabs, xbase::Array descriptions) {
                if (auto* t = tabs.objectAs<gui::TabControl>()) w.ADDTABPAGES(*t, descriptions);
              })
      .method("SETASCIIFIXEDSTATE", [](W& w, bool fixed) { w.SETASCIIFIXEDSTATE(fixed); })
      .access("GETASCIIFIXEDSTATE", [](W& w) { return w.GETASCIIFIXEDSTATE(); })
      .access("GETTABPAGES", [](W& w) { return w.GETTABPAGES(); })
      .access("GETIMPORTMODE", &W::GETIMPORTMODE)
      .access("GETINPFORMAT", &W::GETIMPORTMODE)
      .access("GETHASDXCC", flag(W::kDxcc))
      .access("GETHASWAE", flag(W::kWae))
      .access("GETHASWPX", flag(W::kWpx))
      .access("GETHASZONE", flag(W::kZone))
      .access("GETHASITU", flag(W::kItu))
      .access("GETHASCONTINENT", flag(W::kContinent))
      .method("SETASCIIMODE", &W::SETASCIIMODE)
      .method("SETADIFMODE", &W::SETADIFMODE)
      .method("SETDBFMODE", &W::SETDBFMODE)
      .method("UPDATEQSONR", [](W& w, std::string text) { return w.UPDATEQSONR(text); })
      .method("CANCELPB", &W::CANCELPB)
      .method("OPENIMPINPFILE", &W::OPENIMPINPFILE)
      .method("OPENIMPOUTFILE", &W::OPENIMPOUTFILE)
      .method("OPENIMPDEFFILE", &W::OPENIMPDEFFILE)
      .method("FILLNEWDBF",
              [](W& w, std::string caption, Value field, bool upper) {
                w.FILLNEWDBF(
                    caption,
                    field.isSymbol() ? std::string(field.asSymbol().name()) : field.asString(),
                    upper);
              })
      .method("QSOIMPSAVEPB", &W::QSOIMPSAVEPB)
      .method("QSOIMPSTARTPB", &W::QSOIMPSTARTPB)
      .method("QSOIMPSEPFIELDS", &W::QSOIMPSEPFIELDS)
      .method("EXTRACTFIELD", [](W& w, int row) { return w.EXTRACTFIELD(row); })
      .method("GETQSODATE", [](W& w, std::string t) { return w.GETQSODATE(t); })
      .method("GETQSOTIME", [](W& w, std::string t) { return w.GETQSOTIME(t); })
      .method("GETQSOQRG", [](W& w, std::string t) { return w.GETQSOQRG(t); })
      .method("GETQSOEQSL", [](W& w, std::string t) { return w.GETQSOEQSL(t); })
      .method("GETQSOGQSL", [](W& w, std::string t) { return w.GETQSOGQSL(t); })
      .method("CHECKEMPTYFIELDS", &W::CHECKEMPTYFIELDS)
      .method("CREATEADIFDB", &W::CREATEADIFDB)
      .method("CONVADIF2DBF",
              [](W& w, std::string tag, std::string value) { w.CONVADIF2DBF(tag, value); })
      .assign("SETPREFIX", [](W& w, std::string t) { w.SETPREFIX(t); })
      .assign("SETSUFFIX", [](W& w, std::string t) { w.SETSUFFIX(t); })
      .assign("SETOCALL", [](W& w, std::string t) { w.SETOCALL(t); })
      .method("SEPARATE_CALL", [](W& w, std::string t) { w.SEPARATE_CALL(t); })
      .method("CALL_CHECK", &W::CALL_CHECK)
      .method("GETPREFIX", &W::GETPREFIX)
      .method("FND_PREFIX", [](W& w, std::string t) { w.FND_PREFIX(t); })
      .method("DBL_DXCC", [](W& w, std::string ref) { return w.DBL_DXCC(ref); })
      .method("QSOIMPSETADDDXCC", [](W& w, std::string zone, std::string continent, std::string itu,
                                     std::string dxcc, std::string wae) {
        w.QSOIMPSETADDDXCC({zone, continent, itu, dxcc, wae});
      });
}

}  // namespace qsoimport
