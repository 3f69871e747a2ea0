/*
 * Builds the dialog from a static layout and runs one maintenance job per showing. The caller
 * picks the job first through SETORDNEN or one of the MAKE methods, which store a mode number;
 * Start then switches on that number. The file work happens in the log_sort.h functions, which get
 * the rebuilding of the log's index as a callback. Success or failure, the dialog ends after one
 * run.
 */
#include "log/maintenance/log_ordnen.h"

#include "data/log_index.h"
#include "data/log_location.h"
#include "data/program_lists.h"
#include "framework/icons.h"
#include "log/maintenance/log_sort.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"

namespace logbook {
namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kStart{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};

// The name ties three things together: the button, the method it calls and the control() lookups
// below, so it can only change in all of them at once.
constexpr gui::ControlSpec kControls[] = {
    rows::pushButton(
        "LOG_ORDNEN_START", 100, {43, 38, 126, 44}, 2143, "&Start",
        {.style = gui::WS_TABSTOP, .font = kStart, .tooltip = "Start sorting log file"}),
};
constexpr gui::LayoutSpec kLayout{.name = "LOG_ORDNEN_VO",
                                  .dlu = {212, 121},
                                  .textId = 1178,
                                  .caption = "Ordnen",
                                  .font = rows::kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedLogOrdnen{&kLayout};

}  // namespace

const gui::LayoutSpec& logOrdnenLayout() {
  return kLayout;
}

LOG_ORDNEN_VO::LOG_ORDNEN_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("LOG_ORDNEN_VO"), layout().caption()));
  setIcon(framework::VELAICON());
}

xbase::Symbol LOG_ORDNEN_VO::className() const {
  static const xbase::Symbol name("LOG_ORDNEN_VO");
  return name;
}

LOG_ORDNEN::LOG_ORDNEN(gui::Window* owner) : LOG_ORDNEN_VO(owner) {}

xbase::Symbol LOG_ORDNEN::className() const {
  static const xbase::Symbol name("LOG_ORDNEN");
  return name;
}

// Caption and tooltip stay as they are, since the layout already carries the sorting ones.
void LOG_ORDNEN::SETORDNEN() {
  mode_ = 1;
}

void LOG_ORDNEN::setIndexMode(int mode, int textId, const char* tooltip) {
  mode_ = mode;
  const std::string caption = lang::textOr(textId, "Indizieren");
  setCaption(caption);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("LOG_INDEX_VO"), caption));
  if (gui::Window* start = control("LOG_ORDNEN_START")) {
    // Only the tooltip changes; caption and help context are carried over from the old label, or
    // from the button and an empty string when it has none.
    const auto& old = start->hyperLabel();
    start->setHyperLabel(std::make_shared<gui::HyperLabel>(
        start->nameSymbol(), old ? old->caption() : start->caption(), tooltip,
        old ? old->helpContext() : std::string()));
  }
}

void LOG_ORDNEN::MAKEINDEX() {
  setIndexMode(2, 1192, "Start reindex of Log File");
}
void LOG_ORDNEN::MAKEDXCCINDEX() {
  setIndexMode(3, 1826, "Start reindex of DXCC Files");
}
void LOG_ORDNEN::MAKEOTHERINDEX() {
  setIndexMode(4, 1827, "Start reindex of other files");
}

void LOG_ORDNEN::stop(int textId, const std::string& caption) {
  gui::messageBox(this, lang::text(textId), caption, gui::MB_OK | gui::MB_ICONSTOP);
}

void LOG_ORDNEN::LOG_ORDNEN_START() {
  if (gui::Window* start = control("LOG_ORDNEN_START")) start->disable();
  gui::Window* shell = owner();
  const auto showStatus = [shell] {
    if (shell) xbase::sendIfPresent(*shell, xbase::Symbol("SHOW_SB"));
  };
  // Called once the exclusive hold is released and the old CDX erased. sortLog also calls it when
  // the sort or a rename failed, because the index is gone by then.
  const auto rebuildLog = [shell] { data::CREATELOGINDEX(shell, true); };
  // Trimmed because the parts are simply joined: "MYLOG  " would otherwise give "MYLOG  .DBF". No
  // separator is added, so the folder must end in one.
  const std::string logFolder = xbase::ALLTRIM(data::GCLOGPATH());
  const std::string logName = xbase::ALLTRIM(data::GCLOGNAME());
  switch (mode_) {
    case 1:
      switch (sortLog(logFolder, logName, rebuildLog)) {
        case SortResult::kOk:
          break;
        // The table exists but is in use elsewhere, or its CDX could not be erased; a missing
        // table gives kOpenFailed.
        case SortResult::kLogBusy:
          stop(2235, lang::text(2231));
          break;
        case SortResult::kOpenFailed:
          stop(2234, lang::text(2231));
          break;
        case SortResult::kSortFailed:
          stop(2233, lang::text(2231));
          break;
        case SortResult::kParkFailed:
          stop(2232, lang::text(2231));
          break;
      }
      break;
    case 2:
      if (!reindexLog(logFolder, logName, rebuildLog)) {
        stop(2235);
        break;
      }
      showStatus();
      break;
    default: {
      std::vector<std::string> members;
      for (const data::MemberFile& m : data::GAMEMBERFILES()) members.push_back(m.name);
      const SideIndexFiles files = mode_ == 3 ? dxccIndexFiles() : otherIndexFiles(members);
      // Nonzero counts either tables in use, and then nothing was erased, or listed indexes that
      // could not be erased. Member list indexes, such as "MemberFiles/ABC.cdx", never count.
      if (clearSideIndexes(os::programFolder(), files) != 0) {
        stop(mode_ == 3 ? 2235 : 2236);
        break;
      }
      if (shell) xbase::sendIfPresent(*shell, xbase::Symbol("CREATEINDEX"));
      showStatus();
      break;
    }
  }
  endDialog(0);
}

}  // namespace logbook
