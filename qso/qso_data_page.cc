#include "qso/qso_data_page.h"

#include "data/log_file.h"
#include "data/ref_servers.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/pages/cell_list.h"
#include "qso/pages/qslmatrix.h"
#include "qso/pages/qslmatrixselect.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_record.h"
#include "radio/bands.h"
#include "radio/dates.h"
#include "settings/settings.h"

namespace qso {
namespace {

gui::Edit* editOf(const xbase::Value& v) {
  return v.isObject() ? dynamic_cast<gui::Edit*>(v.asObject()) : nullptr;
}

}  // namespace

TABQSOIN::TABQSOIN(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : QSOIN_VO(owner, id, server, std::move(extra)) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  analysis.LASTDATE = radio::CORRECTDATE();
  QSO_DATUM_VAR = formEdit(kFieldDate);
  QSO_AZEIT_VAR = formEdit(kFieldBeginTime);
  QSO_EZEIT_VAR = formEdit(kFieldEndTime);
  radio::velBands().CLEARBANDWORKEDALL();
  if (d.DEF_TX_ANT_SEL) {
    FILLANTARR();
    FILLTXARR();
  } else {
    FILLRIGARR();
  }
  refs.LA_SERVER = std::make_shared<data::LA>();
  refs.LAZ_SERVER = std::make_shared<data::LAZ>();
  refs.SYNONYM_SERVER = std::make_shared<data::SYNONYM>();
  data::relateCountries(*refs.LAZ_SERVER, *refs.LA_SERVER);
  if (QSO_DATUM_VAR)
    QSO_DATUM_VAR->setPicture(d.DEF_DATE == "EUROPEAN" ? "99.99.9999" : "99/99/9999");
  setText(QSO_DATUM_VAR, xbase::DTOC(analysis.LASTDATE));
  // UTC, as every time of the log is; the window's reset may set its own defaults later.
  const std::string now = QSOZEIT();
  setText(QSO_AZEIT_VAR, now);
  setText(QSO_EZEIT_VAR, now);
  framework::SETGLOBAL(xbase::Symbol("GNDXLAENGE"), 0);
  framework::SETGLOBAL(xbase::Symbol("GNDXBREITE"), 0);
  refs.LA2_SERVER = std::make_shared<data::LA2>();
  for (refs.LA2_SERVER->goTop(); !refs.LA2_SERVER->eof(); refs.LA2_SERVER->skip(1))
    refs.ADDDXCCLIST.add(xbase::Array{refs.LA2_SERVER->fieldGet(xbase::Value("DXCC")),
                                      refs.LA2_SERVER->fieldGet(xbase::Value("ADD_DXCC"))});
  refs.LA2_SERVER->close();
  framework::ADDGLOBAL(xbase::Symbol("ADDDXCC"), refs.ADDDXCCLIST);
  CREATE_QSOINBRW();
}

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

void TABQSOIN::ENDE_QSOIN() {
  for (auto* s : std::initializer_list<table::DbServer*>{
           refs.LA_SERVER.get(), refs.LAZ_SERVER.get(), refs.SYNONYM_SERVER.get()})
    if (s) s->close();
  endCellList();
}

void TABQSOIN::endCellList() {
  if (auto* open = dynamic_cast<CellList*>(cellList())) open->endList();
  workedState.QSLSELECT_WIN = nullptr;
  cellListHandle_ = gui::kNoHandle;
}

framework::TABWINDOW* TABQSOIN::addDxccPage() const {
  if (ADDDXCC_PAGE) return ADDDXCC_PAGE;
  return dynamic_cast<framework::TABWINDOW*>(tabPage(entryWindow(), 3));
}

framework::TABWINDOW* TABQSOIN::prevQsoPage() const {
  if (PREVQSO_PAGE) return PREVQSO_PAGE;
  return dynamic_cast<framework::TABWINDOW*>(tabPage(entryWindow(), 7));
}

void TABQSOIN::CLOSE_ADDDXCC() {
  if (!ADDDXCC_PAGE) return;
  ADDDXCC_PAGE->destroy();
  ADDDXCC_PAGE = nullptr;
}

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
      .method("CLOSE_ADDDXCC", &T::CLOSE_ADDDXCC)
      .method("GETQSODATEN", [](T& p) { return xbase::Value(p.GETQSODATEN()); })
      .method("QSOZEIT", &T::QSOZEIT)
      .method("CALC_PWR", &T::CALC_PWR)
      .method("POWERTYPED", [](T& p) { return xbase::Value(p.POWERTYPED()); })
      .method("GET_RIG_PWR", &T::GET_RIG_PWR)
      .method("FILL_VAR", &T::FILL_VAR)
      .method("SEPARATE_CALL", &T::SEPARATE_CALL)
      .method("CALL_CHECK", &T::CALL_CHECK)
      .method("CLR_STAT", &T::CLR_STAT)
      .method("FND_PREFIX", &T::FND_PREFIX)
      .method("IOTA_SRCH", &T::IOTA_SRCH)
      .method("ORTS_ZEIT", &T::ORTS_ZEIT)
      .method("DBL_DXCC", &T::DBL_DXCC)
      .method("CREATE_QSOINBRW", &T::CREATE_QSOINBRW)
      .method("CLR_WORKED", &T::CLR_WORKED)
      .method("FIND_DDLZ", &T::FIND_DDLZ);
}

void registerQsoClasses() {
  registerQsoLayoutClasses();
  xbase::ClassDef<TABQSOIN> def("TABQSOIN");
  def.inherits("QSOIN_VO")
      .factory([](gui::Window* owner, int id, table::DbServer* server, xbase::Value extra) {
        return gui::create<TABQSOIN>(owner, id, server, std::move(extra)).get();
      });
  definePageMembers(def);
  defineEngineMembers(def);
  registerCallInputClass();
  registerQslMatrixClasses();
  registerQslMatrixSelectClasses();
}

}  // namespace qso
