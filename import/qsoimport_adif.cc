// The ADIF input of the import window: the entity table, the storing of one tag and the run.
#include <algorithm>
#include <array>
#include <string_view>

#include "exchange/adif_reader.h"
#include "import/adif_entity_table.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportqslconv.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/adif_modes.h"
#include "radio/bands.h"

namespace qsoimport {

using xbase::Value;

// How a tag is stored; the last five are read by the run itself (the serials joined to the
// reports, the submode taken as the mode, LoTW's two flags taken as the log's LoTW state).
enum class Store {
  kText,
  kCall,
  kDate,
  kTime,
  kZone,
  kCapitals,
  kFreq,
  kBand,
  kDxcc,
  kIota,
  kNumber,
  kSentQsl,
  kRcvdQsl,
  kQslRoute,
  kReceivedSerial,
  kSentSerial,
  kSubmode,
  kLotwReceived,
  kLotwSent
};

struct AdifTagRow {
  std::string_view tag;
  LogField field;
  Store store;
};

namespace {

using TagRow = AdifTagRow;

// HOMEQTH and SPECIAL are the tags this program's own export writes.
constexpr TagRow kTags[] = {{"CALL", LogField::kCallsign, Store::kCall},
                            {"QSO_DATE", LogField::kDatum, Store::kDate},
                            {"TIME_ON", LogField::kAzeit, Store::kTime},
                            {"TIME_OFF", LogField::kEzeit, Store::kTime},
                            {"MODE", LogField::kMode, Store::kCapitals},
                            {"FREQ", LogField::kFreq, Store::kFreq},
                            {"RST_RCVD", LogField::kErpt, Store::kText},
                            {"RST_SENT", LogField::kGrpt, Store::kText},
                            {"DOK", LogField::kDok, Store::kCapitals},
                            {"DARC_DOK", LogField::kDok, Store::kCapitals},  // ADIF's own name
                            {"DL_DISTRCT", LogField::kDistrict, Store::kText},
                            {"NAME", LogField::kOpName, Store::kText},
                            {"QTH", LogField::kOrt, Store::kText},
                            {"GRIDSQUARE", LogField::kLocator, Store::kCapitals},
                            {"DIG", LogField::kDig, Store::kText},
                            {"COMMENT", LogField::kBem, Store::kText},
                            {"QSL_SENT", LogField::kGqsl, Store::kSentQsl},
                            {"QSL_RCVD", LogField::kEqsl, Store::kRcvdQsl},
                            {"BAND", LogField::kBand, Store::kBand},
                            {"DXCC", LogField::kDxcc, Store::kDxcc},
                            {"CONT", LogField::kCn, Store::kCapitals},
                            {"CQZ", LogField::kZone, Store::kZone},
                            {"ITUZ", LogField::kItu, Store::kZone},
                            {"WAE", LogField::kWae, Store::kText},
                            {"PFX", LogField::kWpx, Store::kText},
                            {"IOTA", LogField::kIota, Store::kIota},
                            {"CNTY", LogField::kUsCounty, Store::kText},
                            {"STATE", LogField::kUsState, Store::kText},
                            {"TX_PWR", LogField::kPwr, Store::kText},
                            {"RIG", LogField::kRig, Store::kText},
                            {"TX", LogField::kTx, Store::kText},
                            {"ANT", LogField::kAnt, Store::kText},
                            {"QSL_VIA", LogField::kQslMgr, Store::kText},
                            {"POINTS", LogField::kPoints, Store::kNumber},
                            {"SAT_MODE", LogField::kSatMode, Store::kText},
                            {"SAT_NAME", LogField::kSatName, Store::kText},
                            {"HOME_QTH", LogField::kQthRef, Store::kText},
                            {"HOMEQTH", LogField::kQthRef, Store::kText},
                            {"SPECIAL", LogField::kSpez, Store::kText},
                            {"QSLTYPE", LogField::kQslType, Store::kText},
                            {"QSL_SENT_VIA", LogField::kQslType, Store::kQslRoute},
                            {"LOTWSTATE", LogField::kLotwState, Store::kText},
                            {"QSLRDATE", LogField::kQslRDate, Store::kDate},
                            {"AWARD1", awardField(1), Store::kText},
                            {"AWARD2", awardField(2), Store::kText},
                            {"AWARD3", awardField(3), Store::kText},
                            {"AWARD4", awardField(4), Store::kText},
                            {"AWARD5", awardField(5), Store::kText},
                            {"AWARD6", awardField(6), Store::kText},
                            {"AWARD7", awardField(7), Store::kText},
                            {"AWARD8", awardField(8), Store::kText},
                            {"AWARD9", awardField(9), Store::kText},
                            {"AWARD10", awardField(10), Store::kText},
                            {"AWARD11", awardField(11), Store::kText},
                            {"AWARD12", awardField(12), Store::kText},
                            {"AWARD13", awardField(13), Store::kText},
                            {"AWARD14", awardField(14), Store::kText},
                            {"AWARD15", awardField(15), Store::kText},
                            {"SRX", LogField::kErpt, Store::kReceivedSerial},
                            {"STX", LogField::kGrpt, Store::kSentSerial},
                            {"SUBMODE", LogField::kMode, Store::kSubmode},
                            {"LOTW_QSL_RCVD", LogField::kLotwState, Store::kLotwReceived},
                            {"LOTW_QSL_SENT", LogField::kLotwState, Store::kLotwSent}};

// Every tag of every record is looked up: in a table of twice the rows, by a key of its length
// and three of its characters (no loop over the name), which mostly tells the row before the
// names are compared.
constexpr std::size_t kTagSlots = 128;
static_assert(std::size(kTags) * 2 <= kTagSlots);

std::uint32_t tagKey(std::string_view tag) {
  if (tag.empty()) return 0;
  const auto at = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(tag[i])); };
  return std::uint32_t(tag.size()) | at(0) << 8 | at(tag.size() / 2) << 16 |
         at(tag.size() - 1) << 24;
}

