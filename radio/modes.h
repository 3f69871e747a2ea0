// VEL_MODES: the phone, CW and RTTY mode groups of the DXCC award, read from the section
// DiplomModes of the active configuration, and the membership tests on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace radio {

class VEL_MODES : public xbase::Object {
 public:
  // Reads the groups at once (CREATEMODESARRAY).
  VEL_MODES();
  xbase::Symbol className() const override;

  // Rebuilds the three groups: when DiplomModes holds no key at all, each begins with its six
  // built-in modes; then, in every case, the values of DXCC_Phonie1-6, DXCC_CW1-6 and
  // DXCC_RTTY1-6 follow, upper-cased, a missing key as an empty member. Members are kept as they
  // are: not trimmed, not merged.
  void CREATEMODESARRAY();

  // Whether the mode, without surrounding blanks, matches a member of the group: a member
  // matches when it begins with the mode (case counts); an empty mode matches only an empty
  // member.
  bool ISSSB(std::string_view mode) const;
  bool ISCW(std::string_view mode) const;
  bool ISRTTY(std::string_view mode) const;

  // Copies of the groups, in order, empty members included.
  std::vector<std::string> GETSSBMODES() const { return phone_; }
  std::vector<std::string> GETCWMODES() const { return cw_; }
  std::vector<std::string> GETRTTYMODES() const { return rtty_; }

 private:
  std::vector<std::string> phone_;  // phone group
  std::vector<std::string> cw_;     // CW group
  std::vector<std::string> rtty_;   // RTTY (digital) group
};

// The mode a group names for a trimmed `mode` it does not name itself: the ADIF mode of a submode
// written in capitals ("FT4" -> "MFSK", "USB" -> "SSB"), "" otherwise. The log keeps the submode
// where the groups name the ADIF mode.
std::string_view groupModeOfSubmode(std::string_view mode);

// The program-wide instance, created (and so read) on first use; the start-up makes that use
// after the band table is built.
VEL_MODES& velModes();

}  // namespace radio
