// VEL_DEFINITIONS, the settings record of the active configuration: one program-wide instance,
// filled by GETINIVALUES and written back section by section by the PUTINI* writers. Fields are
// read directly by C++ code and by name (class VEL_DEFINITIONS) by windows and dialogs.
//
// Field types: string std::string, logic bool, byte uint8_t, word uint16_t, long int32_t,
// dword uint32_t, double double, date xbase::Date, array xbase::Array. A new record holds the
// unset value of every type ("", FALSE, 0, the empty date, an empty array).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace settings {

struct VEL_DEFINITIONS : xbase::Object {
  xbase::Symbol className() const override;

  // velmar_config_general: own station and general behaviour.
  std::string DEF_CFGNBR;  // configuration number, copied into QTHREF of every QSO
  std::string DEF_CALL;    // own callsign
  // Hours from local time to UTC, one less in daylight-saving time when DEF_DAYLIGHT: kept for
  // the files and the home-QTH table, filled from the system on the first start; every clock of
  // the program takes UTC from the system instead.
  std::int32_t DEF_TD = 0;
  bool DEF_DAYLIGHT = false;
  std::string DEF_DOK;
  double DEF_EIGLG = 0;    // own longitude, degrees east
  double DEF_EIGBR = 0;    // own latitude, degrees north
  std::string DEF_CEIGLG;  // the longitude as the general dialog shows it
  std::string DEF_CEIGBR;  // the latitude as the general dialog shows it
  std::string DEF_LOC;     // own locator
  std::string DEF_NAM;     // operator's name
  std::string DEF_QTH;
  std::string DEF_DXCC;      // own prefix, 5 characters
  std::string DEF_CONT;      // own continent
  xbase::Date DEF_HQ_SDATE;  // validity of the own station data
  xbase::Date DEF_HQ_EDATE;
  std::string DEF_HQ_STIME;
  std::string DEF_HQ_ETIME;
  std::uint8_t DEF_LANGUAGE = 0;  // 1 German, 2 English
  std::string DEF_DATE;           // "EUROPEAN" or month/day/year
  bool DEF_REAL = false;          // QSOs entered in real time
  std::uint8_t DEF_S_QRB = 0;     // store the distance: 0 never, 1 with a locator, 2 always
  std::int32_t DEF_BACKG = 0;     // shell background: 0 picture, 1 gradient, 2 DEF_BACKBMP
  std::string DEF_BACKBMP;
  bool DEF_ERRORTON = false;  // beep with error messages
  bool DEF_DIST_KM = false;   // kilometres, else miles

  // velmar_paths
  std::string DEF_LOGBK;  // backup target folder or drive

  // velmar_cd_mgr_config: callbooks and QSL-manager lists.
  bool DEF_CD_NOT_USED = false;
  bool DEF_CD_RACB_INST = false;
  bool DEF_CD_HAMCALL_INST = false;
  bool DEF_CD_QRZ_INST = false;
  bool DEF_CD_QRZ_XML = false;
  std::string DEF_CD_QRZ_ID;
  std::string DEF_CD_QRZ_PW;  // online callbook password, clear text, kept in the secrets file
  std::string DEF_CD_SORDER;  // search order, three groups "<book>0<place>"
  bool DEF_CD_FLD_AUTO = false;
  bool DEF_CD_FLD_SEL = false;
  bool DEF_CDQTH = false;
  bool DEF_CDNAME = false;
  bool DEF_CDLOC = false;
  bool DEF_CDWAS = false;
  bool DEF_CDCALL = false;  // QSL manager from the callbook answer
  bool DEF_TESSEL_INST = false;
  bool DEF_KORRIN_INST = false;
  bool DEF_CD_MGR_AUTO = false;
  std::string DEF_QRZ_URL;
  std::string DEF_QRZ_PROXY;
  std::uint32_t DEF_QRZ_PROXYPORT = 0;

  // velmar_prev_fields_copy: fields copied from a previous QSO.
  bool DEF_PF_COPY_AUTO = false;
  bool DEF_PF_COPY_SEL = false;
  bool DEF_PF_NAME = false;
  bool DEF_PF_QTH = false;
  bool DEF_PF_LOC = false;
  bool DEF_PF_DOK = false;
  bool DEF_PF_SPEZ = false;
  bool DEF_PF_QSLMGR = false;
  bool DEF_PF_BEM = false;
  bool DEF_PF_DIG = false;
  bool DEF_PF_IOTA = false;
  bool DEF_PF_USSTATE = false;
  bool DEF_PF_USCOUNTY = false;
  bool DEF_PF_SATNAME = false;
  bool DEF_PF_SATMODE = false;
  bool DEF_PF_AWRD1 = false, DEF_PF_AWRD2 = false, DEF_PF_AWRD3 = false, DEF_PF_AWRD4 = false,
       DEF_PF_AWRD5 = false, DEF_PF_AWRD6 = false, DEF_PF_AWRD7 = false, DEF_PF_AWRD8 = false,
       DEF_PF_AWRD9 = false, DEF_PF_AWRD10 = false, DEF_PF_AWRD11 = false, DEF_PF_AWRD12 = false,
       DEF_PF_AWRD13 = false, DEF_PF_AWRD14 = false, DEF_PF_AWRD15 = false;

