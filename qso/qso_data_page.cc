#include "qso/qso_data_page.h"

#include "data/log_file.h"
#include "data/ref_servers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"
#include "platform/xbase/class_registry.h"

namespace qso {
namespace {

constexpr gui::ControlSpec kControls[] = {
    {.className = "BBROWSER", .name = "BBRWQSOIN", .id = 100, .dlu = {0, 0, 486, 91}},
};
constexpr gui::LayoutSpec kLayout{.name = "QsoIn_vo",
                                  .dlu = {487, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

gui::Edit* editOf(const xbase::Value& v) {
  return v.isObject() ? dynamic_cast<gui::Edit*>(v.asObject()) : nullptr;
}

}  // namespace

TABQSOIN::TABQSOIN(gui::Window* owner, int /*id*/, table::DbServer* server, xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &kLayout, server) {}

TABQSOIN::~TABQSOIN() = default;

xbase::Symbol TABQSOIN::className() const {
  static const xbase::Symbol name("TABQSOIN");
  return name;
}

void TABQSOIN::PUT_CALLOBJ(const xbase::Array& controls) {
  gui::Edit** links[] = {&QSO_CALL_VAR,    &QSO_QRG_VAR,      &QSO_MODE_VAR,    &QSO_ERPT_VAR,
                         &QSO_GRPT_VAR,    &QSO_EQSL_VAR,     &QSO_GQSL_VAR,    &QSO_DIG_VAR,
                         &QSO_RIG_VAR,     &QSO_PWR_VAR,      &QSO_NAME_VAR,    &QSO_QTH_VAR,
                         &QSO_LOCATOR_VAR, &QSO_DOK_VAR,      &QSO_SPEZIAL_VAR, &QSO_QSLMGR_VAR,
                         &QSO_IOTA_VAR,    &QSO_BEM_VAR,      &QSO_SATMODE_VAR, &QSO_SATNAME_VAR,
                         &QSO_USSTATE_VAR, &QSO_USCOUNTY_VAR, &QSO_TX_VAR,      &QSO_ANT_VAR};
  for (std::size_t i = 0; i < std::size(links); ++i)
    *links[i] = i < controls.size() ? editOf(controls.items()[i]) : nullptr;
}

void TABQSOIN::ENDE_QSOIN() {}

void TABQSOIN::CLOSE_ADDDXCC() {}

void definePageMembers(xbase::ClassDef<TABQSOIN>& def) {
  using T = TABQSOIN;
  def.method("SETPREFIX", &T::SETPREFIX)
      .method("SETSUFFIX", &T::SETSUFFIX)
      .method("SETFASTCALL", &T::SETFASTCALL)
      .method("SETOCALL", &T::SETOCALL)
      .method("SETBAND", &T::SETBAND)
      .method("GET_NBAND", &T::GET_NBAND)
      .method("SETPOINTS", &T::SETPOINTS)
      .method("SETSQSL", &T::SETSQSL)
      .method("PUT_SMPWR", &T::PUT_SMPWR)
      .method("GET_SMPWR", &T::GET_SMPWR)
      .method("PUT_NVALID_CALL", &T::PUT_NVALID_CALL)
      .method("GET_PREFIX_CALL", &T::GET_PREFIX_CALL)
      .method("GET_SUFFIX_CALL", &T::GET_SUFFIX_CALL)
      .method("GET_O_CALL", &T::GET_O_CALL)
      .method("GET_NVALID_CALL", &T::GET_NVALID_CALL)
      .method("PUT_CSAVECALL", &T::PUT_CSAVECALL)
      .method("GET_CSAVECALL", &T::GET_CSAVECALL)
      .method("GET_LDEL_CNTRY", &T::GET_LDEL_CNTRY)
      .method("GET_LGUS_CNTRY", &T::GET_LGUS_CNTRY)
      .method("GET_LASTDATE", &T::GET_LASTDATE)
      .method("SET_LASTDATE", &T::SET_LASTDATE)
      .method("PUT_CALLOBJ", &T::PUT_CALLOBJ)
      .method("PUT_QSODB", &T::PUT_QSODB)
      .method("PUT_ADDDXCC", &T::PUT_ADDDXCC)
      .method("PUT_PREVQSO", &T::PUT_PREVQSO)
      .method("ENDE_QSOIN", &T::ENDE_QSOIN)
      .method("CLOSE_ADDDXCC", &T::CLOSE_ADDDXCC);
}

void registerQsoClasses() {
  xbase::ClassDef<TABQSOIN> def("TABQSOIN");
  def.inherits("TABWINDOW")
      .factory([](gui::Window* owner, int id, table::DbServer* server, xbase::Value extra) {
        return gui::create<TABQSOIN>(owner, id, server, std::move(extra)).get();
      });
  definePageMembers(def);
  defineEngineMembers(def);
}

}  // namespace qso