std::size_t slotOf(std::uint32_t key) {
  return std::size_t((key * 0x9E3779B1u) >> 25);  // the top 7 bits: 128 slots
}

const TagRow* tagRow(std::string_view tag) {
  struct Slot {
    std::uint32_t key = 0;
    const TagRow* row = nullptr;
  };
  static const auto slots = [] {
    std::array<Slot, kTagSlots> table{};
    for (const TagRow& r : kTags) {
      const std::uint32_t key = tagKey(r.tag);
      std::size_t at = slotOf(key);
      while (table[at].row) at = (at + 1) % kTagSlots;
      table[at] = {key, &r};
    }
    return table;
  }();
  const std::uint32_t key = tagKey(tag);
  for (std::size_t at = slotOf(key); slots[at].row; at = (at + 1) % kTagSlots)
    if (slots[at].key == key && slots[at].row->tag == tag) return slots[at].row;
  return nullptr;
}

// The digits of an ADIF time, HHMM or HHMMSS (colons, which some programs write, left out);
// empty when the value is no time of the day.
std::string timeDigits(std::string_view value) {
  std::string digits;
  for (char c : xbase::ALLTRIM(value))
    if (c != ':') digits += c;
  if ((digits.size() != 4 && digits.size() != 6) ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return {};
  const auto two = [&](std::size_t at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
  if (two(0) > 23 || two(2) > 59 || (digits.size() == 6 && two(4) > 59)) return {};
  return digits;
}

}  // namespace

bool QSOIMPORT::CREATEADIFDB() {
  if (entities_) entities_->close();
  entities_.reset();
  auto area = std::make_shared<table::WorkArea>();
  xbase::Error error;
  if (!buildAdifEntityTable(os::programFolder(), *area, &error)) {
    gui::messageBox(this, "Cannot build the ADIF entity table " + error.fileName, "Error",
                    gui::MB_OK | gui::MB_ICONHAND);
    return false;
  }
  entities_ = area;
  entityFields_.reset(area.get());
  return true;
}

void QSOIMPORT::CONVADIF2DBF(const std::string& tag, const std::string& value) {
  storeAdifTag(tagRow(tag), tag, value);
}

void QSOIMPORT::storeAdifTag(const AdifTagRow* row, const std::string& tag,
                             const std::string& value) {
  table::WorkArea* out = output();
  if (!out) return;
  if (!row) {
    losses_.add(ImportLosses::kDropped, tag, value);
    return;
  }
  const auto put = [&](LogField field, const Value& v) { putValue(field, v, tag); };
  switch (row->store) {
    case Store::kText:
      putText(row->field, value, tag);
      break;
    case Store::kCall: {
      SEPARATE_CALL(xbase::UPPER(value));
      // A callsign counts once, by its whole text, however many of its parts are cut.
      bool cut = false;
      for (const auto& [field, part] : {std::pair{LogField::kPrefix, &parts_.prefix},
                                        std::pair{LogField::kCallsign, &parts_.call},
                                        std::pair{LogField::kSuffix, &parts_.suffix}}) {
        const FieldPositions::Slot at = outFields_.slot(*out, field);
        cut = cut || tooLong(at.info, *part);
        if (!FieldPositions::putPlainText(*out, at, *part))
          outFields_.put(*out, field, Value(*part));
      }
      if (cut) losses_.add(ImportLosses::kCut, tag, value);
      break;
    }
    case Store::kDate: {
      const xbase::Date date = xbase::STOD(value);
      if (date.empty() && !xbase::ALLTRIM(value).empty())
        losses_.add(ImportLosses::kUnreadable, tag, value);
      put(row->field, Value(date));
      break;
    }
    case Store::kTime: {
      const std::string digits = timeDigits(value);
      if (digits.empty()) {
        if (!xbase::ALLTRIM(value).empty()) losses_.add(ImportLosses::kUnreadable, tag, value);
        break;
      }
      // The log's "HH:MM" holds no seconds.
      if (digits.size() == 6 && digits.substr(4) != "00")
        losses_.add(ImportLosses::kCut, tag, value);
      putText(row->field, digits.substr(0, 2) + ":" + digits.substr(2, 2), tag);
      break;
    }
    case Store::kZone: {
      // The log's zones and the award tables have two digits: CQ zone 5 is "05".
      const std::string zone = xbase::ALLTRIM(value);
      const bool oneDigit = zone.size() == 1 && zone[0] >= '0' && zone[0] <= '9';
      putText(row->field, oneDigit ? "0" + zone : value, tag);
      break;
    }
    case Store::kFreq: {
      // A decimal comma (3,573), as some programs write a frequency, is the log's point: the
      // band is found from the number.
      std::string freq = value;
      if (freq.find('.') == std::string::npos) std::replace(freq.begin(), freq.end(), ',', '.');
      putText(row->field, freq, tag);
      break;
    }
    case Store::kCapitals:
      // The awards compare modes, continents, DOKs and squares as the log holds them, in
      // capitals: a square written "JO31ab" or "jo31ab", as other programs write it, is JO31AB,
      // and a mode "ssb" is SSB, as it is with a submode.
      putText(row->field, xbase::UPPER(value), tag);
      break;
    case Store::kBand: {
      const int band = adifBand(value);
      if (band == 0 && !xbase::ALLTRIM(value).empty())
        losses_.add(ImportLosses::kUnreadable, tag, value);
      put(row->field, Value(double(band)));
      break;
    }
    case Store::kNumber:
      put(row->field, Value(xbase::VAL(value)));
      break;
    case Store::kIota: {
      // The IOTA award lists its references in capitals.
      std::string iota = xbase::UPPER(value);
      std::erase(iota, '-');
      putText(row->field, iota, tag);
      break;
    }
    case Store::kSentQsl:
    case Store::kRcvdQsl: {
      const auto letter = [&](const std::string& v) {
        return row->store == Store::kSentQsl ? GETQSOGQSL(v) : GETQSOEQSL(v);
      };
      // ADIF writes its states in either case; the page's letters are tried as they stand first.
      std::string state = letter(value);
      if (state.empty()) state = letter(xbase::UPPER(value));
      // ADIF's older "V" (verified) is its Y, a card received; a card "Q"ueued for sending is
      // one to send, as its R is: they take the page's meaning of Y and R.
      if (state.empty()) {
        const std::string adif = xbase::UPPER(xbase::ALLTRIM(value));
        if (row->store == Store::kRcvdQsl && adif == "V") state = letter("Y");
        if (row->store == Store::kSentQsl && adif == "Q") state = letter("R");
      }
      if (state.empty() && !xbase::ALLTRIM(value).empty())
        losses_.add(ImportLosses::kUnreadable, tag, value);
      putText(row->field, state, tag);
      break;
    }
    case Store::kQslRoute: {
      // The route of the card sent: the log's D (direct) and E (electronic) are ADIF's; the
      // bureau is the log's blank.
      const std::string route = xbase::UPPER(xbase::ALLTRIM(value));
      if (route == "D" || route == "E")
        putText(row->field, route, tag);
      else if (route != "B")
        losses_.add(ImportLosses::kUnreadable, tag, value);
      break;
    }
    case Store::kReceivedSerial:
    case Store::kSentSerial:
    case Store::kSubmode:
    case Store::kLotwReceived:
    case Store::kLotwSent:
      break;
    case Store::kDxcc: {
      // Entity 0 means "none" in ADIF and never stands for a country.
      const double number = xbase::VAL(value);
      if (entities_ && number > 0 && entities_->seek(Value(number))) {
        const auto get = [&](const char* f) { return entityFields_.get(*entities_, f).asString(); };
        put(LogField::kDxcc, Value(get("DXCC")));
        entity_ = {get("ITU"), get("WAE"), get("CN"), get("ZN")};
      } else {
        if (number > 0) losses_.add(ImportLosses::kDropped, tag, value);
        entity_ = {};
      }
      break;
    }
  }
}

int QSOIMPORT::adifBand(std::string_view value) const {
  // A log holds a few bands; their texts repeat from record to record of a run.
  if (!keepPageSettings_) return radio::velBands().GETADIFBAND(value);
  for (const auto& [text, band] : bandsSeen_)
    if (text == value) return band;
  const int band = radio::velBands().GETADIFBAND(value);
  if (bandsSeen_.size() < 64) bandsSeen_.emplace_back(value, band);
  return band;
}

void QSOIMPORT::runAdif() {
  if (!CREATEADIFDB() || !openOutput()) return;
  std::string bytes;
  const bool read = readAll(inputFile_, bytes);
  utf16ToUtf8(bytes);
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  const bool joinReceived = qsl && qsl->GETRECQSLCONTESTMODE();
  const bool joinSent = qsl && qsl->GETSENTQSLCONTESTMODE();
  table::WorkArea& out = *output_;
  const auto join = [&](LogField report, const std::string& serial, const char* tag) {
    putValue(report, Value(xbase::TRIM(outGet(report).asString()) + serial), tag);
  };
  int written = 0, counter = 1;
  std::vector<const TagRow*> rows;  // of the record's tags, each looked up once
  readAdifRecordsAhead(bytes, [&](const std::vector<AdifTag>& tags) {
    out.append();
    entity_ = {};
    rows.resize(tags.size());
    std::string received, sent, submode, lotwReceived, lotwSent;
    // From the last tag to the first, so that the first of two tags of one name wins.
    for (std::size_t i = tags.size(); i-- > 0;) {
      const TagRow* row = rows[i] = tagRow(tags[i].name);
      if (!row) continue;
      if (row->store == Store::kReceivedSerial) received = tags[i].value;
      if (row->store == Store::kSentSerial) sent = tags[i].value;
      if (row->store == Store::kSubmode) submode = xbase::ALLTRIM(tags[i].value);
      if (row->store == Store::kLotwReceived)
        lotwReceived = xbase::UPPER(xbase::ALLTRIM(tags[i].value));
      if (row->store == Store::kLotwSent) lotwSent = xbase::UPPER(xbase::ALLTRIM(tags[i].value));
    }
    for (std::size_t i = tags.size(); i-- > 0;) {
      // The mode of a QSO with a submode is written below, from both.
      if (submode.empty() || !rows[i] || rows[i]->field != LogField::kMode ||
          rows[i]->store == Store::kSubmode)
        storeAdifTag(rows[i], tags[i].name, tags[i].value);
    }
    if (!received.empty()) {
      if (joinReceived)
        join(LogField::kErpt, received, "SRX");
      else
        losses_.add(ImportLosses::kDropped, "SRX", received);
    }
    if (!sent.empty()) {
      if (joinSent)
        join(LogField::kGrpt, sent, "STX");
      else
        losses_.add(ImportLosses::kDropped, "STX", sent);
    }
    // The log has one mode field: a QSO of a submode (MFSK with FT4) keeps the submode, or its
    // mode when the submode does not fit.
    if (!submode.empty()) {
      const auto mode =
          std::find_if(tags.begin(), tags.end(), [](const AdifTag& t) { return t.name == "MODE"; });
      const std::string modeText = mode == tags.end() ? std::string() : mode->value;
      const std::string logMode = radio::logModeOf(modeText, submode);
      if (tooLong(outFields_.slot(out, LogField::kMode).info, logMode)) {
        losses_.add(ImportLosses::kCut, "SUBMODE", submode);
        putValue(LogField::kMode, Value(xbase::UPPER(modeText)), "MODE");
      } else {
        outPut(LogField::kMode, Value(logMode));
      }
    }
    // Other programs keep LoTW's answer in two flags, the log in one state: C confirmed (Y, or
    // the older V), U uploaded. The log's own LOTWSTATE, when the record has it, is kept; a flag
    // that gives no state (requested, queued) and is no "no" is named.
    const bool confirmed = lotwReceived == "Y" || lotwReceived == "V", uploaded = lotwSent == "Y";
    if (confirmed || uploaded) {
      if (outBlank(LogField::kLotwState))
        outPut(LogField::kLotwState, Value(std::string(confirmed ? "C" : "U")));
    } else {
      if (!lotwReceived.empty() && lotwReceived != "N")
        losses_.add(ImportLosses::kDropped, "LOTW_QSL_RCVD", lotwReceived);
      if (!lotwSent.empty() && lotwSent != "N")
        losses_.add(ImportLosses::kDropped, "LOTW_QSL_SENT", lotwSent);
    }
    if (outBlank(LogField::kDxcc)) CALL_CHECK();
    constexpr LogField kEntityFields[] = {LogField::kItu, LogField::kWae, LogField::kCn,
                                          LogField::kZone};
    for (std::size_t i = 0; i < entity_.size(); ++i) {
      // Nothing into a blank text field leaves it as it is.
      const table::FieldDescriptor* f = outFields_.slot(out, kEntityFields[i]).info;
      if (entity_[i].empty() && f && f->type == 'C') continue;
      if (outBlank(kEntityFields[i])) outPut(kEntityFields[i], Value(entity_[i]));
    }
    CHECKEMPTYFIELDS();
    ++written;
    UPDATEQSONR(std::to_string(++counter));
    if (cancelled_) return false;
    parts_ = {};
    return true;
  });
  UPDATEQSONR("");
  closeRunTables();
  if (cancelled_) return;
  std::string_view note;
  if (adifEndsInsideRecord(bytes))
    note =
        "The input file ends inside a QSO (no <EOR> after its last fields); that QSO was not "
        "imported.";
  else if (written == 0)
    note = "The input file holds no ADIF record (no <EOR>): is it an ADIF file?";
  reportComplete(written, 0, read, note);
}

}  // namespace qsoimport