  // velmar_config_field_defaults: kinds (settings_qso_defaults.h) and values of entry fields.
  std::uint8_t DEF_SQRG = 0, DEF_SMOD = 0, DEF_SBEM = 0, DEF_SERP = 0, DEF_SGRP = 0, DEF_SEQ = 0,
               DEF_SGQ = 0, DEF_SPWR = 0, DEF_SAZ = 0, DEF_SEZ = 0, DEF_SSP = 0, DEF_SSAT = 0,
               DEF_SSATMODE = 0;
  std::string DEF_VQRG, DEF_VMOD, DEF_VBEM, DEF_VERP, DEF_VERPCW, DEF_VGRP, DEF_VGRPCW, DEF_VEQ,
      DEF_VGQ, DEF_VPWR, DEF_VAZ, DEF_VEZ, DEF_VSP, DEF_VSAT, DEF_VSATMODE;
  std::string DEF_VRIG;  // station identifier used when no station fits the frequency

  // velmar_config_search_defaults: look-ups and their beeps, station choice, QSO times.
  bool DEF_SCALL = false, DEF_SDOK = false, DEF_SLOC = false, DEF_SSQR = false, DEF_SWAZ = false,
       DEF_SDXC = false, DEF_SDIG = false, DEF_SIOTA = false, DEF_SWPX = false, DEF_SWAS = false,
       DEF_SWAE = false, DEF_SRZ = false;
  bool DEF_BCALL = false, DEF_BDOK = false, DEF_BLOC = false, DEF_BSQR = false, DEF_BWAZ = false,
       DEF_BDXC = false, DEF_BDIG = false, DEF_BIOTA = false, DEF_BWPX = false, DEF_BWAS = false,
       DEF_BWAE = false, DEF_BQSO = false;
  bool DEF_SMODE = false;
  std::uint32_t DEF_SRCHSOUND = 0;  // sound type of the look-up beeps
  bool DEF_TX_ANT_SEL = false, DEF_STN = false, DEF_RIG_TONE = false, DEF_SELRIG = false,
       DEF_DTIME = false, DEF_PREVQSO = false, DEF_ENDTIME_AUTO = false;
  std::uint32_t DEF_COPY_QSO_DATA = 0;  // 0 every field, 1 the chosen ones, 2 nothing

  // velmar_various_defaults
  bool DEF_DDE_SERVER = false;
  bool DEF_XPSTYLE = false;
  bool DEF_QSO_SAVE_UPPER = false;

  // velmar_config_qsl_criteria: fields that must agree for a QSO to be a repeat.
  bool DEF_QSL_MODE = false, DEF_QSL_DOK = false, DEF_QSL_IOTA = false, DEF_QSL_LOCATOR = false,
       DEF_QSL_USSTATE = false, DEF_QSL_USCOUNTY = false;
  bool DEF_QSL_AWARD1 = false, DEF_QSL_AWARD2 = false, DEF_QSL_AWARD3 = false,
       DEF_QSL_AWARD4 = false, DEF_QSL_AWARD5 = false, DEF_QSL_AWARD6 = false,
       DEF_QSL_AWARD7 = false, DEF_QSL_AWARD8 = false, DEF_QSL_AWARD9 = false,
       DEF_QSL_AWARD10 = false, DEF_QSL_AWARD11 = false, DEF_QSL_AWARD12 = false,
       DEF_QSL_AWARD13 = false, DEF_QSL_AWARD14 = false, DEF_QSL_AWARD15 = false;

