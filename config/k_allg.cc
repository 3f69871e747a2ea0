#include "config/k_allg.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "config/config_messages.h"
#include "config/k_allg_list.h"
#include "config/log_choice.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/transform.h"
#include "radio/locator.h"
#include "radio/messages.h"
#include "radio/own_position.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/settings_general.h"
#include "shell/home_qth.h"
#include "shell/winshell.h"

namespace config {

namespace {

using xbase::Symbol;

constexpr const char* kContinents[] = {"AF", "AN", "EU", "NA", "OC", "SA"};
constexpr int kContinentBox = 123;

shell::WINSHELL* shellOf(const gui::Window& dialog) {
  return dynamic_cast<shell::WINSHELL*>(dialog.owner());
}

// A validity time whose hours are blank is no time.
std::string timeText(const std::string& text) {
  return xbase::LEFT(text, 2) == "  " || text.empty() ? std::string() : text;
}

std::string shownCoordinate(double value, const char* picture) {
  return xbase::LTRIM(xbase::TRANSFORM(xbase::ROUND(value, 6), picture));
}

}  // namespace

std::string coordinateText(double degrees) {
  return xbase::LTRIM(xbase::STR(degrees, 9, 4));
}

K_ALLG::K_ALLG(gui::Window* owner) : K_ALLG_VO(owner) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  longitudeAtOpening_ = def.DEF_EIGLG;
  latitudeAtOpening_ = def.DEF_EIGBR;
  longitudeTextAtOpening_ = def.DEF_CEIGLG;
  latitudeTextAtOpening_ = def.DEF_CEIGBR;
  fill();
}

void K_ALLG::destroy() {
  // Distances and bearings would use a position the file does not hold.
  if (alive() && result() != gui::IDOK) {
    settings::VEL_DEFINITIONS& def = settings::definitions();
    def.DEF_EIGLG = longitudeAtOpening_;
    def.DEF_EIGBR = latitudeAtOpening_;
    def.DEF_CEIGLG = longitudeTextAtOpening_;
    def.DEF_CEIGBR = latitudeTextAtOpening_;
  }
  K_ALLG_VO::destroy();
}

xbase::Symbol K_ALLG::className() const {
  static const xbase::Symbol name("K_ALLG");
  return name;
}

std::string K_ALLG::text(const char* name) const {
  // Fields with a picture are laid out to its length with blanks.
  if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
    return xbase::TRIM(field->currentText());
  if (auto* box = dynamic_cast<gui::ComboBox*>(control(name))) return xbase::TRIM(box->text());
  return {};
}

void K_ALLG::setText(const char* name, const std::string& text) {
  if (auto* field = dynamic_cast<gui::Edit*>(control(name))) field->setText(text);
}

bool K_ALLG::checked(const char* name) const {
  auto* button = dynamic_cast<gui::Button*>(control(name));
  return button && button->checked();
}

void K_ALLG::focus(const char* name) {
  if (gui::Window* w = control(name)) w->setFocus();
}

