/*
 * Lays out the merge dialog and turns its controls into the options of one mergeLog run. The base
 * class builds the controls from a constant table and finds them by name; the derived class sets
 * their starting state and keeps the dependent boxes in step with their QSL check. Start checks
 * the source path, opens the table, copies the boxes into MergeOptions and runs the merge behind a
 * progress window. A refused source leaves the dialog open for another try, while a run that ended
 * early is still reported with its count and closes it.
 */
#include "log/maintenance/log_verein.h"

#include "data/log_file.h"
#include "data/log_location.h"
#include "framework/dialogs/dlgprogress.h"
#include "framework/global_store.h"
#include "framework/icons.h"
#include "log/maintenance/log_merge.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace logbook {
namespace {
namespace log_verein {

namespace rows = gui::control_rows;
using rows::kBoldFont;
using rows::kMsSansSerifBold;
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

// The three boxes of one QSL direction, one below the other.
constexpr gui::ControlSpec qslBox(std::string_view name, int id, int x, int y, int textId,
                                  std::string_view caption, std::string_view tooltip) {
  // The three boxes of a direction share one size and are 13 units apart (131, 144, 157), so a
  // column needs only its x and its first y.
  return rows::checkBox(name, id, {x, y, 100, 11}, textId, caption,
                        {.style = kTab, .tooltip = tooltip});
}

// The names are the link to the code: control(), ticked() and buttonClick() look them up as
// strings, and the two push buttons reach the methods of the same name. A name changed only here
// still compiles, but its lookup then yields null and the step is skipped or the box reads as not
// ticked.
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("TARGETGROUPBOX", 100, {6, 6, 233, 30}, 1172, "Target",
                   {.font = kMsSansSerifBold}),
    rows::control("VXFIXEDTEXT", "LOG_VEREIN_TARGETFN", 101, {13, 18, 219, 12}, 1173, "file name",
                  {.font = kMsSansSerifBold, .helpContext = "log_verein_targetfn"}),
    rows::groupBox("SOURCEGROUPBOX", 102, {6, 40, 233, 46}, 1174, "Source",
                   {.font = kMsSansSerifBold}),
    rows::edit("SLEBACKGROUND", "LOG_VEREIN_SOURCEFN", 103, {13, 52, 219, 12},
               {.style = kTab | gui::ES_AUTOHSCROLL,
                .textLimit = 200,
                .tooltip = "Enter source file name",
                .helpContext = "log_verein_sourcefn"}),
    rows::pushButton("LOG_VEREIN_LOGPB", 104, {13, 68, 80, 13}, 1171, "&Log-Auswahl",
                     {.style = kTab, .font = kMsSansSerifBold, .tooltip = "Log-file selection"}),
    rows::groupBox("QSLBEVCBGROUP", 105, {6, 90, 233, 26}, 2490, "QSL Status", {.font = kBoldFont}),
    qslBox("LOGVEREINLIKEQSOINPUTCB", 106, 13, 101, 2489, "QSL check",
           "QSL state behaviour like in QSO input"),
    rows::groupBox("QSLCBGROUP", 107, {6, 120, 114, 54}, 2307, "QSL Status", {.font = kBoldFont}),
    qslBox("LOGVEREINQSLCHECKCB", 108, 13, 131, 2304, "QSL check", "Update outgoing QSL"),
    qslBox("LOGVEREINCHECKBANDCB", 109, 13, 144, 2305, "Check band", "Check band"),
    qslBox("LOGVEREINCHECKMODECB", 110, 13, 157, 2306, "Check mode", "Check mode"),
    rows::groupBox("QSLECBGROUP", 111, {125, 120, 114, 54}, 2354, "QSL Status",
                   {.font = kBoldFont}),
    qslBox("LOGVEREINEQSLCHECKCB", 112, 132, 131, 2355, "QSL check", "Update incoming QSL"),
    qslBox("LOGVEREINCHECKBANDEQSLCB", 113, 132, 144, 2356, "Check band", "Check band"),
    qslBox("LOGVEREINCHECKMODEEQSLCB", 114, 132, 157, 2357, "Check mode", "Check mode"),
    rows::radioGroup("MODERBGROUP", 115, {6, 178, 114, 36}, 1776, "Modus",
                     {.font = kMsSansSerifBold}),
    rows::radioButton("LOGVEREINALLRB", 116, {13, 189, 100, 11}, 1777, "&Alle",
                      {.style = kTab | gui::WS_GROUP, .tooltip = "Append all QSOs"}),
    rows::radioButton("LOGVEREINNEWRB", 117, {13, 201, 100, 11}, 1778, "&Neue",
                      {.tooltip = "Append only new QSOs"}),
    rows::pushButton("LOG_VEREIN_START", 118, {140, 188, 99, 24}, 2143, "&Start",
                     {.style = kTab,
                      .font = kMsSansSerifBold,
                      .tooltip = "Start merge of log files",
                      .helpContext = "log_verein_start"}),
};
// The size leaves a margin of 6 units beyond the group boxes: the right ones end at 125 + 114 =
// 239 of 245, the lowest at 178 + 36 = 214 of 220.
constexpr gui::LayoutSpec kLayout{.name = "LOG_VEREIN_VO",
                                  .dlu = {245, 220},
                                  .textId = 1175,
                                  .caption = "Verein",
                                  .font = rows::kDialogFont,
                                  .controls = kControls};

// Nothing here reads this object; constructing it hands over the address of the layout. kLayout is
// constexpr and so complete before any constructor of a static object runs.
const gui::ListedLayouts kListedLogVerein{&kLayout};

// Null for a null window as well as for a control of another type, so a lookup by name can be
// passed straight in and one test of the result covers both.
template <class T>
T* as(gui::Window* w) {
  return dynamic_cast<T*>(w);
}

}  // namespace log_verein
}  // namespace

