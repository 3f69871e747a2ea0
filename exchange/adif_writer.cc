#include "exchange/adif_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <forward_list>

#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "radio/adif_modes.h"
#include "radio/modes.h"

namespace qsoimport {
namespace {

constexpr std::string_view kProduct = "Velmar 3.41";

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
  if (y < 0 || y > 9999) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, day);
    return buf;
  }
  std::string out(8, '0');
  const int parts[] = {y / 100, y % 100, m, day};
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
    out[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  return out;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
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

// The ADIF bands by their edges in MHz, for a band code the fixed table does not name.
struct BandEdges {
  double low, high;
  std::string_view name;
};
constexpr BandEdges kBandEdges[] = {
    {0.1357, 0.1378, "2190m"},   {0.472, 0.479, "630m"},      {0.501, 0.504, "560m"},
    {1.8, 2.0, "160m"},          {3.5, 4.0, "80m"},           {5.06, 5.45, "60m"},
    {7.0, 7.3, "40m"},           {10.1, 10.15, "30m"},        {14.0, 14.35, "20m"},
    {18.068, 18.168, "17m"},     {21.0, 21.45, "15m"},        {24.890, 24.99, "12m"},
    {28.0, 29.7, "10m"},         {40.0, 45.0, "8m"},          {50.0, 54.0, "6m"},
    {54.000001, 69.9, "5m"},     {70.0, 71.0, "4m"},          {144.0, 148.0, "2m"},
    {222.0, 225.0, "1.25m"},     {420.0, 450.0, "70cm"},      {902.0, 928.0, "33cm"},
    {1240.0, 1300.0, "23cm"},    {2300.0, 2450.0, "13cm"},    {3300.0, 3500.0, "9cm"},
    {5650.0, 5925.0, "6cm"},     {10000.0, 10500.0, "3cm"},   {24000.0, 24250.0, "1.25cm"},
    {47000.0, 47200.0, "6mm"},   {75500.0, 81000.0, "4mm"},   {119980.0, 123000.0, "2.5mm"},
    {134000.0, 149000.0, "2mm"}, {241000.0, 250000.0, "1mm"}, {300000.0, 7500000.0, "submm"},
};

// The FREQ text of a stored frequency: blanks around it removed, and a decimal comma typed in an
// editor (14,025) made the point ADIF reads: readers take a comma for no number.
std::string adifFrequency(std::string_view stored) {
  const std::size_t begin = stored.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return xbase::withDecimalPoint(stored.substr(begin, stored.find_last_not_of(' ') + 1 - begin));
}

// The ADIF band of a FREQ text, "" when it is no number inside a band. Read without the locale,
// which may take a comma for the point.
std::string_view bandOfFrequency(std::string_view freq) {
  double mhz = 0;
  const auto [end, ec] = std::from_chars(freq.data(), freq.data() + freq.size(), mhz);
  if (ec != std::errc() || end != freq.data() + freq.size()) return {};
  for (const BandEdges& b : kBandEdges)
    if (mhz >= b.low && mhz <= b.high) return b.name;
  return {};
}

// The BAND of a record: the name of its band code, else the band its frequency lies in, else ""
// (no tag: a band "0" makes readers refuse the QSO, where FREQ alone lets them find the band).
std::string_view recordBand(int code, std::string_view freq) {
  const std::string_view name = adifBandName(code);
  return name != "0" ? name : bandOfFrequency(freq);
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
    // A record struck off in an editor stays in the file until a pack can have the table.
    area.setDeletedShown(false);
    for (area.goTop(); !area.eof(); area.skip()) {
      const std::string dxcc = area.fieldGet("DXCC").asString();
      if (isBlank(dxcc) || area.fieldGet("FIRST_LAND").asNumber() != 1) continue;
      out.add(dxcc, static_cast<int>(area.fieldGet("ADIF_NBR").asNumber()));
    }
  }
  table::WorkArea la2;
  la2.use(folder + "la2.dbf", "", shared);
  la2.setDeletedShown(false);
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
  auto it = numbers_.find(xbase::trimRight(dxcc));
  return it == numbers_.end() ? 0 : it->second;
}

namespace {

// `s` without its trailing blanks, eight bytes at a time: the builder trims some sixty mostly
// blank fields of every record.
inline std::string_view trimBlanks(std::string_view s) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t end = s.size();
  for (; end >= 8; end -= 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + end - 8, 8);
    if (word != kBlanks) break;
  }
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

