/*
 * Checks how callbook answers from two CD libraries and from XML or HTML pages are cut into
 * numbered fields. The fixture puts fake libraries in place of the real ones, sets their paths as
 * globals and records message boxes, so a test sets up an answer, calls the reader and then looks
 * at both the fields and what the library was asked. The page readers need none of this and work
 * on plain strings. Fields are numbered from 1 in the rules but indexed from 0 in the results.
 */
#include "radio/callbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/lang/texts.h"
#include "settings/settings.h"

namespace radio {
namespace {

using namespace std::string_literals;

// A RACB library that answers from fixed values and remembers what it was asked.
class FakeRacb : public RacbLibrary {
 public:
  bool present = true;
  std::uint16_t version = 9;
  std::uint16_t accepted = 0;
  std::string answer;  // written with its zero byte when found
  bool found = true;
  std::string askedPath, askedCall;
  std::string bufferSeen;

  bool installed() const override { return present; }
  void cGetVersionNr(std::uint16_t* v) override { *v = version; }
  void cCheckDatabaseFormat(const char* path, std::uint16_t* a, std::uint16_t*) override {
    askedPath = path;
    *a = accepted;
  }
  void cGetCallInfo(const char* path, const char* call, char* buffer,
                    std::uint16_t* status) override {
    askedPath = path;
    askedCall = call;
    // The buffer is copied before anything is written to it, so a test can check how the caller
    // prepared it.
    bufferSeen.assign(buffer, kAnswerSize);
    EXPECT_EQ(*status, kStatusPreset);
    // An unknown call leaves the status at its preset and the buffer untouched; the status alone
    // has to tell the caller that nothing was found.
    if (!found) return;
    std::memcpy(buffer, answer.data(), std::min(answer.size(), kAnswerSize));
    *status = kStatusFound;
  }
};

class FakeHamCall : public HamCallLibrary {
 public:
  std::string answer;
  int result = 0;
  std::string askedPath, askedCall;
  int askedSize = 0;

  int LookupCallSign(const char* path, const char* call, int size, char* buffer) override {
    askedPath = path;
    askedCall = call;
    askedSize = size;
    // The result is set apart from the answer's size, so a test can deliver bytes and still report
    // 0, which means not found.
    std::memcpy(buffer, answer.data(), std::min<std::size_t>(answer.size(), size));
    return result;
  }
};

class CallbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::SETGLOBAL(xbase::Symbol("GCCD_PATH"), xbase::Value("D:\\RACB\\"));
    framework::SETGLOBAL(xbase::Symbol("GCCD1_PATH"), xbase::Value("E:\\HAMCALL\\"));
    ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR) + "/resources/VELMARUK.DLL"));
  }
  // These globals, texts and settings belong to the whole process. Without the reset, the
  // installed mark set by the CD test would still be on in later tests.
  void TearDown() override {
    framework::AXITGLOBAL();
    lang::unload();
    settings::definitions().DEF_CD_RACB_INST = false;
  }

  std::shared_ptr<FakeRacb> racb_ = std::make_shared<FakeRacb>();
  std::shared_ptr<FakeHamCall> hamCall_ = std::make_shared<FakeHamCall>();
  // Declared after the two fakes because members are built in order and destroyed in reverse: the
  // guard takes them when they exist and goes before they do. The box guard follows boxes_ for the
  // same reason.
  CallbookLibraryGuard guard_{racb_, hamCall_};
  std::vector<framework::MessageBoxRequest> boxes_;
  framework::MessageBoxGuard boxGuard_{[this](const framework::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return 1;
  }};
};

