#include "qso/pages/locator_page.h"

#include <cmath>

#include "framework/controls/slebackground.h"
#include "framework/message_box.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "qso/layouts/form_factory.h"
#include "qso/page_host.h"
#include "qso/qso_distance.h"
#include "qso/qso_page_helpers.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Value;

constexpr double kKmPerMile = 1.609344;
constexpr int kSquareFault = 1722;  // the message LOC_CHK gives a four-character locator

void showResult(gui::FixedText* result, const std::string& text) {
  if (result) result->setCaption(text);
}

// The entry window: the form the page lies in, else its owner.
gui::Window* locatorEntryWindow(const framework::TABWINDOW& page) {
  if (gui::Window* w = page.form()) return w;
  return page.owner();
}

bool blank(const std::string& text) {
  return xbase::ALLTRIM(text).empty();
}

// A square whose digits are letters ("JOAB") passes LOC_CHK but names no place: the position
// computed from it would be somewhere else entirely.
bool squareWithoutDigits(const std::string& text) {
  const std::string t = xbase::RTRIM(text);
  return t.size() == 4 && radio::readableLocator(t).empty();
}

}  // namespace

std::string degreesText(double degrees, bool longitude, bool german) {
  const double a = std::fabs(degrees);
  long whole = static_cast<long>(std::floor(a));
  const double m = (a - double(whole) + 0.00000001) * 60;
  long minutes = static_cast<long>(std::floor(m));
  long seconds = static_cast<long>(std::floor((m - double(minutes)) * 60 + 0.5));
  // 59.6 seconds are the next minute, not "60".
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++whole;
  }
  std::string text = xbase::PADL(std::to_string(whole), longitude ? 3 : 2) + "°" +
                     xbase::PADL(std::to_string(minutes), 2) + "'" +
                     xbase::PADL(std::to_string(seconds), 2) + "\"";
  if (longitude)
    return text + (degrees < 0 ? (german ? " West" : " W   ") : (german ? " Ost " : " E   "));
  return text + (degrees < 0 ? (german ? " Süd" : " S") : (german ? " Nord" : " N"));
}