// Appends to a string by index, making room once per tag rather than checking it per byte.
class Sink {
 public:
  explicit Sink(std::string& s) : s_(s), used_(s.size()) {}
  ~Sink() { s_.resize(used_); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  std::size_t size() const { return used_; }
  // Makes room for `n` more bytes; each put below uses room made before.
  void room(std::size_t n) {
    if (s_.size() - used_ < n) s_.resize(used_ + std::max<std::size_t>(n, 2048));
  }
  void put(char c) { s_[used_++] = c; }
  void put(std::string_view v) {
    std::memcpy(s_.data() + used_, v.data(), v.size());
    used_ += v.size();
  }
  void putCount(std::size_t n) {
    char digits[24];
    char* p = digits + sizeof digits;
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    put(std::string_view(p, static_cast<std::size_t>(digits + sizeof digits - p)));
  }

 private:
  std::string& s_;
  std::size_t used_;
};

// The log fields the builder reads, by number.
enum Field {
  kPrefix,
  kCallsign,
  kSuffix,
  kDatum,
  kAzeit,
  kEzeit,
  kMode,
  kFreq,
  kErpt,
  kGrpt,
  kDok,
  kDistrict,
  kOpName,
  kOrt,
  kLocator,
  kDig,
  kBem,
  kGqsl,
  kEqsl,
  kBand,
  kDxcc,
  kCn,
  kZone,
  kItu,
  kWae,
  kWpx,
  kIota,
  kSpez,
  kPwr,
  kRig,
  kTx,
  kAnt,
  kQslMgr,
  kPoints,
  kSatMode,
  kSatName,
  kQthRef,
  kQslType,
  kQslrDate,
  kLotwState,
  kQsoNbr,
  kUsState,
  kUsCounty,
  kAward1,
  kFieldCount = kAward1 + 15
};

constexpr std::string_view kFieldNames[kFieldCount] = {
    "PREFIX",  "CALLSIGN", "SUFFIX",   "DATUM",    "AZEIT",   "EZEIT",   "MODE",     "FREQ",
    "ERPT",    "GRPT",     "DOK",      "DISTRICT", "OP_NAME", "ORT",     "LOCATOR",  "DIG",
    "BEM",     "GQSL",     "EQSL",     "BAND",     "DXCC",    "CN",      "ZONE",     "ITU",
    "WAE",     "WPX",      "IOTA",     "SPEZ",     "PWR",     "RIG",     "TX",       "ANT",
    "QSLMGR",  "POINTS",   "SATMODE",  "SATNAME",  "QTHREF",  "QSLTYPE", "QSLRDATE", "LOTW_STATE",
    "QSONBR",  "USSTATE",  "USCOUNTY", "AWARD1",   "AWARD2",  "AWARD3",  "AWARD4",   "AWARD5",
    "AWARD6",  "AWARD7",   "AWARD8",   "AWARD9",   "AWARD10", "AWARD11", "AWARD12",  "AWARD13",
    "AWARD14", "AWARD15"};

}  // namespace

// Text in UTF-8 from the fields' values: the current record's, or a kept record's.
class AdifRecordWriter::ValueFields {
 public:
  static constexpr bool kUtf8 = true;
  explicit ValueFields(const AdifRecordWriter& w) : w_(w) {}
  std::string text(int field) { return w_.value(kFieldNames[field]).asString(); }
  double number(int field) { return w_.value(kFieldNames[field]).asNumber(); }
  xbase::Date date(int field) { return w_.value(kFieldNames[field]).asDate(); }
  ModeFacts mode() { return w_.modeFacts(text(kMode)); }
  int entity(std::string_view dxcc) { return w_.entities_.number(dxcc); }
  static std::string left(std::string_view s, int n) { return xbase::LEFT(s, n); }
  static std::string right(std::string_view s, int n) { return xbase::RIGHT(s, n); }
  static std::size_t length(std::string_view s) { return xbase::charCount(s); }

 private:
  const AdifRecordWriter& w_;
};