TEST_F(CallbookTest, RacbAnswerSplitsAtControlBytes) {
  // The literals are broken after a tag byte because a hex escape takes in every hex digit that
  // follows, so \x05 and the D of D-12345 would merge. The s suffix and the added '\0' give the
  // string a real zero byte at its end.
  racb_->answer =
      "\x02QTH TEXT\x05"
      "D-12345"s +
      '\0';
  std::optional<CallbookFields> f = SEPARATERACB("DL1ABC");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 26u);
  // The value of a control byte is the field number: \x02 opens field 2 and \x05 field 5. Fields
  // without a tag stay empty.
  for (int n = 1; n <= 26; ++n) {
    const std::string expected = n == 2 ? "QTH TEXT" : n == 5 ? "D-12345" : "";
    EXPECT_EQ((*f)[n - 1], expected) << n;
  }
  EXPECT_EQ(racb_->askedCall, "dl1abc");
  EXPECT_EQ(racb_->askedPath, "D:\\RACB\\");
  // The library gets a buffer of 500 blanks, which is also the size of kAnswerSize.
  EXPECT_EQ(racb_->bufferSeen, std::string(500, ' '));
}

TEST_F(CallbookTest, RacbTextOutsideFieldsIsCarriedAndUnknownCallGivesNothing) {
  // Text before the first tag and after tag 27 lands in the next stored field.
  CallbookFields f = splitRacbAnswer(
      "lead\x19"
      "A\x1b"
      "B\x1a"
      "Z"s +
      '\0');
  // \x19 is 25, so "lead" waits and is joined with A in field 25. \x1b is 27, beyond the 26
  // fields, so B is held until \x1a opens field 26 and gives BZ.
  EXPECT_EQ(f[24], "leadA");
  EXPECT_EQ(f[25], "BZ");
  // An answer that fills the buffer without a zero byte ends at the buffer's end.
  CallbookFields full = splitRacbAnswer("\x04" + std::string(499, 'x'));
  EXPECT_EQ(full[3], std::string(499, 'x'));
  // Windows-1252 bytes come back as UTF-8.
  EXPECT_EQ(splitRacbAnswer("\x19M\xfcller"s + '\0')[24], "Müller");

  racb_->found = false;
  EXPECT_FALSE(SEPARATERACB("N0CALL"));
}

TEST_F(CallbookTest, HamCallAnswerSplitsAtTagBytes) {
  // A tag byte closes the text before it and opens the field at index byte minus 181: \xb6 is 182
  // and gives index 1, \xb8 is 184 and gives index 3. The text ahead of the first tag is field 1.
  // The last \xc8 is there to close JON.
  hamCall_->answer =
      "AB1CD\xb6"
      "EXTRA\xb8"
      "JON\xc8"s;
  // The library's result is the length of its answer, and the reader relies on it to know where to
  // stop.
  hamCall_->result = static_cast<int>(hamCall_->answer.size());
  std::optional<CallbookFields> f = SEPARATEBUCK("AB1CD");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 39u);
  EXPECT_EQ((*f)[0], "AB1CD");
  EXPECT_EQ((*f)[1], "EXTRA");
  EXPECT_EQ((*f)[3], "JON");
  EXPECT_EQ(hamCall_->askedCall, "AB1CD");
  EXPECT_EQ(hamCall_->askedPath, "E:\\HAMCALL\\");
  EXPECT_EQ(hamCall_->askedSize, 1500);

  // Without the final tag the last text is not stored; a tag of field 40 or more carries on.
  CallbookFields open = splitHamCallAnswer(
      "AB1CD\xb6"
      "EXTRA\xb8"
      "JON"s,
      14);
  EXPECT_EQ(open[3], "");
  // \xdc is 220 and would be index 39, past the 39 fields, so B is carried until \xb7 opens index
  // 2 and becomes BC.
  CallbookFields carried = splitHamCallAnswer(
      "\xb6"
      "A\xdc"
      "B\xb7"
      "C\xb8"s,
      7);
  EXPECT_EQ(carried[1], "A");
  EXPECT_EQ(carried[2], "BC");
  // Only the first `length` bytes count.
  EXPECT_EQ(splitHamCallAnswer("X\xb6Y\xb7"s, 2)[0], "X");
  EXPECT_EQ(splitHamCallAnswer("X\xb6Y\xb7"s, 2)[1], "");

  hamCall_->result = 0;
  EXPECT_FALSE(SEPARATEBUCK("AB1CD"));
}

