// What passes between the form and its pages: the hand-overs to the QSO data page, texts for the
// notes and maps pages, distance and beam in the information group, the QSL letters from the
// worked-band flags and the worked searches after the band or mode changed.
#include <cmath>

#include "data/log_file.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/side_pages.h"
#include "qso/qso_distance.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_prev_search.h"
#include "radio/bands.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace qso {

namespace {

using xbase::Value;

// The entry fields page 1 reads and writes, after the callsign field, by list position.
constexpr int kPageOneFields[] = {
    kFieldQrg,     kFieldMode,    kFieldRcvdRpt,  kFieldSentRpt, kFieldInQsl,   kFieldOutQsl,
    kFieldDig,     kFieldRig,     kFieldPwr,      kFieldName,    kFieldQth,     kFieldLocator,
    kFieldDok,     kFieldSpezial, kFieldQslMgr,   kFieldIota,    kFieldRemarks, kFieldSatMode,
    kFieldSatName, kFieldUsState, kFieldUsCounty, kFieldTx,      kFieldAnt};

void setLabel(framework::VXFIXEDTEXT* label, const std::string& text) {
  if (label) label->setCaption(text);
}

}  // namespace

// Puts the callsign field first and then the 23 of kPageOneFields, and gives the same list to the
// data page and the caller. Position is the only key: the locator, twelfth in the table, is entry
// 13, so a changed table must be matched where the list is read.
xbase::Array CALLINPUT::PUT_QSO_FIELDS() {
  xbase::Array fields;
  fields.add(QSO_CALL_VAR ? Value::checked(*QSO_CALL_VAR) : Value());
  for (int n : kPageOneFields) {
    framework::SLEBACKGROUND* field = entryField(n);
    // A field the window lacks still takes its place as an empty value; skipping it would shift
    // the later ones.
    fields.add(field ? Value::checked(*field) : Value());
  }
  if (QsoDataPage* page = dataPage()) page->PUT_CALLOBJ(fields);
  return fields;
}

void CALLINPUT::PUT_QSO_DB(data::LOG_FILE* log) {
  if (QsoDataPage* page = dataPage()) page->PUT_QSODB(log);
}

void CALLINPUT::PUT_ADDDXCC(const xbase::Value& page) {
  if (QsoDataPage* data = dataPage()) data->PUT_ADDDXCC(page.objectAs<framework::TABWINDOW>());
}

void CALLINPUT::PUT_PREVQSO(const xbase::Value& page) {
  if (QsoDataPage* data = dataPage()) data->PUT_PREVQSO(page.objectAs<framework::TABWINDOW>());
}

void CALLINPUT::CLOSE_ADDDXCC() {
  if (QsoDataPage* page = dataPage()) page->CLOSE_ADDDXCC();
}

void CALLINPUT::PUT_QSOSTATWIN(const xbase::Value& win) {
  if (QsoDataPage* page = dataPage()) page->PUT_STATWIN(win.objectAs<framework::TABWINDOW>());
}

void CALLINPUT::SETQSOADDVAL(const xbase::Value& values) {
  QsoDataPage* page = dataPage();
  if (page && values.isArray()) page->SETQSOADDVAL(values.asArray());
}

void CALLINPUT::SET_NOTIZ(const std::string& call) {
  // No callsign leaves a page made later as it starts.
  gui::Window* page = xbase::TRIM(call).empty() ? madePage(8) : tabPage(8);
  // The cast gives null for a missing page and for one of another class, so both are passed over.
  if (auto* notes = dynamic_cast<TABQSOQSONOTIZ*>(page)) notes->SET_TEXT(call);
}

void CALLINPUT::SETSELMAPS(int list) {
  if (auto* page = dynamic_cast<TABQSOMAPS*>(tabPage(2))) page->FILL_SELMAPS(list);
}

void CALLINPUT::SETQRB_BEAM(const std::string& dist, const std::string& beam) {
  setLabel(QSO_STAT_QRB_VAR, dist);
  setLabel(QSO_STAT_BEAM_VAR, beam);
}

