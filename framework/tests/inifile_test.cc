/*
 * Tests reading and writing of INI files, on real files in a scratch working folder. Text passes
 * through getString and writeString, on which the case, OEM, integer and logic variants build.
 * Writers return the object for chaining, so a failure shows in lastError and in the error log,
 * not in the return value. The same operations are also reached by name through the class
 * registry, where a missing list becomes NIL.
 */
#include "framework/inifile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/file_helpers.h"
#include "framework/tests/scratch_working_folder.h"
#include "platform/os/folders.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/object_model.h"

namespace framework {
namespace {

using xbase::Symbol;
using xbase::Value;
using Names = std::vector<std::string>;

class IniFileTest : public ::testing::Test {
 protected:
  // Names without a full path resolve here, so each test starts from its own folder.
  testing::ScratchWorkingFolder folder_;
};

TEST_F(IniFileTest, BareNameLiesInTheWorkingFolderOfConstruction) {
  INIFILE ini("velmar");  // no dot: ".INI" appended
  EXPECT_EQ(ini.nativePath(), folder_ / "velmar.INI");
  EXPECT_TRUE(ini.fullPath().ends_with("\\velmar.INI")) << ini.fullPath();
  // The working folder moves after construction, yet the write below lands beside the old one: a
  // bare name is bound to its folder once.
  ASSERT_EQ(os::createFolder("elsewhere"), 0);
  ASSERT_EQ(os::setWorkingFolder(folder_ / "elsewhere"), 0);
  ini.writeString("Velmar_Config", "Actual_Config", "Standard");
  EXPECT_EQ(folder_.read("velmar.INI"), "[Velmar_Config]\r\nActual_Config=Standard\r\n");
}

TEST_F(IniFileTest, RelativeFolderFollowsTheWorkingFolder) {
  folder_.write("VelCfg/Standard.cfg", "[a]\r\nk=one\r\n");
  folder_.write("sub/VelCfg/Standard.cfg", "[a]\r\nk=two\r\n");
  // With a folder part the name stays relative and is resolved at each access. The same object
  // reads "one" first, then "two" after the move to sub.
  INIFILE cfg("VelCfg\\Standard.cfg");
  EXPECT_EQ(cfg.getString("a", "k"), "one");
  ASSERT_EQ(os::setWorkingFolder(folder_ / "sub"), 0);
  EXPECT_EQ(cfg.getString("a", "k"), "two");
}

TEST_F(IniFileTest, ExtensionIsAddedOnlyWhenNoDotAnywhere) {
  folder_.write("my.cfg/settings", "[s]\r\nk=v\r\n");
  // The dot in the folder name counts as well, so "settings" is opened as it stands, without
  // ".INI".
  EXPECT_EQ(INIFILE("my.cfg\\settings").getString("s", "k"), "v");
  folder_.write("VELMAR.INI", "[s]\r\nk=upper\r\n");
  EXPECT_EQ(INIFILE("velmar.ini").getString("S", "K"), "upper");  // names ignore case
}

TEST_F(IniFileTest, MissingThingsReadEmpty) {
  // Blanks around the value and the enclosing single quotes are dropped on reading, while the
  // blank inside the quotes stays.
  folder_.write("t.ini", "[s]\r\nk=  'quoted value'  \r\nempty=\r\n");
  INIFILE ini("t.ini");
  EXPECT_EQ(ini.getString("s", "k"), "quoted value");
  EXPECT_EQ(ini.getString("s", "nokey"), "");
  EXPECT_EQ(ini.getString("nosection", "k"), "");
  EXPECT_EQ(INIFILE("missing.ini").getString("s", "k"), "");
  EXPECT_EQ(ini.getInt("s", "nokey"), 0u);
  EXPECT_FALSE(ini.getLogic("s", "nokey"));
  // A missing file gives no list at all, not an empty one.
  EXPECT_FALSE(INIFILE("missing.ini").getAllSection().has_value());
}

// Cutting long values and name lists lost data (long DXCC lists came back short): no limits.
TEST_F(IniFileTest, LongValuesAndNameListsReadBackWhole) {
  INIFILE ini("t.ini");
  // 3000 letters plus the two UTF-8 bytes of one more character, so a cut anywhere, even within
  // the last character, would show.
  std::string value = std::string(3000, 'x') + "\xc3\xa4";
  ini.writeString("s", "long", value);
  EXPECT_EQ(ini.getString("s", "long"), value);
  // Each key has 50 characters, 4 digits and 46 letters, so the 300 names come to 15,000
  // characters. The last one starts with 1000 + 299 = 1299.
  for (int i = 0; i < 300; ++i)
    ini.writeString("keys", std::to_string(1000 + i) + std::string(46, 'k'), "1");
  std::optional<Names> keys = ini.getSection("keys");
  ASSERT_TRUE(keys.has_value());
  ASSERT_EQ(keys->size(), 300u);
  EXPECT_EQ(keys->back(), "1299" + std::string(46, 'k'));
}

TEST_F(IniFileTest, GetIntReadsLeadingDigits) {
  struct Case {
    const char* value;
    std::uint32_t expected;
  };
  // Reading stops at the first character that is not a digit: "12abc" gives 12, "0x10" gives 0
  // from its leading zero, and "-5" gives 0 because a sign is no digit. Values beyond 32 bits stay
  // at the maximum instead of wrapping round.
  const Case cases[] = {{"42", 42},
                        {"12abc", 12},
                        {"abc", 0},
                        {"", 0},
                        {"-5", 0},
                        {"0x10", 0},
                        {"007", 7},
                        {"4294967295", 4294967295u},
                        {"99999999999", 4294967295u}};
  INIFILE ini("t.ini");
  for (const Case& c : cases) {
    ini.writeString("s", "n", c.value);
    EXPECT_EQ(ini.getInt("s", "n"), c.expected) << c.value;
  }
}

TEST_F(IniFileTest, NameListsAreNilWhenEmpty) {
  folder_.write("t.ini", "[empty]\r\n[full]\r\nB=1\r\na=2\r\n; comment\r\nC=3\r\n");
  INIFILE ini("t.ini");
  // An existing section without entries and a missing section give the same answer, so callers
  // cannot tell them apart by this.
  EXPECT_FALSE(ini.getSection("empty").has_value());
  EXPECT_FALSE(ini.getSection("missing").has_value());
  // Names come in file order with their own spelling, and the comment line is skipped; the section
  // itself is found whatever its case.
  EXPECT_EQ(ini.getSection("FULL"), Names({"B", "a", "C"}));
  // The list of sections does include one that has no entries.
  EXPECT_EQ(ini.getAllSection(), Names({"empty", "full"}));
  folder_.write("none.ini", "; nothing\r\n");
  EXPECT_FALSE(INIFILE("none.ini").getAllSection().has_value());
}

TEST_F(IniFileTest, LogicWritesTrueFalseAndReadsTheWords) {
  INIFILE ini("t.ini");
  ini.writeLogic("s", "off", false).writeLogic("s", "on", true).writeString("s", "one", "1");
  EXPECT_EQ(ini.getString("s", "off"), "FALSE");
  EXPECT_EQ(ini.getString("s", "on"), "TRUE");
  EXPECT_FALSE(ini.getLogic("s", "off"));
  EXPECT_TRUE(ini.getLogic("s", "on"));
  EXPECT_TRUE(ini.getLogic("s", "one"));
  ini.writeString("s", "yes", "YES");
  EXPECT_TRUE(ini.getLogic("s", "yes"));
  // The sign is written out, but getInt would read such a value back as 0.
  ini.writeInt("s", "n", -12);
  EXPECT_EQ(ini.getString("s", "n"), "-12");
}

TEST_F(IniFileTest, NewSectionGoesToTheEndAndDeletionsRemove) {
  folder_.write("t.ini", "[first]\r\na=1\r\n[second]\r\nb=2\r\n");
  INIFILE ini("t.ini");
  ini.writeString("third", "c", "3");
  EXPECT_EQ(folder_.read("t.ini"), "[first]\r\na=1\r\n[second]\r\nb=2\r\n[third]\r\nc=3\r\n");
  // Deleting ignores case as well. Removing the only entry of "first" leaves its header, so that
  // section is still listed below.
  ini.deleteEntry("FIRST", "A").deleteSection("second");
  EXPECT_EQ(ini.getString("first", "a"), "");
  EXPECT_EQ(ini.getAllSection(), Names({"first", "third"}));
  EXPECT_FALSE(ini.lastError());
}

TEST_F(IniFileTest, CaseAndOemVariants) {
  INIFILE ini("t.ini");
  // Proper case raises the first letter of each word and lowers the rest. A digit does not start a
  // new word, so "dl1abc" becomes "Dl1abc".
  ini.writeStringUpper("s", "u", "dl1abc").writeStringProper("s", "p", "dl1abc mUNICH");
  EXPECT_EQ(ini.getString("s", "u"), "DL1ABC");
  EXPECT_EQ(ini.getString("s", "p"), "Dl1abc Munich");
  ini.writeString("s", "x", "op name");
  EXPECT_EQ(ini.getStringUpper("s", "x"), "OP NAME");
  EXPECT_EQ(ini.getStringProper("s", "x"), "Op Name");

  // The text is UTF-8 in memory and converted on the way to disk. The expected literal below is
  // split before the "e", because that letter is a hex digit and would otherwise be taken into the
  // \xe1 escape.
  ini.writeStringOem("s", "oem", "Grüße");
  // On disk the OEM bytes: ü is 0x81 and ß 0xE1 in code page 850.
  EXPECT_NE(folder_.read("t.ini").find("oem=Gr\x81\xe1"
                                       "e"),
            std::string::npos);
  EXPECT_EQ(ini.getStringOem("s", "oem"), "Grüße");
}

// A subclass that changes the two primitives changes every variant.
class PrefixedIniFile : public INIFILE {
 public:
  using INIFILE::INIFILE;
  // Marks what passes through each primitive. The base versions are called by qualified name,
  // since a plain call would come back to the override and never end.
  std::string getString(std::string_view section, std::string_view key) override {
    return "got:" + INIFILE::getString(section, key);
  }
  INIFILE& writeString(std::string_view section, std::string_view key,
                       std::string_view value) override {
    return INIFILE::writeString(section, key, "put:" + std::string(value));
  }
};

TEST_F(IniFileTest, VariantsGoThroughTheTwoPrimitives) {
  PrefixedIniFile ini("t.ini");
  ini.writeStringUpper("s", "k", "abc").writeLogic("s", "l", true).writeInt("s", "n", 5);
  ini.writeStringOem("s", "o", "x").writeStringProper("s", "p", "ab cd");
  // A plain INIFILE reads the file here, so the text appears as stored, without the "got:" mark.
  EXPECT_EQ(INIFILE("t.ini").getString("s", "k"), "put:ABC");
  EXPECT_EQ(INIFILE("t.ini").getString("s", "l"), "put:TRUE");
  EXPECT_EQ(INIFILE("t.ini").getString("s", "n"), "put:5");
  EXPECT_EQ(INIFILE("t.ini").getString("s", "o"), "put:x");
  EXPECT_EQ(INIFILE("t.ini").getString("s", "p"), "put:Ab Cd");
  // The order of conversion shows in the marks. On writing, "abc" is raised before the primitive
  // adds "put:", which stays lower case; on reading, the case changes after the primitive returns,
  // so both marks are raised too.
  EXPECT_EQ(ini.getStringUpper("s", "k"), "GOT:PUT:ABC");
  EXPECT_EQ(ini.getStringProper("s", "k"), "Got:Put:Abc");
  EXPECT_EQ(ini.getStringOem("s", "k"), "got:put:ABC");
  EXPECT_FALSE(ini.getLogic("s", "l"));  // "got:put:TRUE" is no yes-word
}

TEST_F(IniFileTest, FailedWriteIsReportedAndLogged) {
  std::string log = folder_ / "ERROR.LOG";
  // The log path is shared by the whole process, so it is kept here and put back at the end.
  std::string previousLog = xbase::errorLogPath();
  xbase::setErrorLogPath(log);
  // Construction does not touch the missing folder; only the write fails, and it does not create
  // the folder.
  INIFILE ini("NoSuchFolder\\x.cfg");
  INIFILE& chained = ini.writeString("s", "k", "v");
  // Even a failed write returns the object, so a chain runs on and has to be checked through
  // lastError.
  EXPECT_EQ(&chained, &ini);
  EXPECT_EQ(ini.lastError(), std::errc::no_such_file_or_directory);
  EXPECT_FALSE(os::testing::ScratchFolder::readFile(log).empty());
  EXPECT_NE(os::testing::ScratchFolder::readFile(log).find("WRITESTRING"), std::string::npos);

  ini.writeString("s", "bad\nkey", "v");  // a name that would not read back
  EXPECT_EQ(ini.lastError(), std::errc::invalid_argument);
  // Once the folder exists the same object can write, and the success clears the earlier error.
  ASSERT_EQ(os::createFolder("NoSuchFolder"), 0);
  ini.writeString("s", "k", "v");
  EXPECT_FALSE(ini.lastError());
  xbase::setErrorLogPath(previousLog);
}

TEST(Usual2LogicTest, AcceptsOnlyTheYesWords) {
  struct Case {
    Value value;
    bool expected;
  };
  // Numbers count as yes only when equal to 1, so 2 and -1 are no. Words must match whole, in any
  // case: "YeS" passes but "yes " with its blank does not, nor do words joined by a slash or
  // underscores. NIL, dates and arrays are no, even an array holding true.
  const Case cases[] = {
      {true, true},
      {false, false},
      {1, true},
      {1.0, true},
      {2, false},
      {-1, false},
      {0, false},
      {"Ja", true},
      {"TRUE", true},
      {"yes", true},
      {"YeS", true},
      {"ein", true},
      {"on", true},
      {"j", true},
      {"Y", true},
      {"1", true},
      {"yes ", false},
      {" yes", false},
      {"nein", false},
      {"no", false},
      {"off", false},
      {"", false},
      {"2", false},
      {"ja/_yes", false},
      {"_yes_", false},
      {Value(), false},
      {xbase::Date::fromYmd(2024, 1, 1), false},
      {xbase::Array{Value(true)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(USUAL2LOGIC(c.value), c.expected) << c.value;
}

TEST_F(IniFileTest, CallableByName) {
  // Must come before createInstance, which looks the class up by its registered name.
  registerIniFileClasses();
  Value ini = xbase::createInstance(Symbol("INIFILE"), {Value("byname")});
  ASSERT_TRUE(ini.isObject());
  EXPECT_EQ(xbase::classNameOf(ini), Symbol("INIFILE"));
  // The reference is good only as long as the value above holds the object.
  xbase::Object& object = *ini.asObject();
  Value result = xbase::send(object, Symbol("WRITESTRING"), {"s", "k", "v"});
  // The very same object comes back, so chaining works by name as it does in C++.
  EXPECT_EQ(result.asObject(), &object);
  xbase::send(object, Symbol("WRITEINT"), {"s", "n", 17});
  xbase::send(object, Symbol("WRITELOGIC"), {"s", "l", false});
  EXPECT_EQ(folder_.read("byname.INI"), "[s]\r\nk=v\r\nn=17\r\nl=FALSE\r\n");
  EXPECT_EQ(xbase::send(object, Symbol("GETSTRING"), {"s", "k"}), Value("v"));
  EXPECT_EQ(xbase::send(object, Symbol("GETINT"), {"s", "n"}), Value(17));
  EXPECT_EQ(xbase::send(object, Symbol("GETLOGIC"), {"s", "l"}), Value(false));
  Value keys = xbase::send(object, Symbol("GETSECTION"), {"s"});
  ASSERT_TRUE(keys.isArray());
  EXPECT_EQ(keys.asArray().size(), 3u);
  // Arrays count from 1 here, so at(3) is the last of the keys k, n and l.
  EXPECT_EQ(keys.at(3), Value("l"));
  EXPECT_TRUE(xbase::send(object, Symbol("GETSECTION"), {"none"}).isNil());
  EXPECT_EQ(xbase::send(object, Symbol("GETALLSECTION")).at(1), Value("s"));
  xbase::send(object, Symbol("DELETEENTRY"), {"s", "k"});
  xbase::send(object, Symbol("DELETESECTION"), {"s"});
  // With its only section deleted, the file still exists but the list is NIL.
  EXPECT_TRUE(xbase::send(object, Symbol("GETALLSECTION")).isNil());
  // Read by name, the error is a number, and 0 stands for success.
  EXPECT_EQ(xbase::get(object, Symbol("LASTERROR")), Value(0));
  EXPECT_TRUE(xbase::get(object, Symbol("FULLPATH")).asString().ends_with("\\byname.INI"));

  // Made without arguments: the class supplies its own path, win.ini in the Windows folder.
  Value win = xbase::createInstance(Symbol("WININIFILE"));
  ASSERT_TRUE(win.isObject());
  EXPECT_TRUE(xbase::isA(*win.asObject(), Symbol("INIFILE")));
  EXPECT_EQ(xbase::get(*win.asObject(), Symbol("FULLPATH")), Value(WINDOWSDIRECTORY() + "win.ini"));
}

}  // namespace
}  // namespace framework