// The check passes with version 9 and an accepted value of 0. A failing check returns false in
// either case; the installed mark decides only whether a box is shown.
TEST_F(CallbookTest, CheckCallbookCdWarnsOnlyWhenMarkedInstalled) {
  EXPECT_TRUE(CHECK_CALLBOOKCD());
  EXPECT_EQ(racb_->askedPath, "D:\\RACB\\");

  racb_->version = 8;
  EXPECT_FALSE(CHECK_CALLBOOKCD());
  EXPECT_TRUE(boxes_.empty());
  settings::definitions().DEF_CD_RACB_INST = true;
  EXPECT_FALSE(CHECK_CALLBOOKCD());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, lang::text(1885));
  EXPECT_EQ(boxes_[0].text, lang::text(1886));
  EXPECT_FALSE(boxes_[0].text.empty());
  EXPECT_EQ(boxes_[0].style, framework::MB_ICONEXCLAMATION);

  // The version is put right first so that the accepted value is the sole cause of this failure.
  // It stays at 3 for the next call, where the third box's text shows that a missing library is
  // reported as such.
  racb_->version = 9;
  racb_->accepted = 3;
  EXPECT_FALSE(CHECK_CALLBOOKCD());
  racb_->present = false;
  EXPECT_FALSE(CHECK_CALLBOOKCD());
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].text, lang::text(1888));
}

// A plain TEST, without the fixture, so no guard replaces the built-in libraries.
TEST(CallbookBuiltIn, CdLibrariesAreNotInstalled) {
  EXPECT_FALSE(racbLibrary().installed());
  EXPECT_FALSE(CHECK_CALLBOOKCD());
  EXPECT_FALSE(SEPARATERACB("DL1ABC"));
  EXPECT_FALSE(SEPARATEBUCK("DL1ABC"));
}

const char* kXml =
    "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>AA7BQ</call><fname>FRED L</fname>"
    "<name>LLOYD</name><addr1>8711 E PINNACLE PEAK RD 193</addr1><addr2>SCOTTSDALE</addr2>"
    "<state>AZ</state><zip>85255</zip><country>United States</country><lat>34.23456</lat>"
    "<lon>-112.34356</lon><grid>dm32af</grid><county>Maricopa</county><class>E</class>"
    "<efdate>2000-01-20</efdate><email>fred@example.org</email><GMTOffset>-7</GMTOffset>"
    "<qslmgr>NONE</qslmgr></Callsign></QRZDatabase>";

TEST(QrzXml, FillsTheFifteenElements) {
  std::optional<CallbookFields> f = SEPARATE_QRZ_XML(kXml);
  ASSERT_TRUE(f);
  // The country fills both elements 9 and 10, and the longitude comes before the latitude. Element
  // 14 is empty because a manager of NONE counts as no manager, and element 15 is the city taken
  // from addr2.
  const std::vector<std::string> expected = {
      "FRED L LLOYD, 8711 E PINNACLE PEAK RD 193, SCOTTSDALE",
      "AZ",
      "85255",
      "Maricopa",
      "E",
      "2000-01-20",
      "fred@example.org",
      "-7",
      "United States",
      "United States",
      "-112.34356",
      "34.23456",
      "DM32AF",
      "",
      "SCOTTSDALE"};
  EXPECT_EQ(*f, expected);

  std::string withManager = kXml;
  withManager.replace(withManager.find("NONE"), 4, "W1XYZ");
  EXPECT_EQ((*SEPARATE_QRZ_XML(withManager))[13], "W1XYZ");
  EXPECT_FALSE(SEPARATE_QRZ_XML("<QRZDatabase><Session><Error>Not found</Error></Session>"));
}

