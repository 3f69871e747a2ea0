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
using namespace std::string_view_literals;

namespace {

enum class Store { kText, kCall, kDate, kTime, kBand, kDxcc, kIota, kNumber, kSentQsl, kRcvdQsl };

struct TagRow {
  std::string_view tag;
  std::string_view field;
  Store store;
};

// HOMEQTH and SPECIAL are the tags this program's own export writes.
constexpr TagRow kTags[] = {{"CALL", "CALLSIGN", Store::kCall},
                            {"QSO_DATE", "DATUM", Store::kDate},
                            {"TIME_ON", "AZEIT", Store::kTime},
                            {"TIME_OFF", "EZEIT", Store::kTime},
                            {"MODE", "MODE", Store::kText},
                            {"FREQ", "FREQ", Store::kText},
                            {"RST_RCVD", "ERPT", Store::kText},
                            {"RST_SENT", "GRPT", Store::kText},
                            {"DOK", "DOK", Store::kText},
                            {"DL_DISTRCT", "DISTRICT", Store::kText},
                            {"NAME", "OP_NAME", Store::kText},
                            {"QTH", "ORT", Store::kText},
                            {"GRIDSQUARE", "LOCATOR", Store::kText},
                            {"DIG", "DIG", Store::kText},
                            {"COMMENT", "BEM", Store::kText},
                            {"QSL_SENT", "GQSL", Store::kSentQsl},
                            {"QSL_RCVD", "EQSL", Store::kRcvdQsl},
                            {"BAND", "BAND", Store::kBand},
                            {"DXCC", "DXCC", Store::kDxcc},
                            {"CONT", "CN", Store::kText},
                            {"CQZ", "ZONE", Store::kText},
                            {"ITUZ", "ITU", Store::kText},
                            {"WAE", "WAE", Store::kText},
                            {"PFX", "WPX", Store::kText},
                            {"IOTA", "IOTA", Store::kIota},
                            {"CNTY", "USCOUNTY", Store::kText},
                            {"STATE", "USSTATE", Store::kText},
                            {"TX_PWR", "PWR", Store::kText},
                            {"RIG", "RIG", Store::kText},
                            {"TX", "TX", Store::kText},
                            {"ANT", "ANT", Store::kText},
                            {"QSL_VIA", "QSLMGR", Store::kText},
                            {"POINTS", "POINTS", Store::kNumber},
                            {"SAT_MODE", "SATMODE", Store::kText},
                            {"SAT_NAME", "SATNAME", Store::kText},
                            {"HOME_QTH", "QTHREF", Store::kText},
                            {"HOMEQTH", "QTHREF", Store::kText},
                            {"SPECIAL", "SPEZ", Store::kText},
                            {"QSLTYPE", "QSLTYPE", Store::kText},
                            {"LOTWSTATE", "LOTW_STATE", Store::kText},
                            {"QSLRDATE", "QSLRDATE", Store::kDate},
                            {"AWARD1", "AWARD1", Store::kText},
                            {"AWARD2", "AWARD2", Store::kText},
                            {"AWARD3", "AWARD3", Store::kText},
                            {"AWARD4", "AWARD4", Store::kText},
                            {"AWARD5", "AWARD5", Store::kText},
                            {"AWARD6", "AWARD6", Store::kText},
                            {"AWARD7", "AWARD7", Store::kText},
                            {"AWARD8", "AWARD8", Store::kText},
                            {"AWARD9", "AWARD9", Store::kText},
                            {"AWARD10", "AWARD10", Store::kText},
                            {"AWARD11", "AWARD11", Store::kText},
                            {"AWARD12", "AWARD12", Store::kText},
                            {"AWARD13", "AWARD13", Store::kText},
                            {"AWARD14", "AWARD14", Store::kText},
                            {"AWARD15", "AWARD15", Store::kText}};

// Every tag of every record is looked up: in a table of twice the rows, by a hash of a few
// multiplications, not along the rows.
constexpr std::size_t kTagSlots = 128;
static_assert(std::size(kTags) * 2 <= kTagSlots);

std::size_t tagHash(std::string_view tag) {
  std::size_t h = tag.size();
  for (char c : tag) h = h * 31 + static_cast<unsigned char>(c);
  return h;
}

const TagRow* tagRow(std::string_view tag) {
  static const auto slots = [] {
    std::array<const TagRow*, kTagSlots> table{};
    for (const TagRow& r : kTags) {
      std::size_t at = tagHash(r.tag) % kTagSlots;
      while (table[at]) at = (at + 1) % kTagSlots;
      table[at] = &r;
    }
    return table;
  }();
  for (std::size_t at = tagHash(tag) % kTagSlots; slots[at]; at = (at + 1) % kTagSlots)
    if (slots[at]->tag == tag) return slots[at];
  return nullptr;
}

// Tags the run itself reads: the serials joined to the reports, the submode taken as the mode.
bool readByTheRun(std::string_view tag) {
  return tag == "SRX"sv || tag == "STX"sv || tag == "SUBMODE"sv;
}

// The seconds of an ADIF time that the log's "HH:MM" cannot hold; "" when there are none.
bool hasSeconds(std::string_view time) {
  return time.size() > 4 && time.substr(4, 2) != "00" && time.substr(4, 2) != "0";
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
  table::WorkArea* out = output();
  if (!out) return;
  const TagRow* row = tagRow(tag);
  if (!row) {
    if (!readByTheRun(tag)) losses_.add(ImportLosses::kDropped, tag, value);
    return;
  }
  const auto put = [&](std::string_view field, const Value& v) { putValue(field, v, tag); };
  switch (row->store) {
    case Store::kText:
      putText(row->field, value, tag);
      break;
    case Store::kCall: {
      SEPARATE_CALL(xbase::UPPER(value));
      // A callsign counts once, by its whole text, however many of its parts are cut.
      bool cut = false;
      for (const auto& [field, part] :
           {std::pair{"PREFIX", &parts_.prefix}, std::pair{"CALLSIGN", &parts_.call},
            std::pair{"SUFFIX", &parts_.suffix}}) {
        const int pos = outFields_(*out, field);
        cut = cut || tooLong(out->fieldInfo(pos), *part);
        outFields_.put(*out, field, Value(*part));
      }
      if (cut) losses_.add(ImportLosses::kCut, tag, value);
      break;
    }
    case Store::kDate:
      put(row->field, Value(xbase::STOD(value)));
      break;
    case Store::kTime:
      if (hasSeconds(value)) losses_.add(ImportLosses::kCut, tag, value);
      put(row->field, Value(value.substr(0, 2) + ":" +
                            value.substr(std::min<std::size_t>(2, value.size()), 2)));
      break;
    case Store::kBand: {
      const int band = radio::velBands().GETADIFBAND(value);
      if (band == 0 && !xbase::ALLTRIM(value).empty())
        losses_.add(ImportLosses::kDropped, tag, value);
      put(row->field, Value(double(band)));
      break;
    }
    case Store::kNumber:
      put(row->field, Value(xbase::VAL(value)));
      break;
    case Store::kIota: {
      std::string iota = value;
      std::erase(iota, '-');
      put(row->field, Value(iota));
      break;
    }
    case Store::kSentQsl:
      put(row->field, Value(GETQSOGQSL(value)));
      break;
    case Store::kRcvdQsl:
      put(row->field, Value(GETQSOEQSL(value)));
      break;
    case Store::kDxcc: {
      // Entity 0 means "none" in ADIF and never stands for a country.
      const double number = xbase::VAL(value);
      if (entities_ && number > 0 && entities_->seek(Value(number))) {
        const auto get = [&](const char* f) { return entityFields_.get(*entities_, f).asString(); };
        put("DXCC", Value(get("DXCC")));
        entity_ = {get("ITU"), get("WAE"), get("CN"), get("ZN")};
      } else {
        if (number > 0) losses_.add(ImportLosses::kDropped, tag, value);
        entity_ = {};
      }
      break;
    }
  }
}

void QSOIMPORT::runAdif() {
  if (!CREATEADIFDB() || !openOutput()) return;
  std::string bytes;
  const bool read = readAll(inputFile_, bytes);
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  const bool joinReceived = qsl && qsl->GETRECQSLCONTESTMODE();
  const bool joinSent = qsl && qsl->GETSENTQSLCONTESTMODE();
  table::WorkArea& out = *output_;
  const auto join = [&](const char* report, const std::string& serial) {
    outPut(report, Value(xbase::TRIM(outGet(report).asString()) + serial));
  };
  int written = 0, counter = 1;
  readAdifRecords(bytes, [&](const std::vector<AdifTag>& tags) {
    out.append();
    entity_ = {};
    std::string received, sent, submode;
    // From the last tag to the first, so that the first of two tags of one name wins.
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
      const std::string_view name = tag->name;
      if (name == "SRX"sv) received = tag->value;
      if (name == "STX"sv) sent = tag->value;
      if (name == "SUBMODE"sv) submode = xbase::ALLTRIM(tag->value);
    }
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
      // The mode of a QSO with a submode is written below, from both.
      if (submode.empty() || std::string_view(tag->name) != "MODE"sv)
        CONVADIF2DBF(tag->name, tag->value);
    }
    if (!received.empty()) {
      if (joinReceived)
        join("ERPT", received);
      else
        losses_.add(ImportLosses::kDropped, "SRX", received);
    }
    if (!sent.empty()) {
      if (joinSent)
        join("GRPT", sent);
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
      if (tooLong(out.fieldInfo(outFields_(out, "MODE")), logMode)) {
        losses_.add(ImportLosses::kCut, "SUBMODE", submode);
        putValue("MODE", Value(modeText), "MODE");
      } else {
        outPut("MODE", Value(logMode));
      }
    }
    if (outBlank("DXCC")) CALL_CHECK();
    constexpr std::string_view kEntityFields[] = {"ITU", "WAE", "CN", "ZONE"};
    for (std::size_t i = 0; i < entity_.size(); ++i)
      if (outBlank(kEntityFields[i])) outPut(kEntityFields[i], Value(entity_[i]));
    CHECKEMPTYFIELDS();
    ++written;
    UPDATEQSONR(std::to_string(++counter));
    if (cancelled_) return false;
    parts_ = {};
    return true;
  });
  UPDATEQSONR("");
  closeRunTables();
  if (!cancelled_) reportComplete(written, 0, read);
}

}  // namespace qsoimport
