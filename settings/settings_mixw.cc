/*
 * Moves the settings of the section psk_interface between the configuration and the record. Two
 * key tables drive both directions, so a key entered in a table is read and written alike. They
 * are separate because the reader either reads the copy switches or presets them as a group.
 */
#include "settings/settings_mixw.h"

#include <array>

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

constexpr std::string_view kSection = "psk_interface";

const auto kLinkKeys = std::to_array<KeySpec>({
    {"MixWinterfaceOn", &V::DEF_MIXW_ON},
    {"MixWExe", &V::DEF_MIXW_EXE, Case::kStored, Case::kStored},
    {"MixWSaveButton", &V::DEF_MIXW_SAVE_BUTTON},
});

const auto kCopyKeys = std::to_array<KeySpec>({
    {"MixWCopyDate", &V::DEF_MIXW_DATE},
    {"MixWCopyTime", &V::DEF_MIXW_TIME},
    {"MixWCopyQRG", &V::DEF_MIXW_QRG},
    {"MixWCopyMode", &V::DEF_MIXW_MODE},
    {"MixWCopyQTH", &V::DEF_MIXW_QTH},
    {"MixWCopyOPName", &V::DEF_MIXW_OPNAME},
    {"MixWCopyLocator", &V::DEF_MIXW_LOCATOR},
    {"MixWCopyRRst", &V::DEF_MIXW_ERPT},
    {"MixWCopySRst", &V::DEF_MIXW_GRPT},
    {"MixWCopyRemarks", &V::DEF_MIXW_REMARKS},
    {"MixWCopyQslMgr", &V::DEF_MIXW_QSLMGR},
    {"MixWCopyIota", &V::DEF_MIXW_IOTA},
    {"MixWCopyUSState", &V::DEF_MIXW_USSTATE},
    {"MixWCopyUSCounty", &V::DEF_MIXW_USCOUNTY},
});

}  // namespace

void readMixW(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, kSection, kLinkKeys, record);
  // The test looks at the text in the file because a bool in the record could not tell an absent
  // key from a stored "no".
  if (reader.upper(kSection, "MixWCopyDate").empty()) {
    // std::get throws for a field of another type, so kCopyKeys may hold bool members only.
    for (const KeySpec& spec : kCopyKeys) record.*std::get<bool V::*>(spec.field) = true;
    return;
  }
  readKeys(reader, kSection, kCopyKeys, record);
}

std::error_code PUTINIMIXW(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, kSection, kLinkKeys, record);
  writeKeys(writer, kSection, kCopyKeys, record);
  return writer.status();
}

}  // namespace settings