TEST(QrzXml, TagsMatchWholeAndInOrder) {
  // "name" must not match inside "<fname>", or the first name would be returned as the surname.
  EXPECT_EQ(GET_QRZ_XML("name", "<fname>FRED</fname><name>LLOYD</name>"), "LLOYD");
  EXPECT_EQ(GET_QRZ_XML("name", "<fname>FRED</fname>"), "");
  // A closing tag ahead of the opening one does not count, and a value that is never closed gives
  // an empty text.
  EXPECT_EQ(GET_QRZ_XML("zip", "</zip><zip>1"), "");
  EXPECT_EQ(GET_QRZ_XML("zip", "<zip></zip>"), "");
  // Missing values leave their separators.
  EXPECT_EQ((*SEPARATE_QRZ_XML("<Callsign><name>X</name></Callsign>"))[0], " X, , ");
}

// Services that wrap names in CDATA sections or break an address over several lines.
TEST(QrzXml, CdataSectionsAndLineBreaksGiveOneLineOfText) {
  std::optional<CallbookFields> f = SEPARATE_QRZ_XML(
      "<QRZDatabase xmlns=\"http://xmldata.qrz.com\"><Callsign><fname><![CDATA[Se\xC3\xA1n]]>"
      "</fname><name>O'<![CDATA[Brien & Sons]]></name><addr1>Flat 2\r\n12 High St</addr1>"
      "<addr2><![CDATA[10115\nBerlin]]></addr2><qslmgr><![CDATA[NONE]]></qslmgr>"
      "<country>Ireland\n</country><grid><![CDATA[io63</grid></Callsign>");
  ASSERT_TRUE(f);
  // The ampersand from the CDATA section comes out as &amp;, the form it would have in ordinary
  // XML text. The \r\n in the address turns into one blank, not two.
  EXPECT_EQ((*f)[0], "Se\xC3\xA1n O'Brien &amp; Sons, Flat 2 12 High St, 10115 Berlin");
  EXPECT_EQ((*f)[14], "Berlin");
  EXPECT_EQ((*f)[13], "");
  // The line break becomes a blank and is not trimmed in an XML value.
  EXPECT_EQ((*f)[8], "Ireland ");
  EXPECT_EQ((*f)[12], "IO63");  // an unended section runs to the element's end

  std::optional<CallbookFields> p = SEPARATE_QRZ_PLAIN(
      "csign<p>JOHN\r\nDOE</p><p>123 MAIN ST\n</p><p>Los Angeles,\nCA\t90001\n</p>"
      "<p>USA\r\n</p>" +
      std::string("<tr><td>Grid Square:</td><td class=\"v\">dm04\nxa</td></tr>"));
  ASSERT_TRUE(p);
  // Only the end of the joined address is trimmed; the blank left by the line break after "123
  // MAIN ST" stays before its comma.
  EXPECT_EQ((*p)[0], "JOHN DOE, 123 MAIN ST , Los Angeles, CA 90001");
  EXPECT_EQ((*p)[1], "CA");
  EXPECT_EQ((*p)[2], "90001");
  EXPECT_EQ((*p)[8], "USA");
  EXPECT_EQ((*p)[12], "DM04 XA");
  EXPECT_EQ((*p)[14], "Los Angeles");
}

// A word with digits at either end is taken as the postal code and dropped, even with letters in
// it as in D-80331. Without digits the whole text is the city, so Los Angeles keeps both words.
TEST(CityRule, DigitsOnEitherSide) {
  EXPECT_EQ(cityOfAddress("1010 Vienna"), "Vienna");
  EXPECT_EQ(cityOfAddress("Springfield 62701"), "Springfield");
  EXPECT_EQ(cityOfAddress("Los Angeles"), "Los Angeles");
  EXPECT_EQ(cityOfAddress("Berlin"), "Berlin");
  EXPECT_EQ(cityOfAddress("D-80331 Munich"), "Munich");
}

std::string label(const std::string& name, const std::string& value) {
  return "<tr><td class=\"l\">" + name + ":</td><td class=\"v\">" + value + "</td></tr>";
}