const gui::LayoutSpec& logVereinLayout() {
  return log_verein::kLayout;
}

LOG_VEREIN_VO::LOG_VEREIN_VO(gui::Window* owner) : gui::DataDialog(owner, &log_verein::kLayout) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("LOG_VEREIN_VO"), layout().caption()));
  setIcon(framework::VELAICON());
  auto radio = [this](const char* name) { return log_verein::as<gui::RadioButton>(control(name)); };
  // Gives each radio button the value its group takes when it is chosen. LOG_VEREIN_START does not
  // read that value; it asks the "&Neue" button itself whether it is checked.
  if (auto* modes = log_verein::as<gui::RadioButtonGroup>(control("MODERBGROUP")))
    modes->fillUsing({{radio("LOGVEREINALLRB"), xbase::Value("LogVereinAllRB")},
                      {radio("LOGVEREINNEWRB"), xbase::Value("LogVereinNewRB")}});
}

xbase::Symbol LOG_VEREIN_VO::className() const {
  static const xbase::Symbol name("LOG_VEREIN_VO");
  return name;
}

LOG_VEREIN::LOG_VEREIN(gui::Window* owner) : LOG_VEREIN_VO(owner) {
  // For display only: the merge opens the log through data::LOG_FILE and never reads this caption
  // back.
  if (gui::Window* target = control("LOG_VEREIN_TARGETFN"))
    target->setCaption(xbase::ALLTRIM(data::GCLOGPATH()) + data::GCLOGNAME());
  if (auto* all = log_verein::as<gui::RadioButton>(control("LOGVEREINALLRB"))) all->press();
  // The same state buttonClick sets for a QSL check that is not ticked: band and mode only narrow
  // a check that is on.
  for (const char* box : {"LOGVEREINCHECKBANDCB", "LOGVEREINCHECKMODECB",
                          "LOGVEREINCHECKBANDEQSLCB", "LOGVEREINCHECKMODEEQSLCB"})
    if (gui::Window* b = control(box)) b->disable();
}