  // velmar_packet: the TNC port, the terminal, spot filters, colours and sources.
  std::string DEF_COM;
  std::int32_t DEF_BAUD = 0;
  std::uint8_t DEF_PAR = 0, DEF_DBIT = 0, DEF_SBIT = 0;  // parity, data bits, stop-bit code
  // Lines kept by the terminal and the spot monitors; the presets stand until a configuration
  // with packet settings is read.
  std::uint8_t DEF_MAXRX = 200, DEF_MAXDX = 50;
  std::uint8_t DEF_PRCMD = 0;  // character sent for Esc
  std::string DEF_INITDX, DEF_TRACEDX;
  bool DEF_PACKWR = false, DEF_PACKDSP = false, DEF_PKTNOCR = false, DEF_PRSPACE = false;
  std::string DEF_DXMSG = "XXXX";  // message kinds, "X" or "_" each
  std::uint16_t DEF_DXDXCC = 0;    // spot states shown: 4 new, 2 worked, 1 confirmed
  bool DEF_PRMODE = false, DEF_TXQRG = false, DEF_SAVEDX = false, DEF_ADD_DXSPOT_REM = false,
       DEF_PRPWCBAND = false;
  std::uint32_t DEF_PRSOUND = 0;
  std::uint32_t DEF_DXSPOT_N_FG = 0, DEF_DXSPOT_N_BG = 0, DEF_DXSPOT_W_FG = 0, DEF_DXSPOT_W_BG = 0,
                DEF_DXSPOT_C_FG = 0, DEF_DXSPOT_C_BG = 0;
  std::uint8_t DEF_PRPROG = 0;  // spot source 1-5
  std::string DEF_EPSERVER, DEF_EPTOPIC, DEF_EPITEM, DEF_EPPROG;
  std::string DEF_OTSERVER, DEF_OTTOPIC, DEF_OTITEM, DEF_OTPROG;
  std::string DEF_PR_URL, DEF_PR_PROXY;
  std::uint32_t DEF_PR_PROXYPORT = 0;
  std::uint32_t DEF_PR_URL_POLL = 0;  // minutes; 0 no polling
  // The own telnet cluster client of spot source 4: host and login as typed (an empty login
  // sends the own callsign), port 0 the telnet port.
  std::string DEF_PR_TELNET_HOST, DEF_PR_TELNET_LOGIN;
  std::uint32_t DEF_PR_TELNET_PORT = 0;

  // velmar_cat: transceiver control.
  std::string DEF_COM1;
  std::int32_t DEF_BAUD1 = 0;
  std::uint8_t DEF_PAR1 = 0, DEF_DBIT1 = 0, DEF_SBIT1 = 0;
  bool DEF_CATDTR = false, DEF_CATRTS = false;
  bool DEF_COMRIG = false;  // CAT on
  bool DEF_TRXMAN = false;
  std::uint8_t DEF_TRXPOLL = 0;
  bool DEF_HRD_DDE = false;
  std::string DEF_HRD_EXE;
  // The rig daemon (rigctld) link: on, where it listens, its poll time in seconds (0 none).
  bool DEF_RIGCTLD = false;
  std::string DEF_RIGCTLD_HOST = "127.0.0.1";
  std::int32_t DEF_RIGCTLD_PORT = 4532;
  std::uint8_t DEF_RIGCTLD_POLL = 0;
  std::uint16_t DEF_RIG = 0;  // transceiver number in the dialog's list
  std::string DEF_CPNY;       // maker code
  std::int32_t DEF_ADDR = 0;  // CI-V address of the transceiver
  std::uint8_t DEF_ICOM_CTRL_ADDR = 0;
  std::uint8_t DEF_YAESUPOLL = 0;
  bool DEF_SMETER = false;
  std::uint16_t DEF_SM9 = 0, DEF_SM60 = 0;
  bool DEF_RVALUE = false, DEF_SVALUE = false, DEF_CATMODE = false, DEF_CAT_NO_MODE_XFER = false;
  std::string DEF_ULSB, DEF_UUSB, DEF_UCW, DEF_UFSK, DEF_UAM, DEF_UFM, DEF_URTTY, DEF_UPKT;
  std::uint8_t DEF_UQRG = 0;        // decimals of frequencies read from the transceiver
  std::uint32_t DEF_CATOFFSET = 0;  // transverter offset, kHz

  // velmar_Rotor
  std::uint8_t DEF_ROTOR_IF = 0;  // RotorKind
  std::string DEF_ROTOR_EXE;
  std::string DEF_BIGBOY_COM;
  std::int32_t DEF_BIGBOY_BAUD = 0;
  std::uint8_t DEF_BIGBOY_PAR = 0, DEF_BIGBOY_DBIT = 0, DEF_BIGBOY_SBIT = 0;
  bool DEF_BIGBOY_DTR = false, DEF_BIGBOY_RTS = false;
  std::string DEF_PROSISTEL_COM;
  std::int32_t DEF_PROSISTEL_BAUD = 0;
  std::uint8_t DEF_PROSISTEL_PAR = 0, DEF_PROSISTEL_DBIT = 0, DEF_PROSISTEL_SBIT = 0;
  bool DEF_PROSISTEL_DTR = false, DEF_PROSISTEL_RTS = false;

