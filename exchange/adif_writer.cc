#include "exchange/adif_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "radio/adif_modes.h"
#include "radio/modes.h"

namespace qsoimport {
namespace {

constexpr std::string_view kProduct = "Velmar 3.41";

// Tags in record order: the pieces of each line, joined by the line rule below.
enum Tag {
  kCall,
  kQsoDate,
  kTimeOn,
  kTimeOff,
  kMode,
  kSubmode,
  kFreq,
  kRstRcvd,
  kSrx,
  kRstSent,
  kStx,
  kDok,
  kName,
  kQth,
  kGrid,
  kCqz,
  kDig,
  kTxPwr,
  kQslSent,
  kQslRcvd,
  kBand,
  kDxcc,
  kCont,
  kSpecial,
  kRig,
  kTx,
  kAnt,
  kWae,
  kQslVia,
  kDistrict,
  kPfx,
  kIota,
  kPoints,
  kSatName,
  kSatMode,
  kHomeQth,
  kItuz,
  kState,
  kCnty,
  kComment,
  kQslType,
  kQslrDate,
  kLotwState,
  kQsoNbr,
  kAward1,
  kTagCount = kAward1 + 15
};

// The first tag of each of the eleven lines.
constexpr int kLineStarts[] = {kCall,    kMode, kName,   kCqz,        kDxcc,        kQslVia,
                               kSatName, kCnty, kAward1, kAward1 + 5, kAward1 + 10, kTagCount};

std::string tag(std::string_view name, std::string_view value) {
  std::string out = "<";
  out += name;
  out += ':';
  out += std::to_string(xbase::charCount(value));
  out += '>';
  out += value;
  out += ' ';
  return out;
}

std::string fixedTag(std::string_view literal, std::string_view value) {
  std::string out(literal);
  out += value;
  out += ' ';
  return out;
}

std::string numberText(double n) {
  if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", n);
  return buf;
}

std::string ymd(const xbase::Date& d) {
  if (d.empty()) return std::string(8, ' ');
  int y = 0, m = 0, day = 0;
  d.ymd(y, m, day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, day);
  return buf;
}

bool isBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// Digits only without a leading zero, or "0", after an optional minus: what survives the round
// trip through a number unchanged.
bool numericReport(std::string_view s) {
  if (s == "0") return true;
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty() || s.front() == '0') return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

char sentLetter(std::string_view v) {
  if (v == "J" || v == "Y") return 'R';
  if (v == "A" || v == "S") return 'Y';
  return 'N';
}

char receivedLetter(std::string_view v) {
  if (v == "J" || v == "Y") return 'R';
  if (v == "E" || v == "R") return 'Y';
  return 'N';
}

}  // namespace

AdifFlags allAdifFlags() {
  AdifFlags flags;
  flags.fill(true);
  return flags;
}

std::string adifLogHeader(std::string_view logName) {
  return adifAwardHeader({}, logName);
}

std::string adifAwardHeader(std::string_view award, std::string_view logName) {
  std::string out;
  if (!award.empty()) {
    out += award;
    out += " Award ADIF Export File from ";
  } else {
    out += "ADIF Export File from ";
  }
  out += kProduct;
  out += "\r\nLogbook source: ";
  out += xbase::UPPER(logName);
  out += ".DBF\r\n<EOH>\r\n";
  return out;
}

std::string_view adifBandName(int code) {
  switch (code) {
    case 220:
      return "2190m";
    case 630:
      return "630m";
    case 160:
      return "160m";
    case 80:
      return "80m";
    case 60:
      return "60m";
    case 40:
      return "40m";
    case 30:
      return "30m";
    case 20:
      return "20m";
    case 17:
      return "17m";
    case 15:
      return "15m";
    case 12:
      return "12m";
    case 10:
      return "10m";
    case 6:
      return "6m";
    case 4:
      return "4m";
    case 2:
      return "2m";
    case 125:
      return "1.25m";
    case 70:
      return "70cm";
    case 33:
      return "33cm";
    case 23:
      return "23cm";
    case 13:
      return "13cm";
    case 9:
      return "9cm";
    case 5:
      return "6cm";
    case 3:
      return "3cm";
    case 1:
      return "1.25cm";
    case 600:
      return "6mm";
    case 400:
      return "4mm";
    case 250:
      return "2.5mm";
    case 200:
      return "2mm";
    case 100:
      return "1mm";
    default:
      return "0";
  }
}

AdifReport splitAdifReport(std::string_view report, bool threeDigit) {
  const std::string s = xbase::ALLTRIM(report);
  // Only a report of digits alone, longer than an RST, carries a serial. A signed digital report
  // (-14, +03), a three-digit RST in any mode, an exchange with letters or blanks and a leading
  // zero are written whole, so that the reader gets back what the log holds.
  const bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || !numericReport(s) || s.size() <= 3) return {s, {}};
  const std::size_t w = threeDigit ? 3 : 2;
  // The serial keeps its digits as they stand (599001 gives 599 and 001, 5991 gives 599 and 1):
  // the reader joins report and serial back into the same text.
  return {s.substr(0, w), s.substr(w)};
}

