#include "awards/windows/award_dialogs.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "awards/layouts/dialog_layouts.h"
#include "awards/windows/award_answers.h"
#include "data/table_server.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {

constexpr int kWaeBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70};
constexpr int kClassicBands[] = {160, 80, 40, 20, 15, 10};

}  // namespace

WINDXCCTOPLIST::WINDXCCTOPLIST(gui::Window* owner, int bands)
    : AwardDialogLayout(owner, topListLayout(bands)), bands_(bands) {
  if (bands == 9)
    if (gui::Window* ok = control("TOPLIST9PB")) ok->setFocus();
}

xbase::Symbol WINDXCCTOPLIST::className() const {
  static const xbase::Symbol five("WINDXCCTOPLIST5"), nine("WINDXCCTOPLIST9");
  return bands_ == 9 ? nine : five;
}

void WINDXCCTOPLIST::setCount(const std::string& name, const std::string& text) {
  if (gui::Window* c = control(name)) c->setCaption(text);
}

WAEAWARD::WAEAWARD(gui::Window* owner, bool classic)
    : AwardDialogLayout(owner, waeAwardLayout(classic)), classic_(classic) {}

xbase::Symbol WAEAWARD::className() const {
  static const xbase::Symbol award("WAEAW"), classicAward("WAECLASSICAW");
  return classic_ ? classicAward : award;
}

void WAEAWARD::PUTWAEVARS(const xbase::Array& points) {
  points_.clear();
  for (const xbase::Value& v : points.items())
    points_.push_back(v.isNumber() ? int(v.asNumber()) : 0);
}

void WAEAWARD::CREATEWAEAW() {
  if (gui::Window* g = control("WAEAWBANDGB"))
    g->setCaption(classic_ ? lang::textOr(2268, "WAE Classic Award") + mode_
                           : lang::textOr(1485, "WAE Award") + mode_);
  const xbase::Value file = framework::GETGLOBAL(xbase::Symbol("GCWAEFNAME"));
  const std::string name = file.isString() ? xbase::TRIM(file.asString()) : std::string();
  const std::optional<std::vector<WaeEntity>> entities =
      readWaeEntities(data::programFolder() + name, classic_);
  if (!entities) return;
  showFigures(waeFigures(points_, *entities, classic_));
}

void WAEAWARD::showFigures(const WaeFigures& f) {
  const auto put = [this](const std::string& name, int n) {
    if (gui::Window* c = control(name)) c->setCaption(std::to_string(n));
  };
  const std::span<const int> bands =
      classic_ ? std::span<const int>(kClassicBands) : std::span<const int>(kWaeBands);
  for (std::size_t i = 0; i < bands.size() && i < f.bandPoints.size(); ++i)
    put("WAEPKT" + std::to_string(bands[i]), f.bandPoints[i]);
  put("WAECOUNTRYCOUNT", f.entities[0]);
  put("WAECOUNTRYCOUNTDEL", f.entities[1]);
  put("WAECMFDCOUNTRYCOUNT", f.countries[0]);
  put("WAECMFDCOUNTRYCOUNTDEL", f.countries[1]);
  if (!classic_) put("WAECMFDCNTRYTROPHYCOUNT", f.trophy);
  put("WAECMFDBANDSCOUNT", f.bands);
  put("WAEALLBANDSCOUNT", f.total[0]);
  put("WAEALLBANDSCOUNTDEL", f.total[1]);
  put("WAEELIGIBLECOUNT", f.eligible[0]);
  put("WAEELIGIBLECOUNTDEL", f.eligible[1]);
  const char* marks[] = {"WAEOK3", "WAEOK2", "WAEOK1", "WAEOKTOP"};
  for (int i = 0; i < 4; ++i)
    if (f.classes[std::size_t(i)])
      if (gui::Window* c = control(marks[i])) c->setCaption("OK");
}

ALTERNATECALL::ALTERNATECALL(gui::Window* owner)
    : AwardDialogLayout(owner, alternateCallLayout()) {}

xbase::Symbol ALTERNATECALL::className() const {
  static const xbase::Symbol name("ALTERNATECALL");
  return name;
}

void ALTERNATECALL::PUTVIEWARRAY(const xbase::Array& lines) {
  lines_ = lines;
  if (auto* list = dynamic_cast<gui::ListBox*>(control("ALTCALLLISTBOX"))) list->fill(lines);
}

void ALTERNATECALL::SETALTCALLTEXT(const std::string& text) {
  if (gui::Window* c = control("ALTCALLTEXT")) c->setCaption(text);
}

void ALTERNATECALL::ALTCALLOKPB() {
  auto* list = dynamic_cast<gui::ListBox*>(control("ALTCALLLISTBOX"));
  const int selected = list ? list->selectedIndex() : -1;
  if (selected < 0) return;
  if (auto* answers = dynamic_cast<AwardDialogAnswers*>(owner()))
    answers->setChosenLine(std::uint32_t(selected + 1));
  endDialog(0);
}

void ALTERNATECALL::listBoxSelect(gui::Window& list) {
  AwardDialogLayout::listBoxSelect(list);
  if (&list == control("ALTCALLLISTBOX"))
    if (gui::Window* ok = control("ALTCALLOKPB")) ok->enable();
}

