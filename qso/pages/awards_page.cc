/*
 * Keeps fifteen free award texts in the entry window's award page and spreads what depends on
 * them. Values go in and out by number through awardField(), for C++ callers and callers by name
 * alike. When a field loses the focus, the band table's criterion for it is refreshed first and
 * the QSL letters after it; a renamed caption is stored with the other titles, and open windows
 * are told to read them again. Captions and fields are parallel arrays, with field n at index n -
 * 1.
 */
#include "qso/pages/awards_page.h"

#include <memory>

#include "browse/award_field_dialog.h"
#include "browse/log_cell_edit.h"
#include "browse/stored_fonts.h"
#include "framework/award_titles.h"
#include "framework/controls/slebackground.h"
#include "framework/window_helpers.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/data_page_link.h"
#include "qso/entry/entry_keys.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/pages/log_grid_page.h"
#include "qso/pages/qslmatrixselect.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// The band table's criterion of award field n.
constexpr int kFirstAwardCriterion = 7;

// Entry n - 1 answers for field n, so the settings must stay in numerical order. The range test
// comes first in the return, which keeps on[] from being read outside its entries.
bool awardQslCriterion(int n) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  const bool on[kAwardFieldCount] = {d.DEF_QSL_AWARD1,  d.DEF_QSL_AWARD2,  d.DEF_QSL_AWARD3,
                                     d.DEF_QSL_AWARD4,  d.DEF_QSL_AWARD5,  d.DEF_QSL_AWARD6,
                                     d.DEF_QSL_AWARD7,  d.DEF_QSL_AWARD8,  d.DEF_QSL_AWARD9,
                                     d.DEF_QSL_AWARD10, d.DEF_QSL_AWARD11, d.DEF_QSL_AWARD12,
                                     d.DEF_QSL_AWARD13, d.DEF_QSL_AWARD14, d.DEF_QSL_AWARD15};
  return n >= 1 && n <= kAwardFieldCount && on[n - 1];
}

// Windows of other folders that show award titles: the window's own SETAWARDTITLE, or that of
// its tab pages 1 and 2.
struct TitledWindow {
  const char* className;
  bool onTabPages;
};
constexpr TitledWindow kTitledWindows[] = {{"LOGEDIT", true},
                                           {"LOGSEARCH", false},
                                           {"SEARCHEDIT", true},
                                           {"QSL_EINGANG", true},
                                           {"QSL_SELECTALL", true}};

}  // namespace

TABQSODIPLFIELDS::TABQSODIPLFIELDS(gui::Window* owner, int id, table::DbServer* server,
                                   xbase::Value extra)
    : QSODIPLFIELDS_VO(owner, id, server, std::move(extra)) {
  // Keys pressed in this page reach the entry window's own operations. The window is looked up at
  // each key press, and one that is no EntryKeyTarget ignores the key. The block holds a plain
  // pointer to the page.
  for (const EntryKey& k : kEntryKeys)
    SETKEY(k.key, Value(xbase::makeBlock([this, operation = k.operation](std::span<const Value>) {
             if (auto* window = dynamic_cast<EntryKeyTarget*>(entryWindow()))
               (window->*operation)();
             return Value();
           })));
  SETAWARDFONT();
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  for (int n = 1; n <= kAwardFieldCount; ++n) {
    framework::VXFIXEDTEXTQA* label = QSODIPLOMFIELD[n - 1];
    if (!label) continue;
    // The caption takes mouse input itself: its menu renames the field.
    label->setStyle(label->style() | gui::SS_NOTIFY);
    // Relies on GETINIQSOAWARDFIELDS delivering at least fifteen titles, in field order.
    label->setCaption(titles[n - 1]);
  }
}

Symbol TABQSODIPLFIELDS::className() const {
  static const Symbol name("TABQSODIPLFIELDS");
  return name;
}

gui::Window* TABQSODIPLFIELDS::entryWindow() const {
  if (gui::Window* w = form()) return w;
  return owner();
}

framework::SLEBACKGROUND* TABQSODIPLFIELDS::awardField(int n) const {
  return n >= 1 && n <= kAwardFieldCount ? QSODIPLOMFIELDSLE[n - 1] : nullptr;
}

std::string TABQSODIPLFIELDS::award(int n) const {
  framework::SLEBACKGROUND* field = awardField(n);
  return field ? field->textValue() : std::string();
}

void TABQSODIPLFIELDS::setAward(int n, const std::string& text) {
  if (framework::SLEBACKGROUND* field = awardField(n)) field->setTextValue(text);
}

void TABQSODIPLFIELDS::CLEARFIELDS() {
  for (int n = 1; n <= kAwardFieldCount; ++n) setAward(n, "");
}

void TABQSODIPLFIELDS::SETAWARDFONT() {
  const std::optional<settings::FontSpec> stored = browse::storeFont("FONTQSOINOTHER");
  // Without a stored font the fields keep the one they have.
  if (!stored) return;
  font_.emplace(browse::guiFont(*stored));
  for (int n = 1; n <= kAwardFieldCount; ++n)
    if (framework::SLEBACKGROUND* field = awardField(n)) field->setFont(font_->handle());
}