// Text in Windows-1252, one byte a character, viewed in a kept record's bytes where the field
// is text, else converted from its value and held until the next record.
class AdifRecordWriter::KeptFields {
 public:
  static constexpr bool kUtf8 = false;
  KeptFields(const AdifRecordWriter& w, const table::RecordBytes& kept)
      : w_(w), kept_(kept), bytes_(kept.bytes()) {}
  std::string_view text(int field) {
    const KeptField& f = w_.keptFields_[field];
    if (f.type == 'C' && f.offset + f.width <= bytes_.size()) [[likely]]
      return bytes_.substr(f.offset, f.width);
    return converted(field);
  }
  double number(int field) {
    // Blanks, then digits: read in place (the log's BAND, POINTS and QSONBR); else the value.
    const KeptField& f = w_.keptFields_[field];
    if (f.type == 'N' && f.offset + f.width <= bytes_.size()) {
      const std::string_view v = bytes_.substr(f.offset, f.width);
      std::size_t i = v.find_first_not_of(' ');
      if (i == std::string_view::npos) return 0;
      std::uint64_t n = 0;
      for (; i < v.size() && v[i] >= '0' && v[i] <= '9' && n < (std::uint64_t{1} << 50); ++i)
        n = n * 10 + static_cast<std::uint64_t>(v[i] - '0');
      if (i == v.size()) return static_cast<double>(n);
    }
    return at(field).asNumber();
  }
  xbase::Date date(int field) { return at(field).asDate(); }
  const ModeFacts& mode() {
    const std::string_view bytes = text(kMode);
    auto it = w_.keptModes_.find(bytes);
    if (it != w_.keptModes_.end()) return it->second;
    ModeFacts facts = w_.modeFacts(xbase::cp1252ToUtf8(bytes));
    facts.mode = xbase::utf8ToCp1252(facts.mode);
    facts.submode = xbase::utf8ToCp1252(facts.submode);
    return w_.keptModes_.emplace(std::string(bytes), std::move(facts)).first->second;
  }
  int entity(std::string_view dxcc) {
    return w_.entities_.number(isAscii(dxcc) ? std::string(dxcc) : xbase::cp1252ToUtf8(dxcc));
  }
  static std::string_view left(std::string_view s, std::size_t n) { return s.substr(0, n); }
  static std::string_view right(std::string_view s, std::size_t n) {
    return s.substr(s.size() > n ? s.size() - n : 0);
  }
  static std::size_t length(std::string_view s) { return s.size(); }

 private:
  // A field that is not text, or lies outside the bytes: its value converted, held until the
  // next record.
  [[gnu::noinline]] std::string_view converted(int field) {
    return held_.emplace_front(xbase::utf8ToCp1252(at(field).asString()));
  }
  // The value of a field; an unknown name raises as the table does.
  xbase::Value at(int field) const {
    const int pos = w_.keptFields_[field].pos;
    return pos ? kept_.fieldGet(pos) : kept_.fieldGet(kFieldNames[field]);
  }

  const AdifRecordWriter& w_;
  const table::RecordBytes& kept_;
  std::string_view bytes_;
  std::forward_list<std::string> held_;  // converted texts, kept in place
};

AdifRecordWriter::AdifRecordWriter(const table::WorkArea& source, const AdifEntities& entities,
                                   const radio::VEL_MODES& modes)
    : source_(source), entities_(entities), modes_(modes) {}

int AdifRecordWriter::position(std::string_view field) const {
  // Every record asks for nearly the same fields in the same sequence: the position the same
  // step found last time is tried first, and used when it still names the field.
  const std::size_t step = next_++;
  if (step < positions_.size()) {
    const table::FieldDescriptor* info = source_.fieldInfo(positions_[step]);
    if (info && info->name == field) return positions_[step];
  }
  const int pos = source_.fieldPos(field);
  if (step < positions_.size())
    positions_[step] = pos;
  else if (step == positions_.size())
    positions_.push_back(pos);
  return pos;
}

xbase::Value AdifRecordWriter::value(std::string_view field) const {
  const int pos = position(field);
  if (pos == 0) return kept_ ? kept_->fieldGet(field) : source_.fieldGet(field);  // raises
  return kept_ ? kept_->fieldGet(pos) : source_.fieldGet(pos);
}

AdifRecordWriter::ModeFacts AdifRecordWriter::modeFacts(std::string_view mode) const {
  radio::AdifModePair pair = radio::adifModePair(xbase::trimRight(mode));
  return {std::move(pair.mode), std::move(pair.submode), modes_.ISCW(mode) || modes_.ISRTTY(mode)};
}

std::string AdifRecordWriter::record(const table::RecordBytes& kept) const {
  kept_ = &kept;
  struct Reset {
    const table::RecordBytes*& kept;
    ~Reset() { kept = nullptr; }
  } reset{kept_};
  return record();
}

std::string AdifRecordWriter::record() const {
  next_ = 0;
  ValueFields fields(*this);
  std::string out;
  build(fields, out);
  return out;
}