void K_ALLG::fill() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  setText("K_ALLG_CFGNR_VAR", def.DEF_CFGNBR);
  setText("K_ALLG_CALL_VAR", def.DEF_CALL);
  setText("K_ALLG_TD_VAR", xbase::LTRIM(xbase::STR(double(def.DEF_TD), 10)));
  if (auto* box = dynamic_cast<gui::CheckBox*>(control("K_ALLG_DAYLIGHT_TIME")))
    box->setValue(xbase::Value(def.DEF_DAYLIGHT));
  setText("K_ALLG_DOK_VAR", def.DEF_DOK);
  // Coordinates that do not count (never filled, or off the locator) leave the edits empty for
  // the locator to fill.
  if (radio::ownCoordinatesSet(def.DEF_LOC, def.DEF_EIGLG, def.DEF_EIGBR)) {
    setText("K_ALLG_LO_VAR", xbase::ALLTRIM(def.DEF_CEIGLG).empty() ? coordinateText(def.DEF_EIGLG)
                                                                    : def.DEF_CEIGLG);
    setText("K_ALLG_LA_VAR", xbase::ALLTRIM(def.DEF_CEIGBR).empty() ? coordinateText(def.DEF_EIGBR)
                                                                    : def.DEF_CEIGBR);
  }
  setText("K_ALLG_LOC_VAR", def.DEF_LOC);
  setText("K_ALLG_NAME_VAR", def.DEF_NAM);
  setText("K_ALLG_ORT_VAR", def.DEF_QTH);
  setText("K_ALLG_DXCC_VAR", def.DEF_DXCC);
  if (auto* box = dynamic_cast<gui::ComboBox*>(control("K_ALLG_CN_CB"))) {
    for (const char* continent : kContinents) box->addItem(continent);
    if (!box->selectText(xbase::ALLTRIM(def.DEF_CONT))) box->setText(def.DEF_CONT);
  }
  continentColours(false);
  folderAtOpening_ = data::GCLOGPATH();
  nameAtOpening_ = data::GCLOGNAME();
  setText("K_ALLG_LW_VAR", folderAtOpening_);
  setText("K_ALLG_LOG_VAR", nameAtOpening_);
  setText("K_ALLG_START_DATE_SLE", xbase::DTOC(def.DEF_HQ_SDATE));
  setText("K_ALLG_END_DATE_SLE", xbase::DTOC(def.DEF_HQ_EDATE));
  setText("K_ALLG_START_TIME_SLE", def.DEF_HQ_STIME);
  setText("K_ALLG_END_TIME_SLE", def.DEF_HQ_ETIME);
  if (shell::WINSHELL* shell = shellOf(*this);
      shell && (shell->ISCALLINACTIVE() || shell->ISPACKETACTIVE())) {
    for (const char* name : {"K_ALLG_LW_VAR", "K_ALLG_LOG_VAR", "K_ALLG_LOGFILE_PB"})
      if (gui::Window* w = control(name)) w->enable(false);
    if (gui::Window* why = control("K_ALLG_LOG_LOCKED_TEXT")) why->show(gui::SW_SHOWNA);
  }
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_ALLG_QRB")))
    group->setValue(xbase::Value(double(def.DEF_S_QRB)));
  if (auto* box = dynamic_cast<gui::CheckBox*>(control("K_ALLG_ERROR_MIT_TON")))
    box->setValue(xbase::Value(def.DEF_ERRORTON));
  auto press = [this](const char* on) {
    if (auto* button = dynamic_cast<gui::RadioButton*>(control(on))) button->press();
  };
  press(def.DEF_LANGUAGE == 1 ? "K_ALLG_LANG_GE_PB" : "K_ALLG_LANG_US_PB");
  press(xbase::UPPER(def.DEF_DATE) == "EUROPEAN" ? "K_ALLG_DATE_EU_PB" : "K_ALLG_DATE_US_PB");
  press(def.DEF_REAL ? "K_ALLG_EZ_PB" : "K_ALLG_NT_PB");
  press(def.DEF_DIST_KM ? "K_ALLG_KM_PB" : "K_ALLG_MILES_PB");
}

void K_ALLG::continentColours(bool focus) {
  auto* box = dynamic_cast<gui::Control*>(layout().control(kContinentBox));
  if (!box) return;
  box->setBackground(framework::storeColor(focus ? "BRUSHFOCUSH" : "BRUSHNOFOCUSH"));
  box->setTextColor(framework::storeColor(focus ? "BRUSHFOCUSV" : "BRUSHNOFOCUSV"));
}

std::int64_t K_ALLG::dispatch(const gui::Message& m) {
  // The box's own edit has the focus, so its changes come as the box's notifications.
  if (m.msg == gui::WM_COMMAND && gui::LOWORD(m.wParam) == kContinentBox) {
    const auto code = gui::HIWORD(m.wParam);
    if (code == gui::CBN_SETFOCUS || code == gui::CBN_KILLFOCUS)
      continentColours(code == gui::CBN_SETFOCUS);
  }
  return K_ALLG_VO::dispatch(m);
}

void K_ALLG::editFocusChange(gui::Window& edit, bool gained) {
  K_ALLG_VO::editFocusChange(edit, gained);
  // The save's index progress takes the focus while the log is being indexed: the name check
  // would find the log busy and call it no log.
  if (gained || saving_) return;
  if (!checkField(edit)) return;
  const Symbol name = edit.nameSymbol();
  if (name == Symbol("K_ALLG_LOG_VAR")) {
    if (!folderQuestionShowing()) leaveLogName(edit);
  } else if (name == Symbol("K_ALLG_LW_VAR")) {
    leaveLogFolder(edit);
  }
}