// Takes kilometres and shows them in the unit of the settings. For miles the text is parsed,
// divided and rounded: "1000" gives 621.37 and is shown as 621, padded on the left to five
// characters.
void CALLINPUT::PUTQRBVAR(const std::string& km) {
  if (settings::definitions().DEF_DIST_KM) {
    setLabel(QSO_STAT_QRB_VAR, km);
    return;
  }
  const double value = xbase::VAL(km);
  // A distance of 1 km or less, or text that reads as 0, leaves the label as it was.
  if (value > 1)
    setLabel(QSO_STAT_QRB_VAR, xbase::PADL(std::to_string(std::lround(value / 1.609344)), 5));
}

// Carries a changed locator to what depends on it: partner position, distance, points and beam,
// the locator page, then the worked rows of kinds 5 and 9.
void CALLINPUT::MOVELOCATOR(const std::string& locator) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  double longitude = 0, latitude = 0, distance = 0, heading = 0;
  radio::CALC_LOC(locator, longitude, latitude);
  // Handed on before CALC_QTH gets the same two variables as arguments.
  setPartnerPosition(longitude, latitude);
  // A blank locator has no position to measure to.
  if (!isBlank(locator)) {
    const std::string dxcc = QSO_DXCC_VAR ? QSO_DXCC_VAR->textValue() : std::string();
    radio::CALC_QTH(locator, longitude, latitude, distance, heading, false, dxcc);
  }
  // With a blank locator both numbers are still 0, so labels and points are renewed from zero and
  // do not keep the previous partner's.
  const DistanceBeam texts = distanceBeamTexts(distance, heading);
  setLabel(QSO_STAT_QRB_VAR, texts.qrb);
  QsoDataPage* page = dataPage();
  if (page) page->SETPOINTS(texts.points);
  setLabel(QSO_STAT_BEAM_VAR, texts.beam);
  // This page is a separate variable, local to the if; searchRow below uses the data page.
  if (auto* page = dynamic_cast<TABQSOLOCATOR*>(tabPage(11))) page->SETLOCATOR(locator);

  const bool blank = isBlank(locator);
  // A row switched on is searched, one switched off is cleared, and one that is on with a blank
  // locator stays untouched.
  auto searchRow = [&](bool search, int kind, bool beep) {
    if (!page) return;
    if (search && !blank)
      page->FIND_DDLZ(locator, kind, beep);
    else if (!search)
      page->CLR_WORKED(kind, " ");
  };
  searchRow(d.DEF_SLOC, 5, d.DEF_BLOC);
  searchRow(d.DEF_SSQR, 9, d.DEF_BSQR);
}

// Writes "N" for a band flagged as worked, otherwise the yes letter of the language, "J" or "Y".
// Each field is written only when its setting is 2; other values leave its text alone.
void CALLINPUT::UPDATE_QSL_FIELDS() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  QsoDataPage* page = dataPage();
  const bool worked = radio::velBands().GETBANDWORKED(page ? page->GET_NBAND() : 0);
  const std::string letter = worked ? "N" : lang::pick("J", "Y");
  if (d.DEF_SGQ == 2 && QSO_GQSL_VAR) QSO_GQSL_VAR->setTextValue(letter);
  if (d.DEF_SEQ == 2 && QSO_EQSL_VAR) QSO_EQSL_VAR->setTextValue(letter);
}