void TABQSODIPLFIELDS::editFocusChange(gui::Window& edit, bool gained) {
  QSODIPLFIELDS_VO::editFocusChange(edit, gained);
  if (gained) return;
  // Finds the number of the field that was left; an edit that is none of the fifteen ends the
  // search at 16 and is ignored.
  int n = 1;
  while (n <= kAwardFieldCount && awardField(n) != &edit) ++n;
  if (n > kAwardFieldCount || !awardQslCriterion(n)) return;
  // Field 1 maps to criterion 7 and field 15 to criterion 21.
  const int criterion = kFirstAwardCriterion + n - 1;
  if (xbase::TRIM(award(n)).empty())
    radio::velBands().DEACTIVATEARRAY(criterion);
  else if (QsoDataPage* page = dataPageOf(tabPage(entryWindow(), 1)))
    page->UPDATEQRGARR(criterion);
  // Comes last so that the letters follow the criterion's new state, not the one before the edit.
  if (PageHost* host = pageHostOf(entryWindow())) host->UPDATE_QSL_FIELDS();
}

framework::VXFIXEDTEXTQA* TABQSODIPLFIELDS::selectedCaption() const {
  // The empty test keeps a caption without a name from matching while nothing has been selected
  // yet.
  for (framework::VXFIXEDTEXTQA* label : QSODIPLOMFIELD)
    if (label && !selected_.empty() && label->nameSymbol() == selected_) return label;
  return nullptr;
}

// The dialog starts with the present title. With no caption selected it opens empty and its answer
// is dropped; an empty or refused title puts the old one back.
void TABQSODIPLFIELDS::_CHANGEAWARDFIELDNAME() {
  framework::VXFIXEDTEXTQA* label = selectedCaption();
  const std::string oldTitle = label ? label->caption() : std::string();
  {
    auto dialog = gui::create<browse::DIALOGAWARDFIELD>(entryWindow());
    dialog->setAuswahl(oldTitle);
    framework::CENTERWINDOW(dialog.get());
    gui::messageBeep(gui::MB_OK);
    dialog->show(gui::SW_SHOW);
    if (dialog->result() == 1 && label) {
      std::string title = xbase::ALLTRIM(dialog->auswahl());
      // Stored as "?", the other windows would read back another title than the page shows.
      if (!title.empty() && browse::refuseUnstorableText(*this, title)) title.clear();
      label->setCaption(title.empty() ? oldTitle : title);
    }
  }
  // Cancelled or not, the titles as the captions show them are stored and spread.
  std::vector<std::string> titles;
  // The captions are the source of what is stored, in field order. A missing one still takes its
  // place with an empty title, so the later ones keep their numbers.
  for (framework::VXFIXEDTEXTQA* caption : QSODIPLOMFIELD)
    titles.push_back(caption ? caption->caption() : std::string());
  if (!framework::PUTINIQSOAWARDFIELDS(titles)) {
    gui::messageBox(this,
                    lang::textOr(3071,
                                 "The award field names could not be saved: the "
                                 "configuration file cannot be written."),
                    "Velmar", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
  refreshAwardTitles();
}

void TABQSODIPLFIELDS::refreshAwardTitles() {
  gui::Window* window = entryWindow();
  // The entry window's own pages are reached directly; one that is absent or no log grid is passed
  // over.
  for (int page : {6, 7, 9})
    if (LogGridPage* grid = logGridOf(tabPage(window, page))) grid->SETAWARDTITLE();
  gui::Window* shell = ownerWith(this, "GETCHILD");
  if (!shell) return;
  const Value list = xbase::send(*shell, Symbol("GETCHILD"), {Symbol("QSLMATRIXSELECT")});
  if (auto* open = list.objectAs<QSLMATRIXSELECT>()) open->SETAWARDTITLE();
  for (const TitledWindow& t : kTitledWindows) {
    const Value child = xbase::send(*shell, Symbol("GETCHILD"), {Symbol(t.className)});
    // A window for which GETCHILD returns no object is passed over.
    if (!child.isObject()) continue;
    if (!t.onTabPages) {
      callIfPresent(child.asObject(), "SETAWARDTITLE");
      continue;
    }
    auto* w = dynamic_cast<gui::Window*>(child.asObject());
    for (int page : {1, 2}) callIfPresent(tabPageByName(w, page), "SETAWARDTITLE");
  }
}

void registerAwardsPageClass() {
  using P = TABQSODIPLFIELDS;
  auto def = xbase::defineClass<P>("TABQSODIPLFIELDS");
  def.inherits("QSODIPLFIELDS_VO")
      .factory(formFactory<P>())
      .method("_CHANGEAWARDFIELDNAME", &P::_CHANGEAWARDFIELDNAME)
      .method("SETAWARDFIELDNUMBER", &P::SETAWARDFIELDNUMBER)
      .method("SETAWARDFONT", &P::SETAWARDFONT)
      .method("CLEARFIELDS", &P::CLEARFIELDS);
  // Makes the names GETAWARD1VAR to GETAWARD15VAR and PUTAWARD1VAR to PUTAWARD15VAR. The lambdas
  // copy n, since they run after the loop variable is gone.
  for (int n = 1; n <= kAwardFieldCount; ++n) {
    def.access("GETAWARD" + std::to_string(n) + "VAR", [n](P& p) { return p.award(n); });
    def.assign("PUTAWARD" + std::to_string(n) + "VAR",
               [n](P& p, std::string v) { p.setAward(n, v); });
  }
}

}  // namespace qso