bool K_ALLG::checkField(gui::Window& edit) {
  const Symbol name = edit.nameSymbol();
  if (name == Symbol("K_ALLG_LOC_VAR")) return leaveLocator(edit);
  if (name == Symbol("K_ALLG_LO_VAR")) return leaveCoordinate(edit, true);
  if (name == Symbol("K_ALLG_LA_VAR")) return leaveCoordinate(edit, false);
  if (name == Symbol("K_ALLG_TD_VAR") && std::abs(xbase::VAL(text("K_ALLG_TD_VAR"))) > 12) {
    gui::messageBox(this, radio::ERR_MSG(1731), lang::text(1931), gui::MB_OK | gui::MB_ICONWARNING);
    edit.setFocus();
    return false;
  }
  return true;
}

bool K_ALLG::leaveLocator(gui::Window& edit) {
  const std::string locator = xbase::ALLTRIM(text("K_ALLG_LOC_VAR"));
  if (!radio::LOC_CHK(locator, 1)) {
    edit.setFocus();
    return false;
  }
  // Stored with a blank in front, the locator would name no place.
  if (locator != text("K_ALLG_LOC_VAR")) setText("K_ALLG_LOC_VAR", locator);
  // The check leaves the digits of a square unexamined: JOAB would pass as the own locator and
  // give no position, no distance and no bearing.
  if (!locator.empty() && radio::readableLocator(locator).empty()) {
    gui::messageBox(this, radio::ERR_MSG(1722), "LOCATOR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    edit.setFocus();
    return false;
  }
  // A locator that names no area (an empty one too) has no centre: zeros in the edits would
  // pass for a position.
  const radio::OwnPosition centre = radio::ownPosition(locator, 0, 0);
  if (centre.longitude == 0 && centre.latitude == 0) return true;
  // Coordinates typed to the locator are kept; empty ones, 0/0 and ones off the locator's
  // square are not a position and give way to its centre.
  const std::optional<double> typedLongitude = radio::coordinateValue(text("K_ALLG_LO_VAR"), 1);
  const std::optional<double> typedLatitude = radio::coordinateValue(text("K_ALLG_LA_VAR"), 2);
  if (typedLongitude && typedLatitude &&
      radio::ownCoordinatesSet(locator, *typedLongitude, *typedLatitude))
    return true;
  setText("K_ALLG_LO_VAR", shownCoordinate(centre.longitude, "#999.9999999"));
  setText("K_ALLG_LA_VAR", shownCoordinate(centre.latitude, "#99.9999999"));
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_EIGLG = xbase::VAL(text("K_ALLG_LO_VAR"));
  def.DEF_EIGBR = xbase::VAL(text("K_ALLG_LA_VAR"));
  return true;
}

bool K_ALLG::leaveCoordinate(gui::Window& edit, bool longitude) {
  const char* field = longitude ? "K_ALLG_LO_VAR" : "K_ALLG_LA_VAR";
  std::string typed = text(field);
  for (char& c : typed)
    if (c == ',') c = '.';
  setText(field, typed);
  settings::VEL_DEFINITIONS& def = settings::definitions();
  double value = longitude ? def.DEF_EIGLG : def.DEF_EIGBR;
  // A refused text changes nothing of the stored position.
  if (!radio::CHKLGBR(typed, value, longitude ? 1 : 2)) {
    edit.setFocus();
    return false;
  }
  (longitude ? def.DEF_EIGLG : def.DEF_EIGBR) = value;
  (longitude ? def.DEF_CEIGLG : def.DEF_CEIGBR) = typed;
  if (!longitude && xbase::ALLTRIM(text("K_ALLG_LOC_VAR")).empty())
    setText("K_ALLG_LOC_VAR", radio::MAKE_LOC(def.DEF_EIGLG, def.DEF_EIGBR));
  return true;
}

void K_ALLG::leaveLogName(gui::Window& edit) {
  std::string name = text("K_ALLG_LOG_VAR");
  const LogFocus next = checkLogName(this, name, text("K_ALLG_LW_VAR"), nameAtOpening_);
  if (name != text("K_ALLG_LOG_VAR")) setText("K_ALLG_LOG_VAR", name);
  if (next == LogFocus::kBack)
    edit.setFocus();
  else if (next == LogFocus::kFolder)
    focus("K_ALLG_LW_VAR");
  else
    focus("K_ALLG_START_DATE_SLE");
}

void K_ALLG::leaveLogFolder(gui::Window& edit) {
  std::string folder = text("K_ALLG_LW_VAR");
  const LogFocus next = checkLogFolder(this, folder, folderAtOpening_);
  if (folder != text("K_ALLG_LW_VAR")) setText("K_ALLG_LW_VAR", folder);
  if (next == LogFocus::kBack) {
    edit.setFocus();
    endFolderQuestion();
  } else if (next == LogFocus::kOn) {
    focus("K_ALLG_LOG_VAR");
  }
}

void K_ALLG::K_ALLG_LOGFILE_PB() {
  if (std::optional<LogFile> chosen = chooseLogFile(this, text("K_ALLG_LW_VAR"))) {
    setText("K_ALLG_LW_VAR", chosen->folder);
    setText("K_ALLG_LOG_VAR", chosen->name);
  }
  focus("K_ALLG_CFGNR_VAR");
}

void K_ALLG::K_ALLG_LIST_PB() {
  shell::GETHOMEQTHVALUES();
  auto list = gui::create<K_ALLG_LIST>(this);
  list->show(gui::SW_SHOWNORMAL);
  focus("K_ALLG_CFGNR_VAR");
}

void K_ALLG::K_ALLG_SETVAL(const xbase::Array& values) {
  static constexpr const char* kFields[] = {"K_ALLG_CFGNR_VAR", "K_ALLG_CALL_VAR", "K_ALLG_TD_VAR",
                                            "K_ALLG_DOK_VAR",   "K_ALLG_LO_VAR",   "K_ALLG_LA_VAR",
                                            "K_ALLG_LOC_VAR",   "K_ALLG_NAME_VAR", "K_ALLG_ORT_VAR",
                                            "K_ALLG_DXCC_VAR"};
  auto textAt = [&](std::size_t i) {
    if (i >= values.size()) return std::string();
    const xbase::Value& v = values.at(i + 1);
    return v.isString() ? v.asString() : std::string();
  };
  for (std::size_t i = 0; i < std::size(kFields); ++i) setText(kFields[i], textAt(i));
  if (auto* box = dynamic_cast<gui::ComboBox*>(control("K_ALLG_CN_CB"))) box->setText(textAt(10));
}

void K_ALLG::K_ALLG_SAVE_PB() {
  // Saved by its letter, the cursor is still in the field just typed into, which was never left:
  // its check runs here, or a new locator would be stored with the old position.
  if (gui::Window* focus = gui::focusWindow();
      focus && focus->isWithin(*this) && !checkField(*focus))
    return;
  // A text the file cannot hold would stop the writer halfway: refused before anything is stored.
  std::vector<std::string> texts;
  for (const char* name :
       {"K_ALLG_CFGNR_VAR", "K_ALLG_CALL_VAR", "K_ALLG_DOK_VAR", "K_ALLG_LO_VAR", "K_ALLG_LA_VAR",
        "K_ALLG_LOC_VAR", "K_ALLG_NAME_VAR", "K_ALLG_ORT_VAR", "K_ALLG_DXCC_VAR", "K_ALLG_CN_CB",
        "K_ALLG_START_TIME_SLE", "K_ALLG_END_TIME_SLE", "K_ALLG_LW_VAR", "K_ALLG_LOG_VAR"})
    texts.push_back(text(name));
  if (config::refuseUnstorableText(this, texts)) return;
  settings::VEL_DEFINITIONS& def = settings::definitions();
  shell::WINSHELL* shell = shellOf(*this);
  saving_ = true;
  const std::string before = resolvedLogPath(folderAtOpening_, nameAtOpening_);
  // What the program goes on with when the file refuses the save: the log in use has to be the
  // one the file names, or the next start would not show the QSOs logged meanwhile.
  const settings::VEL_DEFINITIONS kept = def;
  const LogFile keptLog{data::GCLOGPATH(), data::GCLOGNAME()};
  const std::string keptDates = xbase::settings().dateFormat;
  def.DEF_CFGNBR = text("K_ALLG_CFGNR_VAR");
  def.DEF_CALL = text("K_ALLG_CALL_VAR");
  def.DEF_TD = std::int32_t(xbase::VAL(text("K_ALLG_TD_VAR")));
  def.DEF_DAYLIGHT = checked("K_ALLG_DAYLIGHT_TIME");
  def.DEF_DOK = text("K_ALLG_DOK_VAR");
  def.DEF_CEIGLG = text("K_ALLG_LO_VAR");
  def.DEF_CEIGBR = text("K_ALLG_LA_VAR");
  // Texts the field checks did not see (a home QTH taken from the list) give the numbers too:
  // the file would keep one position as text and use another.
  if (std::optional<double> v = radio::coordinateValue(def.DEF_CEIGLG, 1)) def.DEF_EIGLG = *v;
  if (std::optional<double> v = radio::coordinateValue(def.DEF_CEIGBR, 2)) def.DEF_EIGBR = *v;
  def.DEF_LOC = text("K_ALLG_LOC_VAR");
  def.DEF_NAM = text("K_ALLG_NAME_VAR");
  def.DEF_QTH = text("K_ALLG_ORT_VAR");
  def.DEF_DXCC = settings::padded(text("K_ALLG_DXCC_VAR"), 5);
  def.DEF_CONT = text("K_ALLG_CN_CB");
  def.DEF_HQ_SDATE = xbase::CTOD(text("K_ALLG_START_DATE_SLE"));
  def.DEF_HQ_EDATE = xbase::CTOD(text("K_ALLG_END_DATE_SLE"));
  def.DEF_HQ_STIME = timeText(text("K_ALLG_START_TIME_SLE"));
  def.DEF_HQ_ETIME = timeText(text("K_ALLG_END_TIME_SLE"));
  if (def.DEF_CEIGLG.empty() && def.DEF_CEIGBR.empty()) {
    // No coordinates typed: the locator's centre, or none for a locator that names no area.
    const radio::OwnPosition own = radio::ownPosition(def.DEF_LOC, 0, 0);
    def.DEF_EIGLG = own.longitude;
    def.DEF_EIGBR = own.latitude;
  }
  const LogFile log = applyLogChoice(this, shell && shell->ISCALLINACTIVE(), text("K_ALLG_LW_VAR"),
                                     text("K_ALLG_LOG_VAR"));
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_ALLG_QRB")))
    def.DEF_S_QRB = std::uint8_t(group->value().isNumber() ? group->value().asNumber() : 0);
  def.DEF_ERRORTON = checked("K_ALLG_ERROR_MIT_TON");
  const bool german = checked("K_ALLG_LANG_GE_PB");
  def.DEF_LANGUAGE = german ? 1 : 2;
  if (shell) {
    if (german)
      shell->SPRACHEDEUTSCH();
    else
      shell->SPRACHEENGLISH();
  }
  const bool european = checked("K_ALLG_DATE_EU_PB");
  def.DEF_DATE = european ? "EUROPEAN" : "AMERICAN";
  xbase::settings().dateFormat = european ? "DD.MM.YYYY" : "MM/DD/YYYY";
  def.DEF_REAL = checked("K_ALLG_EZ_PB");
  def.DEF_DIST_KM = checked("K_ALLG_KM_PB");
  if (std::error_code failed = settings::PUTINIGENERAL(log.folder, log.name)) {
    def = kept;
    data::setLogLocation(keptLog.folder, keptLog.name);
    xbase::settings().dateFormat = keptDates;
    if (shell && german != (kept.DEF_LANGUAGE == 1)) {
      if (kept.DEF_LANGUAGE == 1)
        shell->SPRACHEDEUTSCH();
      else
        shell->SPRACHEENGLISH();
    }
    reportWriteFailure(this, settings::configurationPath(), failed);
    saving_ = false;
    return;
  }
  if (!shell::GETHOMEQTHVALUES())
    reportWriteFailure(this, "Home_Qth.DBF", std::make_error_code(std::errc::permission_denied));
  if (shell) {
    shell->SHOW_SB();
    shell->SHOW_CALL_SB();
  }
  logChangeFollowUp(shell, before);
  if (shell)
    if (gui::Window* entry = shell->GETCHILD(Symbol("CALLINPUT")))
      xbase::sendIfPresent(*entry, Symbol("SETQSOCOLOR"));
  endDialog(gui::IDOK);
}

}  // namespace config