// Runs the worked searches from one table. With clearDxccAndZone set, kinds 2 and 3 are cleared
// when their search is off and also when it is on but the value is blank; the other kinds are
// never cleared here.
void runWorkedSearches(CALLINPUT& w, bool clearDxccAndZone) {
  using D = settings::VEL_DEFINITIONS;
  const D& d = settings::definitions();
  QsoDataPage* page = w.dataPage();
  if (!page) return;
  const std::string baseCall = page->GET_O_CALL();
  const std::string locator = w.entryText(kFieldLocator);
  struct Search {
    std::string value;
    int kind;
    bool D::*search;
    bool D::*beep;
    bool clearWhenOff;
  };
  // The values are copied before the first search runs, so a search that alters the form cannot
  // change what later ones look for. The callsign is padded to ten characters: a six-character
  // call gets four blanks.
  const Search searches[] = {
      {w.QSO_DXCC_VAR ? w.QSO_DXCC_VAR->textValue() : "", 2, &D::DEF_SDXC, &D::DEF_BDXC, true},
      {w.QSO_STAT_WAZ_VAR ? w.QSO_STAT_WAZ_VAR->textValue() : "", 3, &D::DEF_SWAZ, &D::DEF_BWAZ,
       true},
      {w.entryText(kFieldDok), 4, &D::DEF_SDOK, &D::DEF_BDOK, false},
      {xbase::PADR(baseCall, 10), 8, &D::DEF_SCALL, &D::DEF_BCALL, false},
      {w.QSO_WPX_VAR ? w.QSO_WPX_VAR->textValue() : "", 6, &D::DEF_SWPX, &D::DEF_BWPX, false},
      {w.QSO_WAE_VAR ? w.QSO_WAE_VAR->textValue() : "", 10, &D::DEF_SWAE, &D::DEF_BWAE, false},
      {w.entryText(kFieldIota), 7, &D::DEF_SIOTA, &D::DEF_BIOTA, false},
      {locator, 5, &D::DEF_SLOC, &D::DEF_BLOC, false},
      {locator, 9, &D::DEF_SSQR, &D::DEF_BSQR, false},
  };
  for (const Search& s : searches) {
    if (d.*s.search && !isBlank(s.value))
      page->FIND_DDLZ(s.value, s.kind, d.*s.beep);
    else if (s.clearWhenOff && clearDxccAndZone)
      page->CLR_WORKED(s.kind, " ");
  }
}

// With DEF_SMODE off nothing happens, not even the clearing of the DXCC and zone rows.
void CALLINPUT::UPDATEQSOINFO() {
  if (!settings::definitions().DEF_SMODE) return;
  runWorkedSearches(*this, true);
}

// Asks the shell at every call and overwrites the stored server, so without a shell the stored
// value becomes empty, not stale.
xbase::Value CALLINPUT::GETQSXER() {
  shell::WINSHELL* shell = shellOwner();
  peers.oQsxServer = shell ? shell->GETVELQSXERSERVER() : Value();
  return peers.oQsxServer;
}

// The strings are what callers by name use, so they must stay when a C++ method is renamed.
// PUT_QSO_DB takes a log pointer, hence the lambda that converts the value.
void defineTrafficMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("PUT_QSO_FIELDS", &C::PUT_QSO_FIELDS)
      .method("PUT_QSO_DB", [](C& w, Value log) { w.PUT_QSO_DB(log.objectAs<data::LOG_FILE>()); })
      .method("PUT_ADDDXCC", &C::PUT_ADDDXCC)
      .method("PUT_PREVQSO", &C::PUT_PREVQSO)
      .method("CLOSE_ADDDXCC", &C::CLOSE_ADDDXCC)
      .method("PUT_QSOSTATWIN", &C::PUT_QSOSTATWIN)
      .method("SETQSOADDVAL", &C::SETQSOADDVAL)
      .method("SET_NOTIZ", &C::SET_NOTIZ)
      .method("SETSELMAPS", &C::SETSELMAPS)
      .method("SETQRB_BEAM", &C::SETQRB_BEAM)
      .method("PUTQRBVAR", &C::PUTQRBVAR)
      .method("MOVELOCATOR", &C::MOVELOCATOR)
      .method("UPDATE_QSL_FIELDS", &C::UPDATE_QSL_FIELDS)
      .method("UPDATEQSOINFO", &C::UPDATEQSOINFO)
      .method("GETQSXER", &C::GETQSXER);
}

}  // namespace qso
