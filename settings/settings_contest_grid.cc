/*
 * Carries four small groups of settings between the configuration and the record, with one key
 * table for each section. The contest switches have their own reader, while statistic, card images
 * and grid modes are read together. Saving is split finer: each section has its own writer, so
 * storing one does not write the keys of the others. Readers and writers use the same tables, so a
 * new key needs only a table row and a record field.
 */
#include "settings/settings_contest_grid.h"

#include <array>

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

constexpr std::string_view kContestSection = "velmar_contest";
constexpr std::string_view kStatisticSection = "velmar_statistic";
constexpr std::string_view kImageSection = "QslImage";
constexpr std::string_view kGridSection = "VelBrowser";

// In the order PUTINICONTEST writes them.
const auto kContestKeys = std::to_array<KeySpec>({
    {"contestmode", &V::DEF_CONTST},
    {"contestPrinter", &V::DEF_CTPRT},
    {"contestpunkte", &V::DEF_CTPKT},
    {"contestDoubleQSO", &V::DEF_DOUBLE},
    {"contestQSOnr", &V::DEF_QSONR},
    {"contestFastIn", &V::DEF_FASTIN},
    {"contestAutoCalc", &V::DEF_CTAUTO},
});

const auto kStatisticKeys = std::to_array<KeySpec>({
    {"Shortwave", &V::DEF_STATSW},
    {"vhf_uhf", &V::DEF_STATVHF},
});

// A folder path, so it is exempt from upper-casing in both directions.
const auto kImageKeys = std::to_array<KeySpec>({
    {"QslImagePath", &V::DEF_QSLIMG_PATH, Case::kStored, Case::kStored},
});

const auto kGridKeys = std::to_array<KeySpec>({
    {"EnterEditMode", &V::DEF_BRW_EDIT_MODE},
    {"SelectionMode", &V::DEF_BRW_SEL_MODE},
});

}  // namespace

void readContest(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, kContestSection, kContestKeys, record);
}

void readStatisticImageGrid(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, kStatisticSection, kStatisticKeys, record);
  readKeys(reader, kImageSection, kImageKeys, record);
  readKeys(reader, kGridSection, kGridKeys, record);
  // The defaults are filled in after the read, so they also cover a key that is present but empty.
  // They go into the record itself, and a later PUTINIBROWSER with that record writes them out as
  // "1" and "3".
  if (record.DEF_BRW_EDIT_MODE.empty()) record.DEF_BRW_EDIT_MODE = "1";
  if (record.DEF_BRW_SEL_MODE.empty()) record.DEF_BRW_SEL_MODE = "3";
}

std::error_code PUTINICONTEST(const VEL_DEFINITIONS& record) {
  return writeSection(kContestSection, kContestKeys, record);
}

std::error_code PUTINISTATISTIC(const VEL_DEFINITIONS& record) {
  return writeSection(kStatisticSection, kStatisticKeys, record);
}

std::error_code PUTINIQSLIMAGE(const VEL_DEFINITIONS& record) {
  return writeSection(kImageSection, kImageKeys, record);
}

std::error_code PUTINIBROWSER(const VEL_DEFINITIONS& record) {
  return writeSection(kGridSection, kGridKeys, record);
}

}  // namespace settings
