// The decisions callers take from the settings: the QSL repeat test, the field-default kinds,
// the rotor kinds, and access to the record by name.
#include <gtest/gtest.h>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "settings/settings_cat_rotor.h"
#include "settings/settings_qsl_criteria.h"
#include "settings/settings_qso_defaults.h"

namespace settings {
namespace {

// Keys of the two bands in the marks of each list.
constexpr int k20m = 14;
constexpr int k40m = 7;

// List 0 is the one that counts whatever the switches say; a mark of 1 means an earlier QSO on
// that band.
BandWorkedLists workedOn20m() {
  BandWorkedLists lists;
  lists[0].marks[k20m] = 1;
  return lists;
}

TEST(QslRepeatTest, WithAllSwitchesOffAnyEarlierQsoOnTheBandIsARepeat) {
  VEL_DEFINITIONS d;
  BandWorkedLists lists = workedOn20m();
  lists[1] = {true, {{k20m, 0}}};  // another mode; the switch is off
  // List 1 holds a zero for 20 m, but DEF_QSL_MODE is off, so list 0 decides alone. 40 m has no
  // mark there and is no repeat.
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 1);
  EXPECT_EQ(QSLREPEATTEST(lists, d, k40m), 0);
}

TEST(QslRepeatTest, SwitchedOnCriteriaMustAgreeToo) {
  VEL_DEFINITIONS d;
  d.DEF_QSL_MODE = true;
  BandWorkedLists lists = workedOn20m();
  lists[1] = {true, {{k20m, 0}}};  // mode not yet used on 20 m
  // With the switch on, the zero in list 1 outweighs the mark in list 0.
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 0);
  lists[1].marks[k20m] = 1;  // the mode field changed to one used before
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 1);
  // Inactive, or without an entry for the band: no effect.
  lists[1] = {false, {{k20m, 0}}};
  // A list can only speak against a repeat when it is active and has an entry for the band asked
  // about. A missing entry is therefore not the same as an entry of zero.
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 1);
  lists[1] = {true, {{k40m, 0}}};
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 1);
}

// The marks need not come from the same QSO: one with this mode and another with this DOK together
// make a repeat. A single zero among the switched-on lists is enough to undo it.
TEST(QslRepeatTest, EachListIsFilledOnItsOwn) {
  VEL_DEFINITIONS d;
  d.DEF_QSL_MODE = true;
  d.DEF_QSL_DOK = true;
  d.DEF_QSL_AWARD15 = true;
  BandWorkedLists lists = workedOn20m();
  lists[1] = {true, {{k20m, 1}}};  // one earlier QSO with this mode
  lists[2] = {true, {{k20m, 1}}};  // another with this DOK
  lists[21] = {true, {{k20m, 1}}};
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 1);
  lists[21].marks[k20m] = 0;
  EXPECT_EQ(QSLREPEATTEST(lists, d, k20m), 0);
  // Criterion 21 follows DEF_QSL_AWARD15, the switch set above; its neighbour 20 is still off,
  // which would reveal an index shifted by one.
  EXPECT_TRUE(qslCriterion(d, 21));
  EXPECT_FALSE(qslCriterion(d, 20));
}

TEST(FieldDefaultTest, KindsFillTheEntryFields) {
  using K = DefaultKind;
  using F = DefaultField;
  struct Case {
    K kind;
    F field;
    int width;
    const char* current;
    const char* expected;
  };
  const char* value = "14.074";
  // Clearing gives blanks to the field's width, "00:00" for a time and "N" for the QSL flag. Under
  // kIfEmpty a time counts as empty when its hours are blank, so "  :00" is replaced but "12:  "
  // stays. The flag counts as empty at "N" and then takes the last argument, "J", instead of the
  // value.
  for (const Case& c : {
           Case{K::kClear, F::kText, 16, "7.0", "                "},
           Case{K::kClear, F::kTime, 5, "12:00", "00:00"},
           Case{K::kClear, F::kQslFlag, 1, "Y", "N"}, Case{K::kValue, F::kText, 16, "7.0", value},
           Case{K::kValue, F::kQslFlag, 1, "N", value},
           Case{K::kIfEmpty, F::kText, 16, "   ", value},
           Case{K::kIfEmpty, F::kText, 16, "7.0", "7.0"},
           Case{K::kIfEmpty, F::kTime, 5, "  :00", value},
           Case{K::kIfEmpty, F::kTime, 5, "12:  ", "12:  "},
           Case{K::kIfEmpty, F::kQslFlag, 1, "N", "J"},
           Case{K::kFromPrevious, F::kSpecialOrRemarks, 3, "abc", "   "},
           Case{K::kFromPrevious, F::kText, 16, "7.0", "7.0"},  // not offered: unchanged
       }) {
    EXPECT_EQ(FIELDDEFAULT(c.kind, c.field, c.width, c.current, value, "J"), c.expected)
        << int(c.kind) << " " << int(c.field) << " " << c.current;
  }
}

TEST(RotorKindTest, KindsZeroToFive) {
  struct Case {
    int stored;
    RotorKind kind;
    bool serial;
    bool ownServer;
  };
  // The number 6 lies past the last kind and must be treated like 0, with neither a serial port
  // nor a server.
  for (const Case& c :
       {Case{0, RotorKind::kNone, false, false}, Case{1, RotorKind::kArsWin, false, false},
        Case{2, RotorKind::kSarTek, false, false}, Case{3, RotorKind::kWinRotor, false, true},
        Case{4, RotorKind::kBigBoy, true, false}, Case{5, RotorKind::kProSisTel, true, false},
        Case{6, RotorKind::kNone, false, false}}) {
    VEL_DEFINITIONS d;
    d.DEF_ROTOR_IF = static_cast<std::uint8_t>(c.stored);
    EXPECT_EQ(rotorKind(d), c.kind) << c.stored;
    EXPECT_EQ(rotorUsesSerialPort(rotorKind(d)), c.serial) << c.stored;
    EXPECT_EQ(rotorNeedsOwnServer(rotorKind(d)), c.ownServer) << c.stored;
  }
}

TEST(SettingsByNameTest, FieldsAreReadAndWrittenByName) {
  // Registration comes before the first access by name.
  registerSettingsClass();
  VEL_DEFINITIONS d;
  xbase::set(d, xbase::Symbol("DEF_LANGUAGE"), xbase::Value(1));
  xbase::set(d, xbase::Symbol("def_hq_sdate"), xbase::Value(xbase::Date::fromYmd(2024, 5, 1)));
  // The largest unsigned 32-bit number, passed as a double: it must arrive without being cut or
  // turned negative.
  xbase::set(d, xbase::Symbol("DEF_SRCHSOUND"), xbase::Value(4294967295.0));
  EXPECT_EQ(d.DEF_LANGUAGE, 1);
  EXPECT_EQ(d.DEF_HQ_SDATE, xbase::Date::fromYmd(2024, 5, 1));
  EXPECT_EQ(xbase::get(d, xbase::Symbol("DEF_SRCHSOUND")), xbase::Value(4294967295u));
  EXPECT_EQ(xbase::get(d, xbase::Symbol("DEF_DIST_KM")), xbase::Value(false));
  auto made = xbase::createInstance(xbase::Symbol("VEL_DEFINITIONS"));
  EXPECT_TRUE(made.isObject());
}

}  // namespace
}  // namespace settings
