/*
 * Gives access by name to the fields of the one settings record. A table pairs each field's name
 * with a pointer to its member, and look-up, reading, setting and class registration work from
 * that table. A caller finds an entry, then passes it with a record to getField or setField, where
 * std::visit picks the code for the member's type. The table's order matters: the fields filled by
 * configuration keys come first and the working values last, because the keyed part is cut off by
 * count alone.
 */
#include "settings/settings.h"

#include <array>
#include <memory>

#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"

namespace settings {
namespace {

// The record reports this name as its class, and conversion errors carry it. registerSettingsClass
// spells the same name out again, so a change must be made in both places.
const xbase::Symbol kClassName("VEL_DEFINITIONS");

// Name and member pointer come from the same word, so they cannot drift apart, and a misspelt
// field does not compile.
#define F(name)                   \
  FieldInfo {                     \
#name, &VEL_DEFINITIONS::name \
  }

// A new keyed field goes above the working values, and kKeyedFieldCount in the header rises with
// it. An entry added after them would push a working value into the keyed part without changing
// the total that is checked below.
const auto kFields = std::to_array<FieldInfo>({
    // velmar_config_general
    F(DEF_CFGNBR),
    F(DEF_CALL),
    F(DEF_TD),
    F(DEF_DAYLIGHT),
    F(DEF_DOK),
    F(DEF_EIGLG),
    F(DEF_EIGBR),
    F(DEF_CEIGLG),
    F(DEF_CEIGBR),
    F(DEF_LOC),
    F(DEF_NAM),
    F(DEF_QTH),
    F(DEF_DXCC),
    F(DEF_CONT),
    F(DEF_HQ_SDATE),
    F(DEF_HQ_EDATE),
    F(DEF_HQ_STIME),
    F(DEF_HQ_ETIME),
    F(DEF_LANGUAGE),
    F(DEF_DATE),
    F(DEF_REAL),
    F(DEF_S_QRB),
    F(DEF_BACKG),
    F(DEF_BACKBMP),
    F(DEF_ERRORTON),
    F(DEF_DIST_KM),
    // velmar_paths
    F(DEF_LOGBK),
    // velmar_cd_mgr_config
    F(DEF_CD_NOT_USED),
    F(DEF_CD_RACB_INST),
    F(DEF_CD_HAMCALL_INST),
    F(DEF_CD_QRZ_INST),
    F(DEF_CD_QRZ_XML),
    F(DEF_CD_QRZ_ID),
    F(DEF_CD_QRZ_PW),
    F(DEF_CD_SORDER),
    F(DEF_CD_FLD_AUTO),
    F(DEF_CD_FLD_SEL),
    F(DEF_CDQTH),
    F(DEF_CDNAME),
    F(DEF_CDLOC),
    F(DEF_CDWAS),
    F(DEF_CDCALL),
    F(DEF_TESSEL_INST),
    F(DEF_KORRIN_INST),
    F(DEF_CD_MGR_AUTO),
    F(DEF_QRZ_URL),
    F(DEF_QRZ_PROXY),
    F(DEF_QRZ_PROXYPORT),
    // velmar_prev_fields_copy
    F(DEF_PF_COPY_AUTO),
    F(DEF_PF_COPY_SEL),
    F(DEF_PF_NAME),
    F(DEF_PF_QTH),
    F(DEF_PF_LOC),
    F(DEF_PF_DOK),
    F(DEF_PF_SPEZ),
    F(DEF_PF_QSLMGR),
    F(DEF_PF_BEM),
    F(DEF_PF_DIG),
    F(DEF_PF_IOTA),
    F(DEF_PF_USSTATE),
    F(DEF_PF_USCOUNTY),
    F(DEF_PF_SATNAME),
    F(DEF_PF_SATMODE),
    F(DEF_PF_AWRD1),
    F(DEF_PF_AWRD2),
    F(DEF_PF_AWRD3),
    F(DEF_PF_AWRD4),
    F(DEF_PF_AWRD5),
    F(DEF_PF_AWRD6),
    F(DEF_PF_AWRD7),
    F(DEF_PF_AWRD8),
    F(DEF_PF_AWRD9),
    F(DEF_PF_AWRD10),
    F(DEF_PF_AWRD11),
    F(DEF_PF_AWRD12),
    F(DEF_PF_AWRD13),
    F(DEF_PF_AWRD14),
    F(DEF_PF_AWRD15),
    // velmar_config_field_defaults
    F(DEF_SQRG),
    F(DEF_SMOD),
    F(DEF_SBEM),
    F(DEF_SERP),
    F(DEF_SGRP),
    F(DEF_SEQ),
    F(DEF_SGQ),
    F(DEF_SPWR),
    F(DEF_SAZ),
    F(DEF_SEZ),
    F(DEF_SSP),
    F(DEF_SSAT),
    F(DEF_SSATMODE),
    F(DEF_VQRG),
    F(DEF_VMOD),
    F(DEF_VBEM),
    F(DEF_VERP),
    F(DEF_VERPCW),
    F(DEF_VGRP),
    F(DEF_VGRPCW),
    F(DEF_VEQ),
    F(DEF_VGQ),
    F(DEF_VPWR),
    F(DEF_VAZ),
    F(DEF_VEZ),
    F(DEF_VSP),
    F(DEF_VSAT),
    F(DEF_VSATMODE),
    F(DEF_VRIG),
    // velmar_config_search_defaults
    F(DEF_SCALL),
    F(DEF_SDOK),
    F(DEF_SLOC),
    F(DEF_SSQR),
    F(DEF_SWAZ),
    F(DEF_SDXC),
    F(DEF_SDIG),
    F(DEF_SIOTA),
    F(DEF_SWPX),
    F(DEF_SWAS),
    F(DEF_SWAE),
    F(DEF_SRZ),
    F(DEF_BCALL),
    F(DEF_BDOK),
    F(DEF_BLOC),
    F(DEF_BSQR),
    F(DEF_BWAZ),
    F(DEF_BDXC),
    F(DEF_BDIG),
    F(DEF_BIOTA),
    F(DEF_BWPX),
    F(DEF_BWAS),
    F(DEF_BWAE),
    F(DEF_BQSO),
    F(DEF_SMODE),
    F(DEF_SRCHSOUND),
    F(DEF_TX_ANT_SEL),
    F(DEF_STN),
    F(DEF_RIG_TONE),
    F(DEF_SELRIG),
    F(DEF_DTIME),
    F(DEF_PREVQSO),
    F(DEF_ENDTIME_AUTO),
    F(DEF_COPY_QSO_DATA),
    // velmar_various_defaults
    F(DEF_DDE_SERVER),
    F(DEF_XPSTYLE),
    F(DEF_QSO_SAVE_UPPER),
    // velmar_config_qsl_criteria
    F(DEF_QSL_MODE),
    F(DEF_QSL_DOK),
    F(DEF_QSL_IOTA),
    F(DEF_QSL_LOCATOR),
    F(DEF_QSL_USSTATE),
    F(DEF_QSL_USCOUNTY),
    F(DEF_QSL_AWARD1),
    F(DEF_QSL_AWARD2),
    F(DEF_QSL_AWARD3),
    F(DEF_QSL_AWARD4),
    F(DEF_QSL_AWARD5),
    F(DEF_QSL_AWARD6),
    F(DEF_QSL_AWARD7),
    F(DEF_QSL_AWARD8),
    F(DEF_QSL_AWARD9),
    F(DEF_QSL_AWARD10),
    F(DEF_QSL_AWARD11),
    F(DEF_QSL_AWARD12),
    F(DEF_QSL_AWARD13),
    F(DEF_QSL_AWARD14),
    F(DEF_QSL_AWARD15),
    // velmar_packet
    F(DEF_COM),
    F(DEF_BAUD),
    F(DEF_PAR),
    F(DEF_DBIT),
    F(DEF_SBIT),
    F(DEF_MAXRX),
    F(DEF_MAXDX),
    F(DEF_PRCMD),
    F(DEF_INITDX),
    F(DEF_TRACEDX),
    F(DEF_PACKWR),
    F(DEF_PACKDSP),
    F(DEF_PKTNOCR),
    F(DEF_PRSPACE),
    F(DEF_DXMSG),
    F(DEF_DXDXCC),
    F(DEF_PRMODE),
    F(DEF_TXQRG),
    F(DEF_SAVEDX),
    F(DEF_ADD_DXSPOT_REM),
    F(DEF_PRPWCBAND),
    F(DEF_PRSOUND),
    F(DEF_DXSPOT_N_FG),
    F(DEF_DXSPOT_N_BG),
    F(DEF_DXSPOT_W_FG),
    F(DEF_DXSPOT_W_BG),
    F(DEF_DXSPOT_C_FG),
    F(DEF_DXSPOT_C_BG),
    F(DEF_PRPROG),
    F(DEF_EPSERVER),
    F(DEF_EPTOPIC),
    F(DEF_EPITEM),
    F(DEF_EPPROG),
    F(DEF_OTSERVER),
    F(DEF_OTTOPIC),
    F(DEF_OTITEM),
    F(DEF_OTPROG),
    F(DEF_PR_URL),
    F(DEF_PR_PROXY),
    F(DEF_PR_PROXYPORT),
    F(DEF_PR_URL_POLL),
    F(DEF_PR_TELNET_HOST),
    F(DEF_PR_TELNET_PORT),
    F(DEF_PR_TELNET_LOGIN),
    // velmar_cat
    F(DEF_COM1),
    F(DEF_BAUD1),
    F(DEF_PAR1),
    F(DEF_DBIT1),
    F(DEF_SBIT1),
    F(DEF_CATDTR),
    F(DEF_CATRTS),
    F(DEF_COMRIG),
    F(DEF_TRXMAN),
    F(DEF_TRXPOLL),
    F(DEF_HRD_DDE),
    F(DEF_HRD_EXE),
    F(DEF_RIGCTLD),
    F(DEF_RIGCTLD_HOST),
    F(DEF_RIGCTLD_PORT),
    F(DEF_RIGCTLD_POLL),
    F(DEF_RIG),
    F(DEF_CPNY),
    F(DEF_ADDR),
    F(DEF_ICOM_CTRL_ADDR),
    F(DEF_YAESUPOLL),
    F(DEF_SMETER),
    F(DEF_SM9),
    F(DEF_SM60),
    F(DEF_RVALUE),
    F(DEF_SVALUE),
    F(DEF_CATMODE),
    F(DEF_CAT_NO_MODE_XFER),
    F(DEF_ULSB),
    F(DEF_UUSB),
    F(DEF_UCW),
    F(DEF_UFSK),
    F(DEF_UAM),
    F(DEF_UFM),
    F(DEF_URTTY),
    F(DEF_UPKT),
    F(DEF_UQRG),
    F(DEF_CATOFFSET),
    // velmar_Rotor
    F(DEF_ROTOR_IF),
    F(DEF_ROTOR_EXE),
    F(DEF_BIGBOY_COM),
    F(DEF_BIGBOY_BAUD),
    F(DEF_BIGBOY_PAR),
    F(DEF_BIGBOY_DBIT),
    F(DEF_BIGBOY_SBIT),
    F(DEF_BIGBOY_DTR),
    F(DEF_BIGBOY_RTS),
    F(DEF_PROSISTEL_COM),
    F(DEF_PROSISTEL_BAUD),
    F(DEF_PROSISTEL_PAR),
    F(DEF_PROSISTEL_DBIT),
    F(DEF_PROSISTEL_SBIT),
    F(DEF_PROSISTEL_DTR),
    F(DEF_PROSISTEL_RTS),
    // psk_interface
    F(DEF_MIXW_ON),
    F(DEF_MIXW_EXE),
    F(DEF_MIXW_SAVE_BUTTON),
    F(DEF_MIXW_DATE),
    F(DEF_MIXW_TIME),
    F(DEF_MIXW_QRG),
    F(DEF_MIXW_MODE),
    F(DEF_MIXW_QTH),
    F(DEF_MIXW_OPNAME),
    F(DEF_MIXW_LOCATOR),
    F(DEF_MIXW_ERPT),
    F(DEF_MIXW_GRPT),
    F(DEF_MIXW_REMARKS),
    F(DEF_MIXW_QSLMGR),
    F(DEF_MIXW_IOTA),
    F(DEF_MIXW_USSTATE),
    F(DEF_MIXW_USCOUNTY),
    // velmar_Colors
    F(DEF_IF_SEL_FG),
    F(DEF_IF_SEL_BG),
    F(DEF_IF_NOTSEL_FG),
    F(DEF_IF_NOTSEL_BG),
    F(DEF_IF_CLOCK_FG),
    F(DEF_IF_CLOCK_BG),
    F(DEF_IF_NEWCALL_FG),
    F(DEF_IF_NEWCALL_BG),
    // velmar_EuroLoc
    F(DEF_EL_REGS),
    F(DEF_EL_WRKD),
    F(DEF_EL_CFMD),
    F(DEF_EL_WCLR),
    F(DEF_EL_CCLR),
    F(DEF_EL_QCLR),
    F(DEF_EL_WIDTH),
    // velmar_contest
    F(DEF_CONTST),
    F(DEF_CTPKT),
    F(DEF_CTPRT),
    F(DEF_DOUBLE),
    F(DEF_QSONR),
    F(DEF_FASTIN),
    F(DEF_CTAUTO),
    // velmar_statistic, QslImage, VelBrowser
    F(DEF_STATSW),
    F(DEF_STATVHF),
    F(DEF_QSLIMG_PATH),
    F(DEF_BRW_EDIT_MODE),
    F(DEF_BRW_SEL_MODE),
    // working values
    F(DEF_EL_REGA),
    F(DEF_EL_COOR),
    F(DEF_BIGBOY_READY),
    F(DEF_PROSISTEL_READY),
    F(DEF_CONVLOC),
    F(DEF_VMODE),
});

#undef F

// 307 keyed fields and 6 working values make 313 entries. The check sees only the total, not
// whether an entry stands in the right part.
static_assert(kFields.size() == kKeyedFieldCount + 6);

// Treats the value as argument 1 of a method that bears the field's name, so a conversion error
// points to the class and the field concerned.
template <typename T>
T convertField(const xbase::Value& value, std::string_view name) {
  return xbase::detail::convertArg<T>(value, {kClassName, xbase::Symbol(name)}, 1);
}

}  // namespace

xbase::Symbol VEL_DEFINITIONS::className() const {
  return kClassName;
}

// The record is built by the first call, and the language makes that safe when several threads
// make it at once. Later calls return the same object, so a change made through the reference is
// what the next reader gets.
VEL_DEFINITIONS& definitions() {
  static const std::shared_ptr<VEL_DEFINITIONS> record = std::make_shared<VEL_DEFINITIONS>();
  return *record;
}

std::span<const FieldInfo> settingsFields() {
  return kFields;
}

// Returns a view of the table's first 307 entries without copying them, which is right only while
// the working values stay at the end.
std::span<const FieldInfo> keyedSettingsFields() {
  return std::span(kFields).first(kKeyedFieldCount);
}

// Goes through the table from the start and returns a pointer into it. The entry lives as long as
// the program and is not the caller's to delete, but the null for an unknown name must be handled
// before getField or setField is called.
const FieldInfo* findSettingsField(std::string_view name) {
  for (const FieldInfo& field : kFields)
    if (os::sameName(field.name, name)) return &field;
  return nullptr;
}

// The lambda is compiled once for each member type in FieldRef. A type added there must therefore
// be one that xbase::Value can be built from, and setField needs a conversion for it as well.
xbase::Value getField(const VEL_DEFINITIONS& record, const FieldInfo& field) {
  return std::visit([&](auto member) { return xbase::Value(record.*member); }, field.field);
}

void setField(VEL_DEFINITIONS& record, const FieldInfo& field, const xbase::Value& value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(record.*member)>;
        // T is the member's own type, for example std::string for DEF_CALL and std::uint16_t for
        // DEF_RIG. The conversion runs before the assignment, so an error thrown by it leaves the
        // field with its old value.
        record.*member = convertField<T>(value, field.name);
      },
      field.field);
}

