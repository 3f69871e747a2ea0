#include "radio/modes.h"

#include "platform/xbase/compare.h"
#include "platform/xbase/strings.h"
#include "radio/adif_modes.h"
#include "settings/config_file.h"

namespace radio {
namespace {

constexpr std::string_view kSection = "DiplomModes";
constexpr int kConfiguredMembers = 6;

void readGroup(const settings::ConfigReader& config, std::string_view prefix,
               std::vector<std::string>& group) {
  for (int i = 1; i <= kConfiguredMembers; ++i)
    group.push_back(config.upper(kSection, std::string(prefix) + std::to_string(i)));
}

bool matches(const std::vector<std::string>& group, const std::string& mode) {
  for (const std::string& member : group)
    if (xbase::textEquals(member, mode)) return true;
  return false;
}

bool inGroup(const std::vector<std::string>& group, std::string_view mode) {
  const std::string trimmed = xbase::ALLTRIM(mode);
  if (matches(group, trimmed)) return true;
  const std::string adifMode(groupModeOfSubmode(trimmed));
  return !adifMode.empty() && matches(group, adifMode);
}

}  // namespace

// The case rule stays: only an upper-case mode is looked up.
std::string_view groupModeOfSubmode(std::string_view mode) {
  if (mode.empty() || xbase::UPPER(mode) != mode) return {};
  return adifModeOfSubmode(mode);
}

VEL_MODES::VEL_MODES() {
  CREATEMODESARRAY();
}

xbase::Symbol VEL_MODES::className() const {
  static const xbase::Symbol name("VEL_MODES");
  return name;
}

void VEL_MODES::CREATEMODESARRAY() {
  phone_.clear();
  cw_.clear();
  rtty_.clear();
  settings::ConfigReader config(settings::configurationPath());
  if (config.keys(kSection).empty()) {
    phone_ = {"SSB", "J3E", "FM", "F3E", "AM", "A3E"};
    cw_ = {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"};
    rtty_ = {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"};
  }
  readGroup(config, "DXCC_Phonie", phone_);
  readGroup(config, "DXCC_CW", cw_);
  readGroup(config, "DXCC_RTTY", rtty_);
}

bool VEL_MODES::ISSSB(std::string_view mode) const {
  return inGroup(phone_, mode);
}
bool VEL_MODES::ISCW(std::string_view mode) const {
  return inGroup(cw_, mode);
}
bool VEL_MODES::ISRTTY(std::string_view mode) const {
  return inGroup(rtty_, mode);
}

VEL_MODES& velModes() {
  static VEL_MODES modes;
  return modes;
}

}  // namespace radio