xbase::Symbol LOG_VEREIN::className() const {
  static const xbase::Symbol name("LOG_VEREIN");
  return name;
}

// A missing control counts as not ticked. Whether the box is enabled is not looked at, so band and
// mode are passed on even when their QSL check is off.
bool LOG_VEREIN::ticked(const char* box) const {
  auto* b = log_verein::as<gui::Button>(control(box));
  return b && b->checked();
}

// Lets the base class handle the click first, then enables or disables the band and mode boxes of
// the QSL check that was clicked. Each direction touches only its own pair; other buttons leave at
// the return.
void LOG_VEREIN::buttonClick(gui::Window& button) {
  LOG_VEREIN_VO::buttonClick(button);
  const xbase::Symbol name = button.nameSymbol();
  const char* band = nullptr;
  const char* mode = nullptr;
  if (name == xbase::Symbol("LOGVEREINQSLCHECKCB")) {
    band = "LOGVEREINCHECKBANDCB", mode = "LOGVEREINCHECKMODECB";
  } else if (name == xbase::Symbol("LOGVEREINEQSLCHECKCB")) {
    band = "LOGVEREINCHECKBANDEQSLCB", mode = "LOGVEREINCHECKMODEEQSLCB";
  } else {
    return;
  }
  const bool on =
      log_verein::as<gui::Button>(&button) && log_verein::as<gui::Button>(&button)->checked();
  for (const char* box : {band, mode})
    if (gui::Window* b = control(box)) on ? b->enable() : b->disable();
}