  // psk_interface: the MixW link.
  bool DEF_MIXW_ON = false;
  std::string DEF_MIXW_EXE;
  bool DEF_MIXW_SAVE_BUTTON = false;
  bool DEF_MIXW_DATE = false, DEF_MIXW_TIME = false, DEF_MIXW_QRG = false, DEF_MIXW_MODE = false,
       DEF_MIXW_QTH = false, DEF_MIXW_OPNAME = false, DEF_MIXW_LOCATOR = false,
       DEF_MIXW_ERPT = false, DEF_MIXW_GRPT = false, DEF_MIXW_REMARKS = false,
       DEF_MIXW_QSLMGR = false, DEF_MIXW_IOTA = false, DEF_MIXW_USSTATE = false,
       DEF_MIXW_USCOUNTY = false;

  // velmar_Colors: colours of the QSO entry window (0x00BBGGRR).
  std::uint32_t DEF_IF_SEL_FG = 0, DEF_IF_SEL_BG = 0, DEF_IF_NOTSEL_FG = 0, DEF_IF_NOTSEL_BG = 0,
                DEF_IF_CLOCK_FG = 0, DEF_IF_CLOCK_BG = 0, DEF_IF_NEWCALL_FG = 0,
                DEF_IF_NEWCALL_BG = 0;

  // velmar_EuroLoc: the Europe locator map.
  std::string DEF_EL_REGS;                         // regions "name#X1#Y1#X2#Y2", joined by "@"
  std::uint16_t DEF_EL_WRKD = 0, DEF_EL_CFMD = 0;  // symbols of worked / confirmed squares
  std::uint32_t DEF_EL_WCLR = 0, DEF_EL_CCLR = 0, DEF_EL_QCLR = 0;
  std::uint8_t DEF_EL_WIDTH = 0;

  // velmar_contest
  bool DEF_CONTST = false;
  std::string DEF_CTPKT;  // contest whose points are counted
  bool DEF_CTPRT = false, DEF_DOUBLE = false, DEF_QSONR = false, DEF_FASTIN = false,
       DEF_CTAUTO = false;

  // velmar_statistic, QslImage, VelBrowser
  std::string DEF_STATSW, DEF_STATVHF;  // distance classes, comma-separated
  std::string DEF_QSLIMG_PATH;
  std::string DEF_BRW_EDIT_MODE, DEF_BRW_SEL_MODE;

  // Working values that no key fills.
  xbase::Array DEF_EL_REGA;          // {X1, Y1, X2, Y2, name} per region of DEF_EL_REGS
  std::string DEF_EL_COOR;           // last area of the Europe statistics windows (written only)
  bool DEF_BIGBOY_READY = false;     // serial link to the BigBoy controller open
  bool DEF_PROSISTEL_READY = false;  // serial link to the ProSisTel controller open
  bool DEF_CONVLOC = false;
  std::uint8_t DEF_VMODE = 0;  // manual transceiver window
};

// The program-wide record, created on first use and alive until exit.
VEL_DEFINITIONS& definitions();

// One field of the record, by its member.
using FieldRef = std::variant<std::string VEL_DEFINITIONS::*, bool VEL_DEFINITIONS::*,
                              std::uint8_t VEL_DEFINITIONS::*, std::uint16_t VEL_DEFINITIONS::*,
                              std::int32_t VEL_DEFINITIONS::*, std::uint32_t VEL_DEFINITIONS::*,
                              double VEL_DEFINITIONS::*, xbase::Date VEL_DEFINITIONS::*,
                              xbase::Array VEL_DEFINITIONS::*>;

struct FieldInfo {
  std::string_view name;  // "DEF_CALL"
  FieldRef field;
};

// Every field of the record, keyed ones in section order, then the working values.
std::span<const FieldInfo> settingsFields();
// The fields a configuration key fills (all but the working values).
inline constexpr std::size_t kKeyedFieldCount = 307;
std::span<const FieldInfo> keyedSettingsFields();
// The field of that name (any case); null when there is none.
const FieldInfo* findSettingsField(std::string_view name);

// The field's value as a Value / sets it from a Value converted as a call by name converts
// arguments (raises a Data Type Error for a value of the wrong kind).
xbase::Value getField(const VEL_DEFINITIONS& record, const FieldInfo& field);
void setField(VEL_DEFINITIONS& record, const FieldInfo& field, const xbase::Value& value);

// Registers class VEL_DEFINITIONS for access by name: every field as a property of its name.
// A wrongly typed value given to DEF_CD_QRZ_PW raises an error whose argument is marked secret.
void registerSettingsClass();

}  // namespace settings