AdifEntities AdifEntities::fromReferenceTables(const std::string& folder) {
  AdifEntities out;
  table::OpenOptions shared{.shared = true, .readOnly = true};
  for (const char* name : {"lan.dbf", "la1n.dbf"}) {
    table::WorkArea area;
    area.use(folder + name, "", shared);
    for (area.goTop(); !area.eof(); area.skip()) {
      const std::string dxcc = area.fieldGet("DXCC").asString();
      if (isBlank(dxcc) || area.fieldGet("FIRST_LAND").asNumber() != 1) continue;
      out.add(dxcc, static_cast<int>(area.fieldGet("ADIF_NBR").asNumber()));
    }
  }
  table::WorkArea la2;
  la2.use(folder + "la2.dbf", "", shared);
  for (la2.goTop(); !la2.eof(); la2.skip()) {
    const int n = out.number(la2.fieldGet("DXCC").asString());
    const std::string added = la2.fieldGet("ADD_DXCC").asString();
    // A blank added prefix would give QSOs without DXCC an entity number.
    if (n != 0 && !isBlank(added)) out.add(added, n);
  }
  return out;
}

void AdifEntities::add(std::string_view prefix, int number) {
  numbers_.emplace(std::string(xbase::trimRight(prefix)), number);
}

int AdifEntities::number(std::string_view dxcc) const {
  auto it = numbers_.find(std::string(xbase::trimRight(dxcc)));
  return it == numbers_.end() ? 0 : it->second;
}

AdifRecordWriter::AdifRecordWriter(const table::WorkArea& source, const AdifEntities& entities,
                                   const radio::VEL_MODES& modes)
    : source_(source), entities_(entities), modes_(modes) {}

xbase::Value AdifRecordWriter::value(std::string_view field) const {
  // Every record asks for nearly the same fields in the same sequence: the position the same
  // step found last time is tried first, and used when it still names the field.
  const std::size_t step = next_++;
  if (step < positions_.size()) {
    const table::FieldDescriptor* info = source_.fieldInfo(positions_[step]);
    if (info && info->name == field)
      return kept_ ? kept_->fieldGet(positions_[step]) : source_.fieldGet(positions_[step]);
  }
  const int pos = source_.fieldPos(field);
  if (step < positions_.size())
    positions_[step] = pos;
  else if (step == positions_.size())
    positions_.push_back(pos);
  return kept_ ? kept_->fieldGet(field) : source_.fieldGet(field);
}

std::string AdifRecordWriter::record(const table::RecordBytes& kept) const {
  kept_ = &kept;
  struct Reset {
    const table::RecordBytes*& kept;
    ~Reset() { kept = nullptr; }
  } reset{kept_};
  return record();
}

std::string AdifRecordWriter::bandTag() const {
  return tag("BAND", adifBandName(static_cast<int>(value("BAND").asNumber())));
}

std::string AdifRecordWriter::dxccTag() const {
  return tag("DXCC", std::to_string(entities_.number(value("DXCC").asString())));
}