void AdifRecordWriter::lookUpKeptFields() const {
  if (!keptFields_.empty()) return;
  keptFields_.resize(kFieldCount);
  for (int f = 0; f < kFieldCount; ++f) {
    KeptField& k = keptFields_[f];
    k.pos = source_.fieldPos(kFieldNames[f]);
    if (const table::FieldDescriptor* info = source_.fieldInfo(k.pos))
      k = {k.pos, info->offset, info->width, info->type};
  }
}

void AdifRecordWriter::appendRecord(const table::RecordBytes& kept, std::string& out) const {
  lookUpKeptFields();
  KeptFields fields(*this, kept);
  build(fields, out);
}

std::string AdifRecordWriter::bandTag() const {
  const std::string_view band = recordBand(static_cast<int>(value("BAND").asNumber()),
                                           adifFrequency(value("FREQ").asString()));
  return band.empty() ? std::string() : tag("BAND", band);
}

std::string AdifRecordWriter::dxccTag() const {
  return tag("DXCC", std::to_string(entities_.number(value("DXCC").asString())));
}

template <class Fields>
void AdifRecordWriter::build(Fields& f, std::string& text) const {
  auto allTrim = [](std::string_view s) {
    s = trimBlanks(s);
    return s.substr(std::min(s.find_first_not_of(' '), s.size()));
  };
  // A prefix or suffix alone is no callsign: such a record is left out like an empty one.
  const auto callText = f.text(kCallsign);
  const std::string_view call = allTrim(callText);
  if (call.empty()) return;
  const auto prefixText = f.text(kPrefix);
  const auto suffixText = f.text(kSuffix);
  const std::string_view prefix = allTrim(prefixText), suffix = allTrim(suffixText);

  Sink out(text);
  auto on = [&](int flag) { return flags_[flag - 1]; };
  auto tag = [&](std::string_view name, std::string_view value) {
    out.room(name.size() + value.size() + 24);
    out.put('<');
    out.put(name);
    out.put(':');
    out.putCount(Fields::length(value));
    out.put('>');
    out.put(value);
    out.put(' ');
  };
  auto fixedTag = [&](std::string_view literal, std::string_view value) {
    out.room(literal.size() + value.size() + 1);
    out.put(literal);
    out.put(value);
    out.put(' ');
  };
  // A tag of a trimmed text field, left out when the text is empty.
  auto variable = [&](int flag, std::string_view name, int field) {
    if (!on(flag)) return;
    const auto value = f.text(field);
    const std::string_view trimmed = trimBlanks(value);
    if (!trimmed.empty()) tag(name, trimmed);
  };
  // Lines other than the first end only when they hold a tag.
  std::size_t lineStart = out.size();
  auto endLine = [&](bool always = false) {
    if (always || out.size() != lineStart) {
      out.room(2);
      out.put("\r\n");
    }
    lineStart = out.size();
  };
  auto time = [&](std::string_view t) {
    std::string hhmm(Fields::left(t, 2));
    hhmm += Fields::right(t, 2);
    return hhmm;
  };

  std::string freq;  // the FREQ text, read once for FREQ and BAND
  bool freqRead = false;
  auto freqText = [&]() -> const std::string& {
    if (!freqRead) {
      const auto stored = f.text(kFreq);
      freq = adifFrequency(stored);
      freqRead = true;
    }
    return freq;
  };
  auto frequency = [&] {
    if (on(5) && !freqText().empty()) tag("FREQ", freqText());
  };

  out.room(prefix.size() + call.size() + suffix.size() + 32);
  out.put("<CALL:");
  out.putCount(Fields::length(prefix) + Fields::length(suffix) + Fields::length(call) +
               !prefix.empty() + !suffix.empty());
  out.put('>');
  if (!prefix.empty()) {
    out.put(prefix);
    out.put('/');
  }
  out.put(call);
  if (!suffix.empty()) {
    out.put('/');
    out.put(suffix);
  }
  out.put(' ');
  if (on(1)) fixedTag("<QSO_DATE:8:D>", ymd(f.date(kDatum)));
  if (on(2)) fixedTag("<TIME_ON:4>", time(f.text(kAzeit)));
  if (on(3)) {
    const auto t = f.text(kEzeit);
    if (Fields::left(t, 2) != "  ") fixedTag("<TIME_OFF:4>", time(t));
  }
  endLine(true);

  if (on(4) || on(6) || on(7)) {
    const auto& mode = f.mode();
    if (on(4)) {
      // A submode in the log's one mode field goes out as ADIF pairs it: FT4 as MFSK with FT4.
      if (!mode.mode.empty()) tag("MODE", mode.mode);
      if (!mode.submode.empty()) tag("SUBMODE", mode.submode);
    }
    frequency();
    auto report = [&](int flag, int field, std::string_view rstName, std::string_view serialName) {
      if (!on(flag)) return;
      const auto value = f.text(field);
      if (trimBlanks(value).empty()) return;  // nothing to split
      const AdifReport r = splitAdifReport(value, mode.three);
      if (r.rst.empty()) return;
      tag(rstName, r.rst);
      if (!r.serial.empty()) tag(serialName, r.serial);
    };
    report(6, kErpt, "RST_RCVD", "SRX");
    report(7, kGrpt, "RST_SENT", "STX");
  } else {
    frequency();
  }
  variable(8, "DOK", kDok);
  endLine();

  variable(10, "NAME", kOpName);
  variable(11, "QTH", kOrt);
  variable(12, "GRIDSQUARE", kLocator);
  endLine();

  variable(20, "CQZ", kZone);
  if (on(13)) {
    const auto dig = f.text(kDig);
    const std::string_view v = allTrim(dig);
    if (!v.empty()) tag("DIG", v);
  }
  variable(26, "TX_PWR", kPwr);
  auto qsl = [&](int flag, int field, std::string_view literal, char (*letter)(std::string_view)) {
    if (!on(flag)) return;
    const auto value = f.text(field);
    const std::string_view v = trimBlanks(value);
    if (v.empty()) return;
    const char c = letter(v);
    fixedTag(literal, std::string_view(&c, 1));
  };
  qsl(15, kGqsl, "<QSL_SENT:1>", sentLetter);
  qsl(16, kEqsl, "<QSL_RCVD:1>", receivedLetter);
  if (on(17)) {
    const std::string_view band = recordBand(static_cast<int>(f.number(kBand)), freqText());
    if (!band.empty()) tag("BAND", band);
  }
  endLine();

  if (on(18)) {
    const auto dxcc = f.text(kDxcc);
    char digits[16];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, f.entity(trimBlanks(dxcc)));
    tag("DXCC", std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  if (on(19)) {
    const auto cn = f.text(kCn);
    if (std::string_view(cn) != "  " && !std::string_view(cn).empty()) fixedTag("<CONT:2>", cn);
  }
  variable(25, "SPECIAL", kSpez);
  variable(27, "RIG", kRig);
  variable(28, "TX", kTx);
  variable(29, "ANT", kAnt);
  variable(22, "WAE", kWae);
  endLine();

  variable(30, "QSL_VIA", kQslMgr);
  variable(9, "DL_DISTRCT", kDistrict);
  variable(23, "PFX", kWpx);
  if (on(24)) {
    const auto value = f.text(kIota);
    const std::string_view iota = trimBlanks(value);
    if (!iota.empty()) {
      std::string v(Fields::left(iota, 2));
      v += '-';
      v += Fields::right(iota, 3);
      // Counted, not the literal 6: a reference cut short (E) would have readers take the next
      // tag's first characters as its rest.
      tag("IOTA", v);
    }
  }
  if (on(31)) {
    const double points = f.number(kPoints);
    if (points > 0) tag("POINTS", numberText(points));
  }
  endLine();

  variable(33, "SAT_NAME", kSatName);
  variable(32, "SAT_MODE", kSatMode);
  variable(34, "HOMEQTH", kQthRef);
  variable(21, "ITUZ", kItu);
  variable(39, "STATE", kUsState);
  endLine();

  variable(40, "CNTY", kUsCounty);
  variable(14, "COMMENT", kBem);
  variable(35, "QSLTYPE", kQslType);
  if (on(36)) {
    const xbase::Date d = f.date(kQslrDate);
    if (!d.empty()) fixedTag("<QSLRDATE:8:D>", ymd(d));
  }
  variable(37, "LOTWSTATE", kLotwState);
  if (on(38)) {
    const double nbr = f.number(kQsoNbr);
    if (nbr > 0) tag("QSONBR", numberText(nbr));
  }
  endLine();

  for (int i = 0; i < 15; ++i) {
    variable(41 + i, kFieldNames[kAward1 + i], kAward1 + i);
    if (i == 4 || i == 9) endLine();
  }
  out.room(7);
  out.put("<EOR>\r\n");
}

}  // namespace qsoimport