// The focus moves only after the message box is closed, so the user lands in the source field.
// Nothing here ends the dialog, which is why the callers can return straight through it.
void LOG_VEREIN::refuseSource(const std::string& caption, const std::string& text, bool beep) {
  if (beep) gui::messageBeep(gui::MB_ICONEXCLAMATION);
  gui::messageBox(this, text, caption, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  if (gui::Window* source = control("LOG_VEREIN_SOURCEFN")) source->setFocus();
}

void LOG_VEREIN::LOG_VEREIN_LOGPB() {
  // Each round builds a new file dialog, starting again in the log's folder. A file that fails the
  // check brings the message and another round; cancelling leaves the source field as it was.
  for (;;) {
    gui::FileDialog dialog(this, false, lang::text(1941));
    dialog.fileName = data::GCLOGPATH() + "*.DBF";
    dialog.filters = {{"*.DBF", "Databases *.DBF"}};
    if (!dialog.show() || dialog.fileName.empty()) break;
    if (checkMergeSource(dialog.fileName) == MergeSourceCheck::kOk) {
      if (auto* source = log_verein::as<gui::Edit>(control("LOG_VEREIN_SOURCEFN")))
        source->setText(dialog.fileName);
      break;
    }
    gui::messageBeep(gui::MB_ICONEXCLAMATION);
    gui::messageBox(this, radio::ERR_MSG(1728), lang::text(1933),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
  // Both ways out of the loop pass here, so the default folder is the program folder again after a
  // cancelled selection too.
  table::tableSettings().defaultFolder = os::programFolder();
  if (gui::Window* source = control("LOG_VEREIN_SOURCEFN")) source->setFocus();
}

void LOG_VEREIN::LOG_VEREIN_START() {
  auto* field = log_verein::as<gui::Edit>(control("LOG_VEREIN_SOURCEFN"));
  // The field may hold typed text: " old " becomes "old.DBF", while "old.dbf" stays as it is.
  // Without the field the name starts out empty.
  const std::string source = mergeSourceTable(field ? field->currentText() : std::string());
  // Checked again although the file selection has done so, because the path can be typed or the
  // file can have changed since.
  switch (checkMergeSource(source)) {
    case MergeSourceCheck::kMissing:
      return refuseSource(lang::text(2256), lang::text(2257), false);
    case MergeSourceCheck::kNotALog:
      return refuseSource(lang::text(1933), radio::ERR_MSG(1728), true);
    case MergeSourceCheck::kActiveLog:
      return refuseSource(lang::text(1933), radio::ERR_MSG(1732), true);
    case MergeSourceCheck::kOk:
      break;
  }
  table::WorkArea old;
  xbase::Error error;
  if (!old.tryUse(source, "old_dbf", table::OpenOptions{true, true}, &error))
    return refuseSource(lang::text(1933), radio::ERR_MSG(1728), true);

  MergeOptions options;
  options.newOnly = ticked("LOGVEREINNEWRB");
  options.likeQsoInput = ticked("LOGVEREINLIKEQSOINPUTCB");
  options.sent = {ticked("LOGVEREINQSLCHECKCB"), ticked("LOGVEREINCHECKBANDCB"),
                  ticked("LOGVEREINCHECKMODECB")};
  options.received = {ticked("LOGVEREINEQSLCHECKCB"), ticked("LOGVEREINCHECKBANDEQSLCB"),
                      ticked("LOGVEREINCHECKMODEEQSLCB")};

  // Declared outside the block because the messages below need it after the log and the progress
  // window are gone.
  MergeResult result;
  {
    data::LOG_FILE log;
    auto progress = gui::create<framework::DLGPROGRESS>(this);
    progress->setCaption(lang::text(2259));
    progress->setCancel(false);
    // Counts every record of the source, deleted ones included, since the callback reports record
    // numbers and not appended QSOs.
    progress->setCount(old.lastRec());
    progress->UPDATETEXT("Record # 1");
    progress->show(gui::SW_SHOWNORMAL);
    // mergeLog chooses its QSOs before it appends any, so n falls back once when appending begins.
    // The callback returns nothing and so cannot stop the run.
    result = mergeLog(log, old, options, [&](std::uint32_t n) {
      progress->UPDATEBOTH(n, "Record # " + std::to_string(n));
    });
    progress->endDialog(gui::IDOK);
    // Taken while the log is still open and whatever the result, so the global count is also right
    // after a run that ended early.
    framework::SETGLOBAL(xbase::Symbol("GIQSOS"), xbase::Value(double(log.lastRec())));
  }
  // Releases the source before a message box waits for the user.
  old.close();
  const bool german = settings::definitions().DEF_LANGUAGE == 1;
  // Record numbers start at 1, so 0 means every number fitted. With 1234567 in the second record
  // and a POINTS field 6 wide, record is 2 and field "POINTS". Nothing was appended, so the dialog
  // stays open and the owner is not notified.
  if (result.tooWide.record != 0) {
    const std::string record = std::to_string(result.tooWide.record);
    return refuseSource(
        lang::text(1933),
        german ? "Datensatz " + record + " der Quelle: die Zahl in " + result.tooWide.field +
                     " passt nicht in das Log. Es wurde nichts angefügt."
               : "Record " + record + " of the source: the number in " + result.tooWide.field +
                     " does not fit the log. Nothing was appended.",
        true);
  }
  // Sent after a run cut short as well, since QSOs may have been appended before it stopped.
  if (gui::Window* shell = owner()) xbase::sendIfPresent(*shell, xbase::Symbol("SHOW_SB"));

  std::string text =
      std::to_string(result.appended) + (german ? " QSOs angefügt" : " QSOs appended");
  // The log refused a QSO: the run ended there, and the count says how far it came.
  if (result.refused) text += german ? " (abgebrochen)" : " (stopped: the log refused a QSO)";
  if (result.failed)
    text += german ? " (abgebrochen: das Log konnte nicht geschrieben werden)"
                   : " (stopped: the log could not be written)";
  gui::messageBox(this, text, "Information",
                  gui::MB_OK | (result.failed ? gui::MB_ICONSTOP : gui::MB_ICONINFORMATION));
  endDialog(0);
}

}  // namespace logbook