void ALTERNATECALL::listBoxClick(gui::Window& list) {
  AwardDialogLayout::listBoxClick(list);
  if (&list == control("ALTCALLLISTBOX")) ALTCALLOKPB();
}

namespace {

constexpr const char* kPrintChoices[] = {"SELQSOALLRB", "SELQSOCFDRB", "SELQSOCFDWKDRB",
                                         "SELQSOWKDRB", "SELQSONORB",  "SELQSONODELRB"};

}  // namespace

SELQSOTOPRINT::SELQSOTOPRINT(gui::Window* owner) : AwardDialogLayout(owner, selQsoToPrintLayout()) {
  if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("SELQSORBG"))) {
    std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
    for (int i = 0; i < 6; ++i)
      if (auto* b = dynamic_cast<gui::RadioButton*>(control(kPrintChoices[i])))
        pairs.emplace_back(b, xbase::Value(std::to_string(i + 1)));
    g->fillUsing(pairs);
    g->setValue(xbase::Value("1"));
  }
}

xbase::Symbol SELQSOTOPRINT::className() const {
  static const xbase::Symbol name("SELQSOTOPRINT");
  return name;
}

void SELQSOTOPRINT::SETDXCCMODE() {
  if (gui::Window* b = control("SELQSONODELRB")) b->show(gui::SW_SHOWNORMAL);
}

void SELQSOTOPRINT::SELQSOSTARTPB() {
  auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("SELQSORBG"));
  const xbase::Value v = g ? g->value() : xbase::Value();
  std::uint32_t selection = 0;
  if (v.isString() && v.asString().size() == 1 && v.asString()[0] >= '1' && v.asString()[0] <= '6')
    selection = std::uint32_t(v.asString()[0] - '0');
  if (auto* answers = dynamic_cast<AwardDialogAnswers*>(owner()))
    answers->setPrintSelection(selection);
  endDialog(0);
}

void registerAwardDialogClasses() {
  xbase::defineClass<AwardDialogLayout>("SELQSOTOPRINT_VO").inherits("DATADIALOG");
  xbase::defineClass<SELQSOTOPRINT>("SELQSOTOPRINT")
      .inherits("SELQSOTOPRINT_VO")
      .factory([](gui::Window* owner) { return gui::create<SELQSOTOPRINT>(owner).get(); })
      .method("SETDXCCMODE", &SELQSOTOPRINT::SETDXCCMODE)
      .method("SELQSOSTARTPB", &SELQSOTOPRINT::SELQSOSTARTPB);
  xbase::defineClass<AwardDialogLayout>("ALTERNATECALL_VO").inherits("DATADIALOG");
  xbase::defineClass<ALTERNATECALL>("ALTERNATECALL")
      .inherits("ALTERNATECALL_VO")
      .factory([](gui::Window* owner) { return gui::create<ALTERNATECALL>(owner).get(); })
      .method("PUTVIEWARRAY", [](ALTERNATECALL& d, xbase::Array a) { d.PUTVIEWARRAY(a); })
      .assign("SETALTCALLTEXT", [](ALTERNATECALL& d, std::string t) { d.SETALTCALLTEXT(t); })
      .method("ALTCALLOKPB", &ALTERNATECALL::ALTCALLOKPB);
  using T = WINDXCCTOPLIST;
  for (int bands : {5, 9}) {
    const std::string name = "WINDXCCTOPLIST" + std::to_string(bands);
    xbase::defineClass<AwardDialogLayout>(name + "_VO").inherits("DATADIALOG");
    auto def = xbase::defineClass<T>(name);
    def.inherits(name + "_VO")
        .factory([bands](gui::Window* owner) { return gui::create<T>(owner, bands).get(); })
        .method(bands == 9 ? "TOPLIST9PB" : "TOPLIST5PB", &T::OK)
        .assign("TLBANDTOTAL",
                [](T& d, std::string text) { d.setCount("TOPLISTBANDTOTAL", text); });
    for (int band : bands == 9 ? std::vector<int>{160, 80, 40, 30, 20, 17, 15, 12, 10}
                               : std::vector<int>{80, 40, 20, 15, 10}) {
      const std::string control = "TOPLISTBAND" + std::to_string(band);
      def.assign("TLBAND" + std::to_string(band),
                 [control](T& d, std::string text) { d.setCount(control, text); });
    }
  }
  using W = WAEAWARD;
  for (bool classic : {false, true}) {
    const std::string name = classic ? "WAECLASSICAW" : "WAEAW";
    xbase::defineClass<AwardDialogLayout>(name + "_VO").inherits("DATADIALOG");
    xbase::defineClass<W>(name)
        .inherits(name + "_VO")
        .factory([classic](gui::Window* owner) { return gui::create<W>(owner, classic).get(); })
        .assign("PUTWAEVARS", [](W& d, xbase::Array points) { d.PUTWAEVARS(points); })
        .assign("PUTMODE", [](W& d, std::string mode) { d.PUTMODE(mode); })
        .method("CREATEWAEAW", &W::CREATEWAEAW)
        .method("WAEOKPB", &W::WAEOKPB);
  }
}

}  // namespace awards