TABQSOLOCATOR::TABQSOLOCATOR(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : QSOLOCATOR_VO(owner, id, server, std::move(extra)) {
  if (QSO_LOC_LOC_VAR) QSO_LOC_LOC_VAR->setFocus();
}

xbase::Symbol TABQSOLOCATOR::className() const {
  static const xbase::Symbol name("TABQSOLOCATOR");
  return name;
}

void TABQSOLOCATOR::editFocusChange(gui::Window& edit, bool gained) {
  QSOLOCATOR_VO::editFocusChange(edit, gained);
  if (gained) return;
  if (&edit == QSO_LOC_LOC_VAR)
    leaveLocator();
  else if (&edit == QSO_LOC_LG_VAR)
    leaveCoordinate(true);
  else if (&edit == QSO_LOC_BR_VAR)
    leaveCoordinate(false);
}

void TABQSOLOCATOR::leaveLocator() {
  const std::string text = textOf(QSO_LOC_LOC_VAR);
  bool valid = radio::LOC_CHK(text, 1);
  if (valid && squareWithoutDigits(text)) {
    framework::showMessageBox({"LOCATOR", radio::ERR_MSG(kSquareFault),
                               framework::MB_OK | framework::MB_ICONEXCLAMATION});
    valid = false;
  }
  if (!valid) {
    setText(QSO_LOC_LOC_VAR, std::string(6, ' '));
    QSO_LOC_LOC_VAR->setFocus();
    return;
  }
  if (!blank(text)) {
    setText(QSO_LOC_LG_VAR, std::string(10, ' '));
    setText(QSO_LOC_BR_VAR, std::string(10, ' '));
  }
  CALC_DEG(QSO_LOC_LG, QSO_LOC_BR);
}

void TABQSOLOCATOR::leaveCoordinate(bool longitude) {
  framework::SLEBACKGROUND* field = longitude ? QSO_LOC_LG_VAR : QSO_LOC_BR_VAR;
  double& member = longitude ? QSO_LOC_LG : QSO_LOC_BR;
  double value = member;
  // A refused value is not kept: the next calculation starts from the last accepted one.
  if (!radio::CHKLGBR(textOf(field), value, longitude ? 1 : 0)) {
    setText(field, std::string(10, ' '));
    field->setFocus();
    return;
  }
  member = value;
  // The calculation from a position starts once the latitude is given.
  if (longitude || blank(textOf(QSO_LOC_LG_VAR)) || blank(textOf(QSO_LOC_BR_VAR))) return;
  setText(QSO_LOC_LOC_VAR, std::string(6, ' '));
  CALC_DEG(QSO_LOC_LG, QSO_LOC_BR);
}

void TABQSOLOCATOR::CALC_DEG(double longitude, double latitude) {
  double distance = 0, bearing = 0;
  const std::string typed = textOf(QSO_LOC_LOC_VAR);
  std::string result;
  if (blank(typed)) {
    result = radio::MAKE_LOC(longitude, latitude);
  } else {
    result = xbase::PADR(typed, 6);
    radio::CALC_LOC(result, longitude, latitude);
    // A locator of the older five-character system is shown as today's.
    if (xbase::ALLTRIM(typed).size() == 5) result = radio::MAKE_LOC(longitude, latitude);
  }
  if (longitude > 180) longitude -= 360;
  QSO_LOC_LG = longitude;
  QSO_LOC_BR = latitude;
  QSO_LOC_LOC = result;
  if (blank(typed) && blank(textOf(QSO_LOC_LG_VAR)) && blank(textOf(QSO_LOC_BR_VAR))) {
    clearResults();
    return;
  }

  const double east = longitude < 0 ? longitude + 360 : longitude;
  radio::CALC_QTH(result, east, latitude, distance, bearing, true, "");
  QSO_LOC_QRB = distance;
  QSO_LOC_QRB_MI = distance / kKmPerMile;
  QSO_LOC_BEAM = bearing;

  const bool german = settings::definitions().DEF_LANGUAGE == 1;
  const std::string shown = result.substr(4) == "  " ? xbase::TRIM(result) + "LL" : result;
  showResult(QSO_LOC_TXT_13, shown);
  showResult(QSO_LOC_TXT_14, xbase::LTRIM(xbase::STR(QSO_LOC_QRB, 8, 2) + " km") + "  /  " +
                                 xbase::LTRIM(xbase::STR(QSO_LOC_QRB_MI, 8, 2) + " Miles"));
  showResult(QSO_LOC_TXT_15, xbase::LTRIM(xbase::STR(QSO_LOC_BEAM, 6, 2) + " °"));
  showResult(QSO_LOC_TXT_16, xbase::LTRIM(degreesText(longitude, true, german)) + " / " +
                                 degreesText(latitude, false, german));
  showResult(QSO_LOC_TXT_17,
             xbase::LTRIM(xbase::STR(east, 7, 3)) + " / " + xbase::STR(latitude, 7, 3));
}

void TABQSOLOCATOR::clearResults() {
  for (gui::FixedText* result :
       {QSO_LOC_TXT_13, QSO_LOC_TXT_14, QSO_LOC_TXT_15, QSO_LOC_TXT_16, QSO_LOC_TXT_17})
    showResult(result, "");
  QSO_LOC_LOC = std::string(6, ' ');
}

void TABQSOLOCATOR::QSO_LOC_PB() {
  gui::Window* window = locatorEntryWindow(*this);
  PageHost* host = pageHostOf(window);
  gui::Window* current = host ? host->GETCUREDITFIELD() : nullptr;
  if (QSO_LOC_LOC != std::string(6, ' ')) {
    if (host) host->PUTLOCATOR(QSO_LOC_LOC);
    setPartnerPosition(QSO_LOC_LG, QSO_LOC_BR);
    const double distance = settings::definitions().DEF_DIST_KM ? QSO_LOC_QRB : QSO_LOC_QRB_MI;
    const DistanceBeam texts = distanceBeamTexts(distance, QSO_LOC_BEAM);
    if (host) host->SETQRB_BEAM(texts.qrb, texts.beam);
    if (QSO_LOC_LOC_VAR) QSO_LOC_LOC_VAR->setFocus();
  }
  if (current) current->setFocus();
}

void TABQSOLOCATOR::SETLOCATOR(const std::string& locator) {
  setText(QSO_LOC_LOC_VAR, locator);
}

std::string TABQSOLOCATOR::locator() const {
  return textOf(QSO_LOC_LOC_VAR);
}

void registerLocatorPageClass() {
  auto def = xbase::defineClass<TABQSOLOCATOR>("TABQSOLOCATOR");
  def.inherits("QSOLOCATOR_VO").factory(formFactory<TABQSOLOCATOR>());
  def.method("CALC_DEG", &TABQSOLOCATOR::CALC_DEG)
      .method("QSO_LOC_PB", &TABQSOLOCATOR::QSO_LOC_PB)
      .method("SETLOCATOR", &TABQSOLOCATOR::SETLOCATOR)
      .access("QSO_LOC_LOC_VAR", [](TABQSOLOCATOR& p) { return textOf(p.QSO_LOC_LOC_VAR); })
      .assign("QSO_LOC_LOC_VAR",
              [](TABQSOLOCATOR& p, std::string v) {
                setText(p.QSO_LOC_LOC_VAR, v);
                return v;
              })
      .access("QSO_LOC_LG_VAR", [](TABQSOLOCATOR& p) { return textOf(p.QSO_LOC_LG_VAR); })
      .assign("QSO_LOC_LG_VAR",
              [](TABQSOLOCATOR& p, std::string v) {
                setText(p.QSO_LOC_LG_VAR, v);
                return v;
              })
      .access("QSO_LOC_BR_VAR", [](TABQSOLOCATOR& p) { return textOf(p.QSO_LOC_BR_VAR); })
      .assign("QSO_LOC_BR_VAR", [](TABQSOLOCATOR& p, std::string v) {
        setText(p.QSO_LOC_BR_VAR, v);
        return v;
      });
}

}  // namespace qso
