/*
 * Holds the switches that say which fields count for the repeat test, and makes that test. One
 * table in criterion order serves the reader, the writer and the lookup by number, so its order
 * also fixes which band-worked list belongs to which switch.
 */
#include "settings/settings_qsl_criteria.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

namespace settings_qsl_criteria {

constexpr std::string_view kSection = "velmar_config_qsl_criteria";

// In criterion order.
const std::array<KeySpec, kQslCriteria> kKeys = {{
    {"qsl_mode", &V::DEF_QSL_MODE},       {"qsl_dok", &V::DEF_QSL_DOK},
    {"qsl_iota", &V::DEF_QSL_IOTA},       {"qsl_locator", &V::DEF_QSL_LOCATOR},
    {"qsl_usstate", &V::DEF_QSL_USSTATE}, {"qsl_uscounty", &V::DEF_QSL_USCOUNTY},
    {"qsl_award1", &V::DEF_QSL_AWARD1},   {"qsl_award2", &V::DEF_QSL_AWARD2},
    {"qsl_award3", &V::DEF_QSL_AWARD3},   {"qsl_award4", &V::DEF_QSL_AWARD4},
    {"qsl_award5", &V::DEF_QSL_AWARD5},   {"qsl_award6", &V::DEF_QSL_AWARD6},
    {"qsl_award7", &V::DEF_QSL_AWARD7},   {"qsl_award8", &V::DEF_QSL_AWARD8},
    {"qsl_award9", &V::DEF_QSL_AWARD9},   {"qsl_award10", &V::DEF_QSL_AWARD10},
    {"qsl_award11", &V::DEF_QSL_AWARD11}, {"qsl_award12", &V::DEF_QSL_AWARD12},
    {"qsl_award13", &V::DEF_QSL_AWARD13}, {"qsl_award14", &V::DEF_QSL_AWARD14},
    {"qsl_award15", &V::DEF_QSL_AWARD15},
}};

}  // namespace settings_qsl_criteria
}  // namespace

void readQslCriteria(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, settings_qsl_criteria::kSection, settings_qsl_criteria::kKeys, record);
}

bool qslCriterion(const VEL_DEFINITIONS& record, int criterion) {
  // Criteria count from 1 and the table from 0. A number outside 1 to 21 makes at() throw
  // std::out_of_range; 0 does so too, because -1 turns into a huge index.
  return record.*std::get<bool V::*>(settings_qsl_criteria::kKeys.at(criterion - 1).field);
}

int QSLREPEATTEST(const BandWorkedLists& lists, const VEL_DEFINITIONS& record, int band) {
  // An absent entry must stay distinct from a mark of 0: the first is skipped, the second rules
  // the repeat out.
  auto markOf = [band](const BandWorkedList& list) -> std::optional<int> {
    auto at = list.marks.find(band);
    if (at == list.marks.end()) return std::nullopt;
    return at->second;
  };
  // Without an earlier QSO on the band the result starts at 0, and AND can never raise it again.
  int result = markOf(lists[0]).value_or(0);
  for (int n = 1; n <= kQslCriteria; ++n) {
    if (!qslCriterion(record, n) || !lists[n].active) continue;
    // With list 0 at 1, mode at 1 and locator at 0, the result is 1 & 1 & 0 = 0; if the locator
    // list had no entry for the band, it would stay 1.
    if (auto mark = markOf(lists[n])) result &= *mark;
  }
  // Compares with 1 rather than testing for non-zero, so a remaining mark of 2 or 3 gives 0.
  return result == 1 ? 1 : 0;
}

std::error_code PUTINIQSL_CRITERIA(const VEL_DEFINITIONS& record) {
  return writeSection(settings_qsl_criteria::kSection, settings_qsl_criteria::kKeys, record);
}

}  // namespace settings
