/*
 * Pins down how profile files are read, changed and stored, largely by comparing the exact bytes
 * on disk after a call. Tests seed a file with raw bytes or through writeValue, change it, then
 * check the answers and the file. Names match regardless of case, the first of several equal names
 * counts, and a save normally stores Windows-1252 with CR LF line ends. Changing calls return an
 * error code, so ASSERT_FALSE and EXPECT_FALSE on them mean success. Order within a test matters,
 * as later steps build on the bytes left by earlier ones.
 */
#include "platform/ini/profile.h"
#include "platform/ini/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ini/tests/temp_folder.h"
#include "platform/os/testing/denied_as_root.h"

namespace ini {
namespace {

using Names = std::vector<std::string>;

class ProfileTest : public TempFolderTest {
 protected:
  void SetUp() override {
    // The base sets folder_, which path() needs on the next line.
    TempFolderTest::SetUp();
    file_ = path("velmar.ini");
  }
  // Just a name after SetUp: the file does not exist until a test writes it.
  std::string file_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyIsNotFound) {
  // The file does not exist yet, so these three reads cover the missing file itself.
  EXPECT_EQ(readValue(file_, "velmar_paths", "Logfile_Path"), std::nullopt);
  EXPECT_EQ(readKeys(file_, "velmar_paths"), Names{});
  EXPECT_EQ(readSections(file_), Names{});
  writeBytes(file_, "[velmar_paths]\r\nLogfile_Path=C:\\LOG\r\n[empty]\r\n; no keys\r\n");
  EXPECT_EQ(readValue(file_, "velmar_paths", "Logfile_name"), std::nullopt);
  EXPECT_EQ(readValue(file_, "velmar_fonts", "Logfile_Path"), std::nullopt);
  EXPECT_EQ(readValue(file_, "empty", "Logfile_Path"), std::nullopt);
  EXPECT_EQ(readKeys(file_, "empty"), Names{});
  EXPECT_EQ(readKeys(file_, "missing"), Names{});
  // A folder where the file should be reads as a missing file.
  EXPECT_EQ(readValue(folder_, "velmar_paths", "Logfile_Path"), std::nullopt);
}

// A FIFO without a writer, or a link to an endless device, in the place of the file: the read is
// refused at once instead of waiting for a writer or filling memory.
TEST_F(ProfileTest, SpecialFilesAreRefusedWithoutWaiting) {
  // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
  // the test here.
  ASSERT_EQ(::mkfifo(path("fifo.ini").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", path("zero.ini").c_str()), 0);
  for (const char* name : {"fifo.ini", "zero.ini"}) {
    // Filled beforehand to show that a refused read empties the caller's string and leaves no old
    // content in it.
    std::string bytes = "left";
    EXPECT_EQ(readWholeFile(path(name), bytes), std::errc::invalid_argument) << name;
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(readValue(path(name), "velmar_paths", "Logfile_Path"), std::nullopt) << name;
  }
}

TEST_F(ProfileTest, EmptyValueIsFoundAndEmpty) {
  writeBytes(file_, "[s]\r\nkey=\r\nblank =   \r\n");
  // An empty string is a found key, as opposed to nullopt for a missing one; a value of blanks
  // alone is trimmed to the same result.
  EXPECT_EQ(readValue(file_, "s", "key"), "");
  EXPECT_EQ(readValue(file_, "s", "blank"), "");
}

// A configuration saved again by an editor as UTF-8 begins with a byte-order mark: its first
// section is still found, and a write keeps the others.
TEST_F(ProfileTest, AByteOrderMarkHidesNoSection) {
  writeBytes(file_,
             "\xEF\xBB\xBF[velmar_paths]\r\nLogfile_Path=/home/dl1zzx/log/\r\n[s]\r\nk=v\r\n");
  EXPECT_EQ(readValue(file_, "velmar_paths", "Logfile_Path"), "/home/dl1zzx/log/");
  EXPECT_EQ(readSections(file_), (Names{"velmar_paths", "s"}));
  // The write goes to the second section, so the first one, right behind the mark, has to survive
  // a save that does not concern it.
  ASSERT_FALSE(writeValue(file_, "s", "k", "w"));
  EXPECT_EQ(readValue(file_, "velmar_paths", "Logfile_Path"), "/home/dl1zzx/log/");
  EXPECT_EQ(readValue(file_, "s", "k"), "w");
}

// Saved by an editor as UTF-8, a name with umlauts reads as written; a write leaves the file in
// the code page throughout. A character the code page lacks keeps the file as it is.
TEST_F(ProfileTest, AFileSavedAsUtf8ReadsItsLettersAndIsWrittenInOneCodePage) {
  writeBytes(file_, "\xEF\xBB\xBF[s]\r\nownName=J\xC3\xBCrgen\r\nownQTH=K\xC3\xB6ln\r\n");
  EXPECT_EQ(readValue(file_, "s", "ownName"), "J\u00fcrgen");
  ASSERT_FALSE(writeValue(file_, "s", "ownQTH", "M\u00fcnchen"));
  // The ownName line was not the one written, yet its C3 BC became FC too, and the mark is gone: a
  // save converts the whole file, not just the changed line.
  EXPECT_EQ(readBytes(file_), "[s]\r\nownName=J\xFCrgen\r\nownQTH=M\xFCnchen\r\n");
  EXPECT_EQ(readValue(file_, "s", "ownName"), "J\u00fcrgen");

  const std::string polish =
      "\xEF\xBB\xBF[s]\r\nownQTH=\xC5\x81\xC3\xB3"
      "d\xC5\xBA\r\n";
  writeBytes(file_, polish);
  // The write succeeds although the first letter of ownQTH has no place in Windows-1252; that line
  // keeps its UTF-8 bytes instead of losing the letter.
  ASSERT_FALSE(writeValue(file_, "s", "ownName", "Jan"));
  EXPECT_NE(readBytes(file_).find("ownQTH=\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA\r\n"),
            std::string::npos);
}

// Saved as UTF-8 without a byte-order mark (a Linux editor, a newer Notepad), the letters read
// as written too; a file in the code page whose umlauts happen to sit beside ASCII stays as it is.
TEST_F(ProfileTest, AFileSavedAsUtf8WithoutMarkReadsItsLetters) {
  writeBytes(file_, "[s]\nownName=J\xC3\xBCrgen\nownQTH=K\xC3\xB6ln\n");
  EXPECT_EQ(readValue(file_, "s", "ownName"), "J\u00fcrgen");
  EXPECT_EQ(readValue(file_, "S", "ownqth"), "K\u00f6ln");
  ASSERT_FALSE(writeValue(file_, "s", "ownQTH", "M\u00fcnchen"));
  // The save also turns the LF ends of the input into CR LF.
  EXPECT_EQ(readBytes(file_), "[s]\r\nownName=J\xFCrgen\r\nownQTH=M\xFCnchen\r\n");

  // F6 followed by an ASCII letter is not valid UTF-8, so the bytes are taken as Windows-1252.
  writeBytes(file_, "[s]\r\nownQTH=K\xF6ln \xC4rger\r\n");
  EXPECT_EQ(readValue(file_, "s", "ownQTH"), "K\u00f6ln \u00c4rger");
  // C3 B6 alone would pass as UTF-8, but C4 before "r" does not. One invalid sequence decides for
  // the whole file, so the pair reads as two code page letters.
  writeBytes(file_, "[s]\r\nownQTH=K\xC3\xB6ln \xC4rger\r\n");
  EXPECT_EQ(readValue(file_, "s", "ownQTH"), "K\u00c3\u00b6ln \u00c4rger");
}

// Saved on Windows by Notepad as "Unicode" (UTF-16 with its mark), which Windows reads too: the
// keys are found, and a write leaves the file in the code page.
TEST_F(ProfileTest, AFileSavedAsUtf16IsReadAndWrittenInTheCodePage) {
  // FF FE marks little-endian UTF-16, so the loop puts out the low byte of each unit first.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : std::u16string_view(u"[s]\r\nownName=J\u00fcrgen\r\nownQTH=Bonn\r\n")) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  writeBytes(file_, bytes);
  EXPECT_EQ(readValue(file_, "s", "ownName"), "J\u00fcrgen");
  ASSERT_FALSE(writeValue(file_, "s", "ownQTH", "K\u00f6ln"));
  EXPECT_EQ(readBytes(file_), "[s]\r\nownName=J\xFCrgen\r\nownQTH=K\xF6ln\r\n");
}

TEST_F(ProfileTest, WriteCreatesFileAndAppendsNewSectionsAtTheEnd) {
  ASSERT_FALSE(writeValue(file_, "Velmar_Config", "Actual_Config", "Standard"));
  ASSERT_FALSE(writeValue(file_, "velmar_paths", "Logfile_Path", "C:\\VELMAR\\LOG\\"));
  // Finds the section written first in spite of the other case and changes the value in place; the
  // header keeps its first spelling.
  ASSERT_FALSE(writeValue(file_, "velmar_config", "Actual_Config", "Contest"));
  EXPECT_EQ(readBytes(file_),
            "[Velmar_Config]\r\nActual_Config=Contest\r\n"
            "[velmar_paths]\r\nLogfile_Path=C:\\VELMAR\\LOG\\\r\n");
  EXPECT_EQ(readSections(file_), (Names{"Velmar_Config", "velmar_paths"}));
}

TEST_F(ProfileTest, RewriteThroughAnotherCaseKeepsSpellingAndPosition) {
  writeBytes(file_,
             "[velmar_paths]\r\nLogfile_Path=C:\\LOG\r\nBackupPath=C:\\OLD\r\nCallBookCD=D:\r\n"
             "[VelBrowser]\r\nSpalten=3\r\n");
  // Only the value is taken over: the file keeps BackupPath and its place between the other two
  // keys.
  ASSERT_FALSE(writeValue(file_, "velmar_Paths", "backuppath", "C:\\BACKUP"));
  ASSERT_FALSE(writeValue(file_, "VELMAR_PATHS", "CallbookCD", "E:"));
  EXPECT_EQ(readBytes(file_),
            "[velmar_paths]\r\nLogfile_Path=C:\\LOG\r\nBackupPath=C:\\BACKUP\r\nCallBookCD=E:\r\n"
            "[VelBrowser]\r\nSpalten=3\r\n");
  EXPECT_EQ(readValue(file_, "Velmar_Paths", "BACKUPPATH"), "C:\\BACKUP");
}

TEST_F(ProfileTest, BlanksAndQuotesAroundValuesAreDroppedOnRead) {
  writeBytes(file_,
             "  [ s ]  \r\n  key =  \"a b\"  \r\nsingle='x'\r\nodd=\"a'\r\ninner=a \"b\"\r\n"
             "\ttabbed\t=\tv\t\r\n");
  // Blanks outside the quotes go first, then one matching pair of quotes; blanks inside the quotes
  // would stay.
  EXPECT_EQ(readValue(file_, "s", "key"), "a b");
  // Blanks around the names passed in are ignored just like those in the file.
  EXPECT_EQ(readValue(file_, " s ", " key "), "a b");
  EXPECT_EQ(readValue(file_, "s", "single"), "x");
  // The opening and closing quotes differ, so neither is dropped.
  EXPECT_EQ(readValue(file_, "s", "odd"), "\"a'");
  // The value ends in a quote but does not begin with one, so it stays whole.
  EXPECT_EQ(readValue(file_, "s", "inner"), "a \"b\"");
  EXPECT_EQ(readValue(file_, "s", "tabbed"), "v");
  // Quotes are written as given, never added.
  ASSERT_FALSE(writeValue(file_, "s", "plain", "two words"));
  ASSERT_FALSE(writeValue(file_, "s", "quoted", "'q'"));
  EXPECT_EQ(readValue(file_, "s", "plain"), "two words");
  // A value written with its own quotes comes back without them, because reading drops the pair
  // that the file still holds.
  EXPECT_EQ(readValue(file_, "s", "quoted"), "q");
  EXPECT_NE(readBytes(file_).find("plain=two words\r\nquoted='q'\r\n"), std::string::npos);
}

// A hand-edited file: comments, blank lines, an unknown line, LF ends, 30 keys.
std::string handEditedFile(const std::string& lineEnd) {
  // The line end is a parameter so that one text can serve as LF input and as the CR LF result
  // expected after a save.
  std::string text =
      "; Velmar configuration" + lineEnd + lineEnd + "[velmar_config_general]" + lineEnd;
  for (int i = 1; i <= 30; ++i) {
    // The comment, the blank line and the unknown line fall between keys of one section; a reader
    // that stopped at them would lose the later keys.
    if (i == 11) text += "; keys of the second block" + lineEnd + lineEnd;
    if (i == 21) text += "not an entry" + lineEnd;
    text += "Key" + std::to_string(i) + " = value " + std::to_string(i) + lineEnd;
  }
  text +=
      lineEnd + "; next section" + lineEnd + "[WindowPos]" + lineEnd + "Main=0,0,800,600" + lineEnd;
  return text;
}

TEST_F(ProfileTest, RewriteAndAppendKeepEveryOtherLineInOrder) {
  writeBytes(file_, handEditedFile("\n"));
  ASSERT_FALSE(writeValue(file_, "VELMAR_CONFIG_GENERAL", "key17", "changed"));
  ASSERT_FALSE(writeValue(file_, "velmar_config_general", "InstLang", "2"));
  // The expected text starts from the same file with CR LF ends, then gets the two changes by
  // hand.
  std::string expected = handEditedFile("\r\n");
  std::string old17 = "Key17 = value 17\r\n";
  // A rewritten line loses the blanks around its equals sign, while untouched lines keep theirs.
  expected.replace(expected.find(old17), old17.size(), "Key17=changed\r\n");
  std::string last = "Key30 = value 30\r\n";
  // A new key goes right after the last key of its section, ahead of the blank line and the
  // comment that lead to the next header.
  expected.insert(expected.find(last) + last.size(), "InstLang=2\r\n");
  EXPECT_EQ(readBytes(file_), expected);

  Names keys;
  // Neither the comments nor "not an entry" may turn up among the keys.
  for (int i = 1; i <= 30; ++i) keys.push_back("Key" + std::to_string(i));
  keys.push_back("InstLang");
  EXPECT_EQ(readKeys(file_, "velmar_config_general"), keys);
}

TEST_F(ProfileTest, NewKeyInSectionWithoutKeysFollowsTheHeader) {
  writeBytes(file_, "[a]\r\n; comment\r\n\r\n[b]\r\nx=1\r\n");
  ASSERT_FALSE(writeValue(file_, "A", "k", "v"));
  // With no key to follow, the new line goes directly under the header and before the comment.
  EXPECT_EQ(readBytes(file_), "[a]\r\nk=v\r\n; comment\r\n\r\n[b]\r\nx=1\r\n");
}

TEST_F(ProfileTest, FileWithoutFinalLineEndGetsOneWhenAppending) {
  writeBytes(file_, "[a]\nx=1");
  ASSERT_FALSE(writeValue(file_, "b", "y", "2"));
  // Without an added line end the new header would be glued to the old last line, as x=1[b].
  EXPECT_EQ(readBytes(file_), "[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
}

TEST_F(ProfileTest, DeleteKeyRemovesExactlyOneLine) {
  writeBytes(file_, handEditedFile("\r\n"));
  ASSERT_FALSE(deleteKey(file_, "Velmar_Config_General", "KEY12"));
  std::string expected = handEditedFile("\r\n");
  std::string line = "Key12 = value 12\r\n";
  // Cutting this one line from the original text gives the whole expected file, so a lost comment
  // or blank line would show as well.
  expected.erase(expected.find(line), line.size());
  EXPECT_EQ(readBytes(file_), expected);
  EXPECT_EQ(readValue(file_, "velmar_config_general", "Key12"), std::nullopt);
  EXPECT_EQ(readKeys(file_, "velmar_config_general").size(), 29u);
}

TEST_F(ProfileTest, DeleteSectionRemovesHeaderAndItsLines) {
  writeBytes(
      file_,
      "[FORMAT]\r\nType=ADIF\r\n[DBFFIELDS]\r\nF1=CALL\r\n; old\r\nF2=BAND\r\n[FIELDS]\r\nA=1\r\n");
  // A section runs to the next header, so the comment between F1 and F2 goes with it; the second
  // delete covers a section that runs to the end of the file.
  ASSERT_FALSE(deleteSection(file_, "dbffields"));
  EXPECT_EQ(readBytes(file_), "[FORMAT]\r\nType=ADIF\r\n[FIELDS]\r\nA=1\r\n");
  ASSERT_FALSE(deleteSection(file_, "Fields"));
  EXPECT_EQ(readBytes(file_), "[FORMAT]\r\nType=ADIF\r\n");
  EXPECT_EQ(readSections(file_), Names{"FORMAT"});
}

// One change leaves what a delete and a write per entry would; a bad entry changes nothing.
TEST_F(ProfileTest, ReplaceSectionIsDeleteThenWritesInOneChange) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  const std::string start = "[A]\r\nx=1\r\n[Plan]\r\nold=1\r\n[B]\r\ny=2\r\n";
  writeBytes(file_, start);
  // The third key equals the first when case is ignored, so it replaces that value: one line,
  // Band20m=x, in the first spelling and place.
  const Entries entries = {{"Band20m", "20:14-14.35"}, {"Band2m", "2:144-146"}, {"band20M", "x"}};
  ASSERT_FALSE(replaceSection(file_, "plan", entries));
  const std::string replaced = readBytes(file_);
  writeBytes(file_, start);
  ASSERT_FALSE(deleteSection(file_, "plan"));
  for (const auto& [key, value] : entries) ASSERT_FALSE(writeValue(file_, "plan", key, value));
  EXPECT_EQ(replaced, readBytes(file_));
  // The section was deleted first, so it comes back at the end of the file and with the spelling
  // of the call, [plan] and not [Plan].
  EXPECT_EQ(replaced, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[plan]\r\nBand20m=x\r\nBand2m=2:144-146\r\n");
  // The valid entry comes before the bad one, so writing entries as they are checked would leave
  // ok=1 behind.
  EXPECT_EQ(replaceSection(file_, "plan", Entries{{"ok", "1"}, {"bad=key", "2"}}),
            std::errc::invalid_argument);
  EXPECT_EQ(readBytes(file_), replaced);
  // An empty list leaves no header either, so it amounts to deleting the section.
  ASSERT_FALSE(replaceSection(file_, "PLAN", Entries{}));
  EXPECT_EQ(readBytes(file_), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST_F(ProfileTest, WriteValuesIsWritesInOrderInOneChange) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  const std::string start = "[A]\r\nx=1\r\n[Plan]\r\nold=1\r\n";
  // Covers a key already there, a new one, and the new one again in capitals, which must find the
  // line just added: the result is new=4.
  const Entries entries = {{"old", "2"}, {"new", "3"}, {"NEW", "4"}};
  writeBytes(file_, start);
  for (const auto& [key, value] : entries) ASSERT_FALSE(writeValue(file_, "plan", key, value));
  const std::string oneByOne = readBytes(file_);
  writeBytes(file_, start);
  ASSERT_FALSE(writeValues(file_, "plan", entries));
  EXPECT_EQ(readBytes(file_), oneByOne);
  EXPECT_EQ(oneByOne, "[A]\r\nx=1\r\n[Plan]\r\nold=2\r\nnew=4\r\n");
  // The first entry is valid on its own, yet old must stay 2 because the second is refused.
  EXPECT_EQ(writeValues(file_, "plan", Entries{{"old", "9"}, {"bad=key", "2"}}),
            std::errc::invalid_argument);
  EXPECT_EQ(readBytes(file_), oneByOne);
}

TEST_F(ProfileTest, DeletingWhatDoesNotExistChangesNothing) {
  const std::string bytes = "[a]\nx=1\n";  // LF ends: a rewrite would show
  writeBytes(file_, bytes);
  struct stat before;
  // The inode is noted because a rewrite that puts a new file in place of the old one would change
  // it even if the bytes were equal.
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  EXPECT_FALSE(deleteKey(file_, "a", "y"));
  EXPECT_FALSE(deleteKey(file_, "b", "x"));
  // A name the code page cannot hold counts as not found when deleting, whereas writeValue refuses
  // it with an error.
  EXPECT_FALSE(deleteKey(file_, "a", "\u4E2D"));
  EXPECT_FALSE(deleteSection(file_, "b"));
  struct stat after;
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(readBytes(file_), bytes);

  const std::string missing = path("missing.ini");
  EXPECT_FALSE(deleteKey(missing, "a", "x"));
  EXPECT_FALSE(deleteSection(missing, "a"));
  // Deleting from a missing file succeeds without creating it.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ProfileTest, FirstOfDuplicateSectionsAndKeysIsReadAndWritten) {
  writeBytes(file_, "[s]\r\nk=first\r\nK=second\r\n[S]\r\nk=other\r\nonly=later\r\n");
  EXPECT_EQ(readValue(file_, "s", "k"), "first");
  // The key stands only in the second [S], which is not read, and the sections are not merged.
  EXPECT_EQ(readValue(file_, "s", "only"), std::nullopt);
  EXPECT_EQ(readKeys(file_, "s"), Names{"k"});
  EXPECT_EQ(readSections(file_), Names{"s"});
  ASSERT_FALSE(writeValue(file_, "S", "K", "new"));
  // Added to the first section although the second already has the key; the second stays as it
  // was.
  ASSERT_FALSE(writeValue(file_, "S", "only", "x"));
  EXPECT_EQ(readBytes(file_),
            "[s]\r\nk=new\r\nK=second\r\nonly=x\r\n[S]\r\nk=other\r\nonly=later\r\n");
  ASSERT_FALSE(deleteKey(file_, "s", "k"));
  // Deleting takes the first match alone, so the K line that was hidden behind it is now the one
  // read.
  EXPECT_EQ(readValue(file_, "s", "k"), "second");
}

// A section that a hand edit left twice is deleted or replaced whole: its later copy, never read
// while the first stood, does not take its place with the values it held.
TEST_F(ProfileTest, DeletingOrReplacingASectionTakesEveryCopyOfIt) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  const std::string twice = "[Band]\r\nb20=14000-14350\r\n[A]\r\nx=1\r\n[band]\r\nb80=old\r\n";
  // The two copies differ in case and have another section between them, so a delete that stopped
  // at the first copy would leave b80 readable.
  writeBytes(file_, twice);
  ASSERT_FALSE(deleteSection(file_, "BAND"));
  EXPECT_EQ(readBytes(file_), "[A]\r\nx=1\r\n");
  EXPECT_EQ(readValue(file_, "band", "b80"), std::nullopt);

  writeBytes(file_, twice);
  ASSERT_FALSE(replaceSection(file_, "Band", Entries{{"b40", "7000-7200"}}));
  // Both copies are gone before the new section is added, which is why it follows [A] instead of
  // taking the old place.
  EXPECT_EQ(readBytes(file_), "[A]\r\nx=1\r\n[Band]\r\nb40=7000-7200\r\n");
}

TEST_F(ProfileTest, KeysComeBackInFileOrderWithoutLimit) {
  // The band plan: keys are written in a chosen order and must come back in it.
  const Names bands{"Band160M", "Band80M", "Band2M", "Band70CM", "Band10M"};
  for (const auto& band : bands) ASSERT_FALSE(writeValue(file_, "velmar_freq_values", band, "1"));
  EXPECT_EQ(readKeys(file_, "VELMAR_FREQ_VALUES"), bands);

  // 300 DXCC entity keys: far beyond what a 4096-character name list would hold.
  Names keys;
  std::string many;
  for (int i = 0; i < 300; ++i) {
    keys.push_back("PacketSpotDxcc_Entity_" + std::to_string(i));
    many += keys.back() + "=" + std::to_string(i) + "\r\n";
  }
  writeBytes(file_, "[PacketSpotDxcc]\r\n" + many);
  EXPECT_EQ(readKeys(file_, "PacketSpotDxcc"), keys);
  // Looks up the last key, in lower case, to show that values as well as names are reached beyond
  // the long list.
  EXPECT_EQ(readValue(file_, "PacketSpotDxcc", "packetspotdxcc_entity_299"), "299");

  // The last letter takes two bytes in UTF-8 and one in the code page, so a cut or a miscounted
  // length would damage it.
  const std::string longValue = std::string(4999, 'x') + "\u00e4";  // 5,000 characters
  ASSERT_FALSE(writeValue(file_, "QslMatrix", "Entities", longValue));
  EXPECT_EQ(readValue(file_, "QslMatrix", "Entities"), longValue);
}

TEST_F(ProfileTest, StoresWindows1252AndMatchesItsLettersIgnoringCase) {
  ASSERT_FALSE(writeValue(file_, "velmar_contest", "Großfelder", "ä"));
  EXPECT_EQ(readBytes(file_),
            "[velmar_contest]\r\nGro\xDF"
            "felder=\xE4\r\n");
  // The umlaut-free letters change case here while the sharp s stays; the next writes change the
  // case of real umlauts.
  EXPECT_EQ(readValue(file_, "velmar_contest", "GROßFELDER"), "ä");
  EXPECT_EQ(readKeys(file_, "velmar_contest"), Names{"Großfelder"});

  ASSERT_FALSE(writeValue(file_, "Ämter", "Ödland", "1"));
  // Must hit the entry written just before: if case folding covered ASCII alone, a second section
  // and key would appear.
  ASSERT_FALSE(writeValue(file_, "ämter", "öDLAND", "2"));
  EXPECT_EQ(readValue(file_, "ÄMTER", "ödland"), "2");
  EXPECT_EQ(readSections(file_), (Names{"velmar_contest", "Ämter"}));

  // A byte the code page leaves undefined still reads back as it was.
  writeBytes(file_, "[s]\r\nk=\x81\r\n");
  // Passes the value just read straight back to the writer, so both conversions have to agree on
  // this byte.
  ASSERT_FALSE(writeValue(file_, "s", "k", *readValue(file_, "s", "k")));
  EXPECT_EQ(readBytes(file_), "[s]\r\nk=\x81\r\n");
}

TEST_F(ProfileTest, RejectsWritesThatWouldNotReadBackAndLeavesTheFile) {
  const std::string bytes = "[s]\r\nk=1\r\n";
  writeBytes(file_, bytes);
  struct Case {
    std::string section, key, value;
    std::errc error;
  };
  // The first two cannot be stored in Windows-1252. The others would change the structure of the
  // file: a line a=b=v, for instance, cannot be told from key a with the value b=v.
  const Case cases[] = {
      {"s", "k", "中文", std::errc::illegal_byte_sequence},
      {"中", "k", "v", std::errc::illegal_byte_sequence},
      {"s", "k", "two\r\nlines", std::errc::invalid_argument},
      {"s", "a=b", "v", std::errc::invalid_argument},
      {"s", ";k", "v", std::errc::invalid_argument},
      {"s", "[k]", "v", std::errc::invalid_argument},
      {"a]b", "k", "v", std::errc::invalid_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key + "/" + c.value);
    EXPECT_EQ(writeValue(file_, c.section, c.key, c.value), c.error);
    // Compared after each case, so a refusal that had already touched the file is pinned to its
    // own case.
    EXPECT_EQ(readBytes(file_), bytes);
  }
}

TEST_F(ProfileTest, TwoUsersOfOneFileSeeTheLastValue) {
  // Another spelling of the same path, so anything remembered under the path text would be held
  // twice and could go stale.
  const std::string sameFile = folder_ + "/./velmar.ini";
  for (int i = 0; i < 20; ++i) {
    // The roles swap each round, so either spelling has to see what was just written through the
    // other.
    const std::string& writer = i % 2 ? file_ : sameFile;
    const std::string& reader = i % 2 ? sameFile : file_;
    ASSERT_FALSE(writeValue(writer, "velmar_paths", "Logfile_name", "LOG" + std::to_string(i)));
    // i % 3 gives three names over 20 rounds, so the later rounds rewrite existing keys and the
    // list stays at three.
    ASSERT_FALSE(writeValue(writer, "WindowPos", "Main" + std::to_string(i % 3), "x"));
    EXPECT_EQ(readValue(reader, "VELMAR_PATHS", "logfile_name"), "LOG" + std::to_string(i));
  }
  EXPECT_EQ(readKeys(file_, "WindowPos"), (Names{"Main0", "Main1", "Main2"}));
}

TEST_F(ProfileTest, FailedWritesReportTheReasonAndChangeNothing) {
  writeBytes(path("plain"), "not a folder");
  // Missing folders are not created: the caller gets the reason instead.
  EXPECT_EQ(writeValue(path("missing/velmar.ini"), "s", "k", "v"),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(writeValue(path("plain/velmar.ini"), "s", "k", "v"), std::errc::not_a_directory);
  EXPECT_EQ(writeValue(folder_, "s", "k", "v"), std::errc::is_a_directory);
  EXPECT_EQ(readBytes(path("plain")), "not a folder");
  // The one entry is the file "plain" from the start of the test.
  EXPECT_EQ(entryCount(), 1u);  // no temporary file left behind
}

TEST_F(ProfileTest, ReadOnlyFileOrFolderIsNotWritten) {
  os::testing::DeniedAsRoot denied;
  const std::string bytes = "[s]\r\nk=1\r\n";
  writeBytes(file_, bytes);
  // The folder is still writable, and renaming a new file over the old one asks for no right to
  // the old file. The refusal therefore has to come from the file's own mode.
  ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
  EXPECT_EQ(writeValue(file_, "s", "k", "2"), std::errc::permission_denied);
  EXPECT_EQ(deleteKey(file_, "s", "k"), std::errc::permission_denied);
  EXPECT_EQ(readBytes(file_), bytes);

  ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
  // Now the reverse: the file may be written but nothing can be created in its folder, so both an
  // existing and a new file are refused.
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  EXPECT_EQ(writeValue(file_, "s", "k", "2"), std::errc::permission_denied);
  EXPECT_EQ(writeValue(path("new.ini"), "s", "k", "2"), std::errc::permission_denied);
  // Write permission has to come back before the test ends, since the folder cannot be emptied
  // without it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0700), 0);
  EXPECT_EQ(readBytes(file_), bytes);
  EXPECT_EQ(entryCount(), 1u);
}

TEST_F(ProfileTest, ReplacementKeepsModeAndFollowsLinks) {
  writeBytes(file_, "[s]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  const std::string link = path("link.ini");
  // The link target is relative and so is resolved from the folder of the link.
  ASSERT_EQ(::symlink("velmar.ini", link.c_str()), 0);
  ASSERT_FALSE(writeValue(link, "s", "k", "2"));
  struct stat st;
  // lstat looks at the link itself: a save that replaced the link with a plain file would fail the
  // next check.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  // A newly created file would get its mode from the defaults, so 0640 has to be carried over on
  // purpose.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(readValue(file_, "s", "k"), "2");
  // The file and its link, with no temporary file beside them.
  EXPECT_EQ(entryCount(), 2u);
}

TEST_F(ProfileTest, GoldenFileOfWritesAndDeletes) {
  // A configuration file as the settings dialogs build it, including an upper-cased write.
  ASSERT_FALSE(writeValue(file_, "velmar_paths", "Logfile_Path", "C:\\VELMAR\\LOG\\"));
  ASSERT_FALSE(writeValue(file_, "velmar_paths", "Logfile_name", "Log"));
  ASSERT_FALSE(writeValue(file_, "velmar_config_general", "InstLang", "1"));
  ASSERT_FALSE(writeValue(file_, "velmar_config_general", "Ortsname", "Großfelder"));
  ASSERT_FALSE(writeValue(file_, "velmar_config_general", "DistanceKm", "YES"));
  ASSERT_FALSE(writeValue(file_, "WindowPos", "Main", "10,10,800,600"));
  // Replaces "Log" from above through another spelling, so the golden text holds a single
  // Logfile_name line.
  ASSERT_FALSE(writeValue(file_, "Velmar_Paths", "logfile_name", "Hauptlog"));
  ASSERT_FALSE(writeValue(file_, "velmar_Colors", "GridBack", "{ 200;200;255 }"));
  ASSERT_FALSE(deleteKey(file_, "VELMAR_CONFIG_GENERAL", "instlang"));
  // Joins the first section although others follow it by now, so the line lands after Logfile_name
  // and not at the end of the file.
  ASSERT_FALSE(writeValue(file_, "velmar_paths", "BackupPath", "D:\\SICHERUNG"));
  ASSERT_FALSE(deleteSection(file_, "windowpos"));
  // An empty value is kept as a line of its own and does not delete the key.
  ASSERT_FALSE(writeValue(file_, "velmar_Colors", "Empty", ""));
  EXPECT_EQ(readBytes(file_),
            "[velmar_paths]\r\n"
            "Logfile_Path=C:\\VELMAR\\LOG\\\r\n"
            "Logfile_name=Hauptlog\r\n"
            "BackupPath=D:\\SICHERUNG\r\n"
            "[velmar_config_general]\r\n"
            "Ortsname=Gro\xDF"
            "felder\r\n"
            "DistanceKm=YES\r\n"
            "[velmar_Colors]\r\n"
            "GridBack={ 200;200;255 }\r\n"
            "Empty=\r\n");
}

}  // namespace
}  // namespace ini
