#include "data/log_record.h"

#include <algorithm>
#include <array>

namespace data {
namespace {

using table::FieldRow;

constexpr std::array<FieldRow, kLogFieldCount> kLogRecord{{
    {"PREFIX", 'C', 8, 0, "!!!!!!!!"},
    {"CALLSIGN", 'C', 10, 0, "!!!!!!!!!!"},
    {"SUFFIX", 'C', 6, 0, "!!!!!!"},
    {"DATUM", 'D', 8, 0},
    {"AZEIT", 'C', 5, 0, "99:99"},
    {"EZEIT", 'C', 5, 0, "99:99"},
    {"MODE", 'C', 8, 0, "!!!!!!!!"},
    {"FREQ", 'C', 16, 0, "!!!!!!!!!!!!!!!!"},
    {"ERPT", 'C', 7, 0, "!!!!!!!"},
    {"GRPT", 'C', 7, 0, "!!!!!!!"},
    {"DOK", 'C', 12, 0, "!!!!!!!!!!!!"},
    {"OP_NAME", 'C', 15, 0, "!XXXXXXXXXXXXXX"},
    {"ORT", 'C', 25, 0, "!XXXXXXXXXXXXXXXXXXXXXXXX"},
    {"LOCATOR", 'C', 6, 0, "!!!!!!"},
    {"ZONE", 'C', 2, 0, "99"},
    {"DIG", 'C', 6, 0, "!!!!!!"},
    {"BEM", 'C', 50, 0},
    {"PWR", 'C', 4, 0, "9999"},
    {"GQSL", 'C', 1, 0, "!"},
    {"EQSL", 'C', 1, 0, "!"},
    {"BAND", 'N', 3, 0, "999"},
    {"DXCC", 'C', 5, 0, "!!!!!"},
    {"CN", 'C', 2, 0, "!!"},
    {"SPEZ", 'C', 30, 0},
    {"SQSL", 'C', 1, 0, "!"},
    {"RIG", 'C', 4, 0, "!!!!"},
    {"WAE", 'C', 5, 0, "!!!!!"},
    {"QSLMGR", 'C', 8, 0, "!!!!!!!!"},
    {"DISTRICT", 'C', 3, 0, "!!!"},
    {"WPX", 'C', 5, 0, "!!!!!"},
    {"IOTA", 'C', 5, 0, "!!!!!"},
    {"POINTS", 'N', 6, 0, "999999"},
    {"SATMODE", 'C', 2, 0, "!!"},
    {"SATNAME", 'C', 10, 0, "!!!!!!!!!!"},
    {"QTHREF", 'C', 2, 0, "99"},
    {"ITU", 'C', 2, 0, "99"},
    {"QSLTYPE", 'C', 1, 0, "!"},
    {"QSONBR", 'N', 8, 0, "99999999"},
    {"LOTW_STATE", 'C', 1, 0, "!"},
    {"QSLRDATE", 'D', 8, 0},
    {"USSTATE", 'C', 2, 0, "!!"},
    {"USCOUNTY", 'C', 22, 0, "!XXXXXXXXXXXXXXXXXXXXX"},
    {"TX", 'C', 4, 0, "!!!!"},
    {"ANT", 'C', 4, 0, "!!!!"},
    {"AWARD1", 'C', 10, 0},
    {"AWARD2", 'C', 10, 0},
    {"AWARD3", 'C', 10, 0},
    {"AWARD4", 'C', 10, 0},
    {"AWARD5", 'C', 10, 0},
    {"AWARD6", 'C', 10, 0},
    {"AWARD7", 'C', 10, 0},
    {"AWARD8", 'C', 10, 0},
    {"AWARD9", 'C', 10, 0},
    {"AWARD10", 'C', 10, 0},
    {"AWARD11", 'C', 10, 0},
    {"AWARD12", 'C', 10, 0},
    {"AWARD13", 'C', 10, 0},
    {"AWARD14", 'C', 10, 0},
    {"AWARD15", 'C', 10, 0},
}};

}  // namespace

std::span<const table::FieldRow> logRecordFields() {
  return kLogRecord;
}

void logRecordWith(std::span<const LogFieldChange> changes, std::span<table::FieldRow> out) {
  std::copy(kLogRecord.begin(), kLogRecord.end(), out.begin());
  for (const LogFieldChange& change : changes) {
    auto row = std::find_if(out.begin(), out.end(),
                            [&](const FieldRow& f) { return f.name == change.name; });
    if (row == out.end()) continue;
    row->picture = change.picture;
    if (!change.caption.empty()) row->caption = change.caption;
  }
}

}  // namespace data