void registerSettingsClass() {
  auto definition = xbase::defineClass<VEL_DEFINITIONS>("VEL_DEFINITIONS");
  definition.constructor<>();
  // The loop makes a plain property of every field, the password included. The password's own
  // setter is given after it, for a name that is then already defined.
  for (const FieldInfo& field : kFields)
    std::visit([&](auto member) { definition.property(field.name, member); }, field.field);
  // The password never goes into an error report in the clear.
  definition.assign("DEF_CD_QRZ_PW", [](VEL_DEFINITIONS& record, const xbase::Value& value) {
    // Only nil and strings get past this test, so asString below meets nothing but a string.
    if (!value.isNil() && !value.isString()) {
      xbase::Error error;
      error.kind = xbase::ErrorKind::kTypeError;
      error.subsystem = "VELMAR";
      error.operation = "DEF_CD_QRZ_PW";
      error.className = kClassName;
      error.args = {value};
      error.argNumber = 1;
      // The mark names the same argument as argNumber and has to be set before raiseError, which
      // takes the error over with the rejected value still in its arguments.
      xbase::markSecret(error, 1);
      xbase::raiseError(std::move(error));
    }
    // Nil clears the password: the field becomes an empty string.
    record.DEF_CD_QRZ_PW = value.isNil() ? std::string() : value.asString();
  });
}

}  // namespace settings
