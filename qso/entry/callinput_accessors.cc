// The field interface of the entry window: each member reaches one control or one state value and
// does nothing else, so what a caller writes is what the field shows.
#include "data/small_tables.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"
#include "qso/qso_page_helpers.h"

namespace qso {

namespace {

using xbase::Value;
using C = CALLINPUT;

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
constexpr EntryMember kEntrySetters[] = {
    {"PUTERPTVAR", kFieldRcvdRpt}, {"PUTGRPTVAR", kFieldSentRpt}, {"PUTRIG", kFieldRig},
    {"PUTNAMEVAR", kFieldName},    {"PUTQTHVAR", kFieldQth},      {"PUTLOCATOR", kFieldLocator},
    {"PUTREMVAR", kFieldRemarks}};

// The fields of the "QSO Information" group, read and written as text.
struct InfoMember {
  const char* part;  // GET<part>VAR / PUT<part>VAR
  framework::SLEBACKGROUND* CALLINPUT_VO::*field;
};
constexpr InfoMember kInfoFields[] = {
    {"DXCC", &C::QSO_DXCC_VAR},    {"WPX", &C::QSO_WPX_VAR},         {"WAE", &C::QSO_WAE_VAR},
    {"CN", &C::QSO_CONTINENT_VAR}, {"WAZ", &C::QSO_STAT_WAZ_VAR},    {"ITU", &C::QSO_STAT_ITU_VAR},
    {"LOTW", &C::QSO_LOTW_VAR},    {"QSLTYPE", &C::QSO_QSLTYPE_VAR}, {"DS", &C::QSO_DISTRICT_VAR}};

// The labels of that group, written only.
struct LabelMember {
  const char* name;
  framework::VXFIXEDTEXT* CALLINPUT_VO::*label;
};
constexpr LabelMember kLabels[] = {{"PUTLANDVAR", &C::QSO_LAND_VAR},
                                   {"PUTBEAMVAR", &C::QSO_STAT_BEAM_VAR},
                                   {"PUTIOTANAMEVAR", &C::QSO_STAT_IOTA_NAME},
                                   {"PUTTIMEVAR", &C::QSO_STAT_TIME_VAR},
                                   {"PUTDOKVAR", &C::QSO_STAT_DOK_NAME}};

std::string textOfField(const framework::SLEBACKGROUND* field) {
  return field ? field->textValue() : std::string();
}

}  // namespace

std::string CALLINPUT::entryText(int position) const {
  return textOfField(entryField(position));
}

void CALLINPUT::setEntryText(int position, const std::string& text) {
  if (framework::SLEBACKGROUND* field = entryField(position)) field->setTextValue(text);
}

xbase::Value CALLINPUT::HOLEQSODATEN() {
  QsoDataPage* page = dataPage();
  return page ? page->GETQSODATEN() : Value();
}

void defineAccessorMembers(xbase::ClassDef<CALLINPUT>& def) {
  for (const EntryMember& m : kEntryGetters) {
    const int n = m.position;
    def.method(m.name, [n](C& w) -> gui::Window* { return w.entryField(n); });
  }
  for (const EntryMember& m : kEntrySetters) {
    const int n = m.position;
    def.method(m.name, [n](C& w, std::string text) { w.setEntryText(n, text); });
  }
  def.access("GETGRPTVARTEXT", [](C& w) { return w.entryText(kFieldSentRpt); });
  for (const InfoMember& m : kInfoFields) {
    auto field = m.field;
    def.access(std::string("GET") + m.part + "VAR",
               [field](C& w) { return textOfField(w.*field); });
    def.assign(std::string("PUT") + m.part + "VAR", [field](C& w, std::string text) {
      if (w.*field) (w.*field)->setTextValue(text);
    });
  }
  for (const LabelMember& m : kLabels) {
    auto label = m.label;
    def.assign(m.name, [label](C& w, std::string text) {
      if (w.*label) (w.*label)->setCaption(text);
    });
  }
  def.method("GETVELQSLMGRDB",
             [](C& w) { return w.oQslMgrServer ? Value(w.oQslMgrServer) : Value(); })
      .access("HASCDDATA", [](C& w) { return w.lHasCdData; })
      .assign("HASCDDATA", [](C& w, bool on) { w.lHasCdData = on; })
      .access("HASDIGDATA", [](C& w) { return w.lHasDigData; })
      .assign("HASDIGDATA", [](C& w, bool on) { w.lHasDigData = on; })
      .method("HOLEQSODATEN", &C::HOLEQSODATEN);
}

}  // namespace qso
