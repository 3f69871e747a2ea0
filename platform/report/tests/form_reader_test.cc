/*
 * Tests the form reader on good text, damaged text and unusable files. A sample form is read,
 * checked value by value and written out again; a table of broken forms then pins the line and
 * reason of each error. Lengths are given in millimetres and held in tenths, so 190 becomes 1900.
 */
#include "platform/report/form_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/testing/scratch_folder.h"

namespace report {
namespace {

const char* kForm = R"F(# a logbook
report title="Logbook"
page size=A5 orientation=landscape margins=5,5,5,5
font name=body face="Courier New" size=9
font name=head face=Arial size=14 bold=yes
source name=Vel_Srch order=DATE
variable name=myCALL value=""
filter expr="BAND = 20"
band title height=10
  text at=0,0 size=100,8 font=head align=center value="Log of ""my"" station"
band group height=6 expr="DToS(DATUM)"
  field at=0,0 size=40,5 expr="DToC(DATUM)"
band detail height=5
  field at=0,0 size=30,5 font=body expr="CALLSIGN"
  line from=0,5 to=190,5
  box at=0,0 size=190,5
)F";

TEST(FormReader, ReadsEveryStatementAndWritesTheSameFormBack) {
  auto read = readForm(kForm);
  // The reason is fetched only when the check fails, which is the case where the result holds an
  // error.
  ASSERT_TRUE(std::holds_alternative<Form>(read)) << std::get<FormError>(read).reason;
  const Form& f = std::get<Form>(read);
  EXPECT_EQ(f.title, "Logbook");
  EXPECT_EQ(f.page.width, 2100);  // A5 turned
  EXPECT_EQ(f.page.height, 1480);
  // 2100 less a margin of 50 on either side.
  EXPECT_EQ(f.page.printableWidth(), 2000);
  ASSERT_EQ(f.sources.size(), 1u);
  EXPECT_EQ(f.sources[0].order, "DATE");
  EXPECT_EQ(f.filter, "BAND = 20");
  ASSERT_EQ(f.bands.size(), 3u);
  EXPECT_EQ(f.bands[0].items[0].text, "Log of \"my\" station");
  EXPECT_EQ(f.bands[0].items[0].align, Align::kCenter);
  EXPECT_EQ(f.bands[1].expression, "DToS(DATUM)");
  EXPECT_EQ(f.bands[2].items[1].kind, ItemKind::kLine);
  EXPECT_EQ(f.bands[2].items[1].width, 1900);
  // The field with CALLSIGN is on the fourteenth line of the sample, counting the comment.
  EXPECT_EQ(f.bands[2].items[0].line, 14);
  EXPECT_EQ(f.font("body").face, "Courier New");
  EXPECT_TRUE(f.font("head").bold);

  auto again = readForm(writeForm(f));
  ASSERT_TRUE(std::holds_alternative<Form>(again)) << std::get<FormError>(again).reason;
  // The two written texts are compared, which covers the whole form without a comparison of its
  // parts.
  EXPECT_EQ(writeForm(std::get<Form>(again)), writeForm(f));
}

TEST(FormReader, ADamagedFormNamesTheLineAndTheReason) {
  struct Case {
    std::string text;
    int line;
    std::string reason;  // a part of it
  } cases[] = {
      {"band detail height=5", 1, "begins with \"report\""},
      {"report\nband detail height=5\n  field at=0,0 size=10 expr=X", 3, "needs 2 lengths"},
      {"report\nband detail height=5\n  text at=0,0 size=1,1 value=\"open", 3, "unterminated"},
      {"report\nband middle height=5", 2, "must be title"},
      {"report\nband detail height=5\nband detail height=5", 3, "second \"detail\""},
      {"report\ntext at=0,0 size=1,1 value=x", 2, "outside a band"},
      {"report\nband detail height=5 colour=red", 2, "no attribute \"colour\""},
      {"report\nband detail height=lots", 2, "no length"},
      {"report\nband detail height=1e300", 2, "no length"},
      {"report\nband detail height=5\n  field at=0,0 size=1,1 font=x expr=A", 3, "no font"},
      {"report\nlabels columns=0 rows=8 width=70 height=37", 2, "whole number"},
      {"report\npage margins=110,0,110,0", 2, "no room"},
      {"report\nexec cmd=rm", 2, "unknown statement"},
      {"report\npage size=A4 size=A5", 2, "given twice"},
      {"report title=x", 0, "no detail band"},
      {"", 0, "no \"report\""},
      {std::string("report\n\0", 8), 2, "zero byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = readForm(c.text);
    ASSERT_TRUE(std::holds_alternative<FormError>(r));
    EXPECT_EQ(std::get<FormError>(r).line, c.line);
    // Only a part of the reason is matched, so the wording around it may change.
    EXPECT_NE(std::get<FormError>(r).reason.find(c.reason), std::string::npos)
        << std::get<FormError>(r).reason;
  }
}

TEST(FormReader, AMissingFileOrOneThatIsNoPlainFileIsAnError) {
  auto r = readFormFile("/nonexistent/form.rpt");
  ASSERT_TRUE(std::holds_alternative<FormError>(r));
  // A folder or a FIFO without a writer is refused at once, never waited on.
  os::testing::ScratchFolder folder;
  const std::string fifo = folder.str() + "/form.rpt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both names exist but are no plain files, and both must give the same reason.
  for (const std::string& path : {folder.str(), fifo}) {
    r = readFormFile(path);
    ASSERT_TRUE(std::holds_alternative<FormError>(r)) << path;
    EXPECT_EQ(std::get<FormError>(r).reason, "the name is no plain file") << path;
  }
}

}  // namespace
}  // namespace report
