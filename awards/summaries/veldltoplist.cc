#include "awards/summaries/veldltoplist.h"

#include "awards/summaries/list_dialog_parts.h"
#include "awards/summaries/summary_sources.h"
#include "awards/summaries/top_list.h"
#include "data/log_location.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace awards::summaries {

VELDLTOPLIST::VELDLTOPLIST(gui::Window* owner) : VELDLTOPLIST_VO(owner) {
  bands_ = fillBandList(*this, false);
  if (auto* list = dynamic_cast<gui::ListBox*>(control("VELSTATSELBANDBOX"))) {
    for (std::size_t i = 0; i < bands_.size(); ++i)
      if (bands_[i].number == kFirstBand) list->selectItem(static_cast<int>(i));
  }
  startChoices(*this);
}

xbase::Symbol VELDLTOPLIST::className() const {
  static const xbase::Symbol name("VELDLTOPLIST");
  return name;
}

std::string VELDLTOPLIST::listPath() {
  return os::programFolder() + "TOP_LIST.TXT";
}

void VELDLTOPLIST::buttonClick(gui::Window& button) {
  VELDLTOPLIST_VO::buttonClick(button);
  followAllQth(*this, button);
}

void VELDLTOPLIST::VELSTATSTARTPB() {
  gui::Window* start = control("VELSTATSTARTPB");
  if (start) start->disable();
  setStatus(*this, "Datei TOP_LIST.TXT wird erstellt.");
  const auto* list = dynamic_cast<gui::ListBox*>(control("VELSTATSELBANDBOX"));
  const int item = list ? list->selectedIndex() : -1;
  table::WorkArea log;
  xbase::Error error;
  if (item < 0) {
    setStatus(*this, lang::text(2147));
  } else if (!log.tryUse(data::logTablePath(), "", {.shared = true, .readOnly = true}, &error)) {
    const std::string failure = data::logTablePath() + ": " + error.description;
    gui::messageBox(this, failure, caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    setStatus(*this, failure);
  } else {
    log.clearIndex();
    const ListBand& band = bands_[static_cast<std::size_t>(item)];
    const TopList top = collectTopList(log, {.from = fieldDate(*this, "GRAPHSELDATE1SLE"),
                                             .to = fieldDate(*this, "GRAPHSELDATE2SLE"),
                                             .homeQth = homeQthChoice(*this),
                                             .band = band.number,
                                             .additional = readAdditionalCodes()});
    log.close();
    if (!top.selected) {
      setStatus(*this, lang::text(2147));
    } else {
      if (OPENDATEI()) WRITEDATEI(topListText(top, heading(band.name)));
      if (CLOSEDATEI())
        setStatus(*this, "Datei TOP_LIST.TXT wurde erstellt.");
      else
        reportUnwritten(*this, listPath(), file_.error());
    }
  }
  if (start) start->enable();
}

bool VELDLTOPLIST::OPENDATEI() {
  const AppendQuestion question = appendQuestion(listPath());
  return file_.open(listPath(), this, question.title, question.text);
}

void VELDLTOPLIST::WRITEDATEI(const std::string& text) {
  file_.write(text);
}

bool VELDLTOPLIST::CLOSEDATEI() {
  return file_.close();
}

void VELDLTOPLIST::WRITELOGHEADER(const std::string& bandName, int page) {
  WRITEDATEI(topListPageHeader(heading(bandName), page));
}

TopListHeading VELDLTOPLIST::heading(const std::string& bandName) const {
  return {.today = xbase::DATE(),
          .ownCall = settings::definitions().DEF_CALL,
          .bandName = bandName,
          .fromText = fieldText(*this, "GRAPHSELDATE1SLE"),
          .toText = fieldText(*this, "GRAPHSELDATE2SLE")};
}

}  // namespace awards::summaries