std::string AdifRecordWriter::record() const {
  next_ = 0;
  auto text = [&](std::string_view field) { return value(field).asString(); };
  auto trimmed = [&](std::string_view field) { return xbase::RTRIM(text(field)); };

  // A prefix or suffix alone is no callsign: such a record is left out like an empty one.
  std::string call = xbase::ALLTRIM(text("CALLSIGN"));
  if (call.empty()) return {};
  const std::string prefix = xbase::ALLTRIM(text("PREFIX"));
  const std::string suffix = xbase::ALLTRIM(text("SUFFIX"));
  if (!prefix.empty()) call = prefix + "/" + call;
  if (!suffix.empty()) call += "/" + suffix;

  std::array<std::string, kTagCount> pieces;
  pieces[kCall] = tag("CALL", call);
  auto on = [&](int flag) { return flags_[flag - 1]; };
  auto variable = [&](int flag, Tag slot, std::string_view name, const std::string& value) {
    if (on(flag) && !value.empty()) pieces[slot] = tag(name, value);
  };

  if (on(1)) pieces[kQsoDate] = fixedTag("<QSO_DATE:8:D>", ymd(value("DATUM").asDate()));
  if (on(2)) {
    const std::string t = text("AZEIT");
    pieces[kTimeOn] = fixedTag("<TIME_ON:4>", xbase::LEFT(t, 2) + xbase::RIGHT(t, 2));
  }
  if (on(3)) {
    const std::string t = text("EZEIT");
    if (xbase::LEFT(t, 2) != "  ")
      pieces[kTimeOff] = fixedTag("<TIME_OFF:4>", xbase::LEFT(t, 2) + xbase::RIGHT(t, 2));
  }
  if (on(4)) {
    // A submode in the log's one mode field goes out as ADIF pairs it: FT4 as MFSK with FT4.
    const radio::AdifModePair pair = radio::adifModePair(trimmed("MODE"));
    if (!pair.mode.empty()) pieces[kMode] = tag("MODE", pair.mode);
    if (!pair.submode.empty()) pieces[kSubmode] = tag("SUBMODE", pair.submode);
  }
  variable(5, kFreq, "FREQ", trimmed("FREQ"));
  if (on(6) || on(7)) {
    const std::string mode = text("MODE");
    const bool three = modes_.ISCW(mode) || modes_.ISRTTY(mode);
    auto report = [&](int flag, const char* field, Tag rst, Tag serial, std::string_view rstName,
                      std::string_view serialName) {
      if (!on(flag)) return;
      const AdifReport r = splitAdifReport(text(field), three);
      if (r.rst.empty()) return;
      pieces[rst] = tag(rstName, r.rst);
      if (!r.serial.empty()) pieces[serial] = tag(serialName, r.serial);
    };
    report(6, "ERPT", kRstRcvd, kSrx, "RST_RCVD", "SRX");
    report(7, "GRPT", kRstSent, kStx, "RST_SENT", "STX");
  }
  variable(8, kDok, "DOK", trimmed("DOK"));
  variable(9, kDistrict, "DL_DISTRCT", trimmed("DISTRICT"));
  variable(10, kName, "NAME", trimmed("OP_NAME"));
  variable(11, kQth, "QTH", trimmed("ORT"));
  variable(12, kGrid, "GRIDSQUARE", trimmed("LOCATOR"));
  variable(13, kDig, "DIG", xbase::ALLTRIM(text("DIG")));
  variable(14, kComment, "COMMENT", trimmed("BEM"));
  if (on(15)) {
    const std::string v = trimmed("GQSL");
    if (!v.empty()) pieces[kQslSent] = fixedTag("<QSL_SENT:1>", std::string(1, sentLetter(v)));
  }
  if (on(16)) {
    const std::string v = trimmed("EQSL");
    if (!v.empty()) pieces[kQslRcvd] = fixedTag("<QSL_RCVD:1>", std::string(1, receivedLetter(v)));
  }
  if (on(17)) pieces[kBand] = bandTag();
  if (on(18)) pieces[kDxcc] = dxccTag();
  if (on(19)) {
    const std::string cn = text("CN");
    if (cn != "  " && !cn.empty()) pieces[kCont] = fixedTag("<CONT:2>", cn);
  }
  variable(20, kCqz, "CQZ", trimmed("ZONE"));
  variable(21, kItuz, "ITUZ", trimmed("ITU"));
  variable(22, kWae, "WAE", trimmed("WAE"));
  variable(23, kPfx, "PFX", trimmed("WPX"));
  if (on(24)) {
    const std::string iota = trimmed("IOTA");
    if (!iota.empty())
      pieces[kIota] = fixedTag("<IOTA:6>", xbase::LEFT(iota, 2) + "-" + xbase::RIGHT(iota, 3));
  }
  variable(25, kSpecial, "SPECIAL", trimmed("SPEZ"));
  variable(26, kTxPwr, "TX_PWR", trimmed("PWR"));
  variable(27, kRig, "RIG", trimmed("RIG"));
  variable(28, kTx, "TX", trimmed("TX"));
  variable(29, kAnt, "ANT", trimmed("ANT"));
  variable(30, kQslVia, "QSL_VIA", trimmed("QSLMGR"));
  if (on(31)) {
    const double points = value("POINTS").asNumber();
    if (points > 0) pieces[kPoints] = tag("POINTS", numberText(points));
  }
  variable(32, kSatMode, "SAT_MODE", trimmed("SATMODE"));
  variable(33, kSatName, "SAT_NAME", trimmed("SATNAME"));
  variable(34, kHomeQth, "HOMEQTH", trimmed("QTHREF"));
  variable(35, kQslType, "QSLTYPE", trimmed("QSLTYPE"));
  if (on(36)) {
    const xbase::Date d = value("QSLRDATE").asDate();
    if (!d.empty()) pieces[kQslrDate] = fixedTag("<QSLRDATE:8:D>", ymd(d));
  }
  variable(37, kLotwState, "LOTWSTATE", trimmed("LOTW_STATE"));
  if (on(38)) {
    const double nbr = value("QSONBR").asNumber();
    if (nbr > 0) pieces[kQsoNbr] = tag("QSONBR", numberText(nbr));
  }
  variable(39, kState, "STATE", trimmed("USSTATE"));
  variable(40, kCnty, "CNTY", trimmed("USCOUNTY"));
  for (int i = 0; i < 15; ++i) {
    const std::string n = std::to_string(i + 1);
    variable(41 + i, static_cast<Tag>(kAward1 + i), "AWARD" + n, trimmed("AWARD" + n));
  }

  std::string out;
  for (int line = 0; line < 11; ++line) {
    std::string text;
    for (int t = kLineStarts[line]; t < kLineStarts[line + 1]; ++t) text += pieces[t];
    if (line == 10) {
      out += text + "<EOR>\r\n";
    } else if (line == 0 || !text.empty()) {
      out += text + "\r\n";
    }
  }
  return out;
}

}  // namespace qsoimport
