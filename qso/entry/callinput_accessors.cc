// The field interface of the entry window: each member reaches one control or one state value and
// does nothing else, so what a caller writes is what the field shows.
#include "data/small_tables.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_record.h"

namespace qso {

namespace {

using xbase::Value;
using C = CALLINPUT;

// Pairs a member name with the position of an entry field. defineAccessorMembers turns each row
// into one registered member, so a field is added to the interface by adding a row here.
struct EntryMember {
  const char* name;
  int position;
};

// Getters hand out the control, setters replace its text.
constexpr EntryMember kEntryGetters[] = {
    {"GETDATUMVAR", kFieldDate},      {"GETMODEVAR", kFieldMode},
    {"GETDIGVAR", kFieldDig},         {"GETNAMEVAR", kFieldName},
    {"GETQTHVAR", kFieldQth},         {"GETLOCATORVAR", kFieldLocator},
    {"GETDOKVAR", kFieldDok},         {"GETSPEZIALVAR", kFieldSpezial},
    {"GETAZEITVAR", kFieldBeginTime}, {"GETREMARKSVAR", kFieldRemarks},
    {"GETQSLMGRVAR", kFieldQslMgr},   {"GETEZEITVAR", kFieldEndTime},
    {"GETUSSTATEVAR", kFieldUsState}, {"GETUSCOUNTYVAR", kFieldUsCounty}};
// Names are written out in full because they follow no common pattern: the locator is read through
// GETLOCATORVAR but set through PUTLOCATOR. Both reports and the rig have a setter here but no row
// among the getters.
constexpr EntryMember kEntrySetters[] = {
    {"PUTERPTVAR", kFieldRcvdRpt}, {"PUTGRPTVAR", kFieldSentRpt}, {"PUTRIG", kFieldRig},
    {"PUTNAMEVAR", kFieldName},    {"PUTQTHVAR", kFieldQth},      {"PUTLOCATOR", kFieldLocator},
    {"PUTREMVAR", kFieldRemarks}};

// The fields of the "QSO Information" group, read and written as text.
struct InfoMember {
  Info display;
  const char* part;  // GET<part>VAR / PUT<part>VAR
  // A pointer to member, not to a control: it is resolved with this->* on each call, so one
  // constant table serves every window and sees the control that window holds at that moment.
  framework::SLEBACKGROUND* CALLINPUT_VO::*field;
};
constexpr InfoMember kInfoFields[] = {
    {Info::kDxcc, "DXCC", &C::QSO_DXCC_VAR},      {Info::kWpx, "WPX", &C::QSO_WPX_VAR},
    {Info::kWae, "WAE", &C::QSO_WAE_VAR},         {Info::kContinent, "CN", &C::QSO_CONTINENT_VAR},
    {Info::kWaz, "WAZ", &C::QSO_STAT_WAZ_VAR},    {Info::kItu, "ITU", &C::QSO_STAT_ITU_VAR},
    {Info::kLotw, "LOTW", &C::QSO_LOTW_VAR},      {Info::kQslType, "QSLTYPE", &C::QSO_QSLTYPE_VAR},
    {Info::kDistrict, "DS", &C::QSO_DISTRICT_VAR}};

// The labels of that group, written only.
struct LabelMember {
  Info display;
  const char* name;
  framework::VXFIXEDTEXT* CALLINPUT_VO::*label;
};
constexpr LabelMember kLabels[] = {{Info::kCountry, "PUTLANDVAR", &C::QSO_LAND_VAR},
                                   {Info::kBeam, "PUTBEAMVAR", &C::QSO_STAT_BEAM_VAR},
                                   {Info::kIotaName, "PUTIOTANAMEVAR", &C::QSO_STAT_IOTA_NAME},
                                   {Info::kLocalTime, "PUTTIMEVAR", &C::QSO_STAT_TIME_VAR},
                                   {Info::kDokName, "PUTDOKVAR", &C::QSO_STAT_DOK_NAME}};

// A missing control reads as empty text, so callers cannot tell it from a field left blank.
std::string textOfField(const framework::SLEBACKGROUND* field) {
  return field ? field->textValue() : std::string();
}

}  // namespace

std::string CALLINPUT::entryText(int position) const {
  return textOfField(entryField(position));
}

// Without a control at this position the text is dropped silently.
void CALLINPUT::setEntryText(int position, const std::string& text) {
  if (framework::SLEBACKGROUND* field = entryField(position)) field->setTextValue(text);
}

// May be null, so callers must test the result.
gui::Edit* CALLINPUT::entryEdit(int position) const {
  return entryField(position);
}

// Searches the fields only. A display kept as a label, such as Info::kCountry, falls through to
// the empty string.
std::string CALLINPUT::infoText(Info display) const {
  for (const InfoMember& m : kInfoFields)
    if (m.display == display) return textOfField(this->*m.field);
  return {};
}

// Fields take a text value and labels a caption, so both tables are walked. Each display is listed
// in just one of them, and a control that does not exist is skipped.
void CALLINPUT::showInfo(Info display, const std::string& text) {
  for (const InfoMember& m : kInfoFields)
    if (m.display == display && this->*m.field) (this->*m.field)->setTextValue(text);
  for (const LabelMember& m : kLabels)
    if (m.display == display && this->*m.label) (this->*m.label)->setCaption(text);
}

// Null when there is no data page.
std::shared_ptr<QSOEINGABE> CALLINPUT::HOLEQSODATEN() {
  QsoDataPage* page = dataPage();
  return page ? page->GETQSODATEN() : nullptr;
}

// Registration works on the class, not on a window: each lambda receives its window as w when the
// member is used.
void defineAccessorMembers(xbase::ClassDef<CALLINPUT>& def) {
  for (const EntryMember& m : kEntryGetters) {
    // Copied into the lambda by value, because this local ends with the loop pass while the
    // registered member lives on.
    const int n = m.position;
    def.method(m.name, [n](C& w) -> gui::Window* { return w.entryField(n); });
  }
  for (const EntryMember& m : kEntrySetters) {
    const int n = m.position;
    def.method(m.name, [n](C& w, std::string text) { w.setEntryText(n, text); });
  }
  // Hands out the text, where the getters above hand out the control.
  def.access("GETGRPTVARTEXT", [](C& w) { return w.entryText(kFieldSentRpt); });
  for (const InfoMember& m : kInfoFields) {
    const Info display = m.display;
    // The part "DXCC" gives GETDXCCVAR. The std::string has to come first, since two plain
    // literals cannot be joined with +.
    def.access(std::string("GET") + m.part + "VAR",
               [display](C& w) { return w.infoText(display); });
    def.assign(std::string("PUT") + m.part + "VAR",
               [display](C& w, std::string text) { w.showInfo(display, text); });
  }
  for (const LabelMember& m : kLabels) {
    const Info display = m.display;
    // PUTLANDVAR, for example, calls showInfo with Info::kCountry, which matches no field row and
    // ends in the caption of QSO_LAND_VAR.
    def.assign(m.name, [display](C& w, std::string text) { w.showInfo(display, text); });
  }
  // Without a server object the caller gets an empty Value.
  def.method("GETVELQSLMGRDB",
             [](C& w) { return w.tables.oQslMgrServer ? Value(w.tables.oQslMgrServer) : Value(); })
      .access("HASCDDATA", [](C& w) { return w.HASCDDATA(); })
      .assign("HASCDDATA", [](C& w, bool on) { w.HASCDDATA(on); })
      .access("HASDIGDATA", [](C& w) { return w.HASDIGDATA(); })
      .assign("HASDIGDATA", [](C& w, bool on) { w.HASDIGDATA(on); })
      .method("HOLEQSODATEN", [](C& w) { return Value(w.HOLEQSODATEN()); });
}

}  // namespace qso