// With false the page lacks the paragraphs for place and country but keeps every label, which
// shows that the two sources are read independently.
std::string plainPage(bool threeParagraphs) {
  std::string page = "csign=W6XYZ<div><p>JOHN Q DOE</p><p>123 MAIN ST</p>";
  if (threeParagraphs) page += "<p>Los Angeles, CA 90001  </p><p>USA  </p>";
  page += "<table>" + label("US County", "Los Angeles") + label("Grid Square", "dm04xa") +
          label("Longitude", "-118.2437") + label("Latitude", "34.0522") +
          label("Effective", "2019-05-01 and more") + label("GMT Offset", "-8 hours") +
          "</table><b>QSL:</b>   via bureau <br>";
  return page;
}

TEST(QrzPlain, ParagraphsAndLabels) {
  std::optional<CallbookFields> f = SEPARATE_QRZ_PLAIN(plainPage(true));
  ASSERT_TRUE(f);
  EXPECT_EQ((*f)[0], "JOHN Q DOE, 123 MAIN ST, Los Angeles, CA 90001");
  EXPECT_EQ((*f)[1], "CA");
  EXPECT_EQ((*f)[2], "90001");
  EXPECT_EQ((*f)[3], "Los Angeles");
  // The date keeps the blank that follows it but loses the words behind, while the GMT offset is
  // cut down to -8.
  EXPECT_EQ((*f)[5], "2019-05-01 ");
  EXPECT_EQ((*f)[7], "-8");
  EXPECT_EQ((*f)[8], "USA");
  // Unlike the XML reader, the plain one leaves element 10 empty.
  EXPECT_EQ((*f)[9], "");
  EXPECT_EQ((*f)[10], "-118.2437");
  EXPECT_EQ((*f)[11], "34.0522");
  EXPECT_EQ((*f)[12], "DM04XA");
  EXPECT_EQ((*f)[13], "via bureau");
  EXPECT_EQ((*f)[14], "Los Angeles");
}

TEST(QrzPlain, TwoParagraphsStillGiveTheLabelledValues) {
  std::optional<CallbookFields> f = SEPARATE_QRZ_PLAIN(plainPage(false));
  ASSERT_TRUE(f);
  // State, postal code, country and city come from the missing paragraphs. Longitude, county and
  // the like still come from their labels.
  for (int n : {1, 2, 3, 9, 15}) EXPECT_EQ((*f)[n - 1], "") << n;
  EXPECT_EQ((*f)[3], "Los Angeles");
  EXPECT_EQ((*f)[12], "DM04XA");
  // A page without a single paragraph gives no answer at all, even with the csign mark.
  EXPECT_FALSE(SEPARATE_QRZ_PLAIN("<html>csign"));
}

TEST(QrzPlain, QslManagerAfterTheQslMark) {
  // The manager is found when a tag stands between the mark and the value, and the blanks around
  // it are removed.
  std::string page = "csign<p>A</p>x QSL:<b> W1XYZ </b>";
  EXPECT_EQ((*SEPARATE_QRZ_PLAIN(page))[13], "W1XYZ");
  EXPECT_EQ(GET_QRZ("Missing", page), "");
}

// Titles match in either case and need no blank after them. A run such as prof.dr.dr. counts as
// one title, but Dipl.Ing. after "Dr. " is a second one and stays. Drake has no dot after its Dr,
// so the name comes back untouched, trailing blanks included.
TEST(CleanName, RemovesOneLeadingTitle) {
  EXPECT_EQ(CLEAN_NAME("Dr.Ing. Hans Meier"), "Hans Meier");
  EXPECT_EQ(CLEAN_NAME("prof.dr.dr. Eva"), "Eva");
  EXPECT_EQ(CLEAN_NAME("Dr. Dipl.Ing. Karl"), "Dipl.Ing. Karl");
  EXPECT_EQ(CLEAN_NAME("Dipl.Phys.Anna"), "Anna");
  EXPECT_EQ(CLEAN_NAME("Drake Smith  "), "Drake Smith  ");
}

}  // namespace
}  // namespace radio
