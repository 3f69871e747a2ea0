// The division of an ADIF file into records and of a record into tags.
#include "exchange/adif_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qsoimport {
namespace {

// Every record as "NAME=value;..." lines.
std::vector<std::string> records(std::string_view file) {
  std::vector<std::string> out;
  // Returning true asks for the next record, so the list runs to the end of the file. The tags
  // keep the order in which they are handed over, and a name that occurs twice shows up twice.
  readAdifRecords(file, [&](const std::vector<AdifTag>& tags) {
    std::string line;
    for (const AdifTag& t : tags) line += t.name + "=" + t.value + ";";
    out.push_back(line);
    return true;
  });
  return out;
}

// Each case compares the whole list, so it fixes how many records come out as well as their tags.
// Names are expected in upper case and values in UTF-8, whatever the file holds.
TEST(AdifReader, FileShapes) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> expected;
  };
  // Lengths count bytes from behind the '>'. COMMENT:12 covers "a<b <QTH:3>c" exactly, so the '<'
  // inside is text. FREQ:6 would take "7.078<" and end inside the next head, so the value stops
  // before that '<'. NAME:4 on "Jörg" in UTF-8 covers only four of five bytes, but four characters
  // end right before the next tag, so characters are taken; "ét" in "étés" stays at three bytes,
  // because three characters would not reach the tag either.
  const Case cases[] = {
      {"header dropped, lower- and mixed-case tags and ends",
       "Log of DL1ABC <ADIF_VER:5>3.1.0 <eoh>\r\n<call:6>DL1ABC <Qso_Date:8:d>20031225 <eOr>\r\n",
       {"CALL=DL1ABC;QSO_DATE=20031225;"}},
      {"blanks in a tag head, also around the colon",
       "< CALL : 6 >DL1ABC< NAME:3 : S>Joe<EOR>",
       {"CALL=DL1ABC;NAME=Joe;"}},
      {"a value cut to its length; the rest up to the next tag dropped",
       "<NAME:3>Hansi <QTH:4>Bonn<EOR>",
       {"NAME=Han;QTH=Bonn;"}},
      {"a header without <EOH> counts as the first record's tags",
       "Exported <ADIF_VER:5>3.1.0<PROGRAMID:4>Test\n<CALL:4>K1AB<EOR>",
       {"ADIF_VER=3.1.0;PROGRAMID=Test;CALL=K1AB;"}},
      {"text after the last <EOR> is no record",
       "<CALL:4>K1AB<EOR><CALL:4>K2AB <QTH:3>Foo",
       {"CALL=K1AB;"}},
      {"no <EOR>, no record", "<CALL:4>K1AB <QTH:3>Foo", {}},
      {"what only begins like an end ends nothing",
       "<CALL:4>K1AB <EOF><eo<EOR><CALL:1>A<EO",
       {"CALL=K1AB;"}},
      {"LF alone and no line ends read alike",
       "<CALL:4>K1AB\n<RST_SENT:3>599\n<EOR>\n<CALL:4>K2AB<RST_SENT:3>579<EOR>",
       {"CALL=K1AB;RST_SENT=599;", "CALL=K2AB;RST_SENT=579;"}},
      {"a '<' inside a value stays in it and opens no tag",
       "<COMMENT:12>a<b <QTH:3>c<CALL:4>K1AB<EOR>",
       {"COMMENT=a<b <QTH:3>c;CALL=K1AB;"}},
      {"a '<' between tags opens none; tabs in a name are left out",
       "<CALL:4>K1AB x<y <\tq\tth:3>Foo<<EOR>",
       {"CALL=K1AB;QTH=Foo;"}},
      {"a length beyond the record takes what is left of it",
       "<CALL:4>K1AB<NAME:99>Jo<EOR><CALL:4>K2AB<EOR>",
       {"CALL=K1AB;NAME=Jo;", "CALL=K2AB;"}},
      {"line ends inside a value count in its length and are not stored",
       "<COMMENT:7>ab\r\ncd <CALL:4>K1AB<EOR>",
       {"COMMENT=abcd ;CALL=K1AB;"}},
      {"tags without ':', with length 0 or without '>' are not listed",
       "<APP_X><NAME:0><QTH:2>ab<CALL:4>K1AB<RIG:3",
       {}},
      {"... and leave the record's other tags", "<APP_X><NAME:0><QTH:2>ab<EOR>", {"QTH=ab;"}},
      {"both tags of one name are handed over, first first",
       "<CALL:4>K1AB<CALL:4>K2AB<EOR>",
       {"CALL=K1AB;CALL=K2AB;"}},
      {"Windows-1252 values become UTF-8", "<NAME:6>M\xFCller<EOR>", {"NAME=Müller;"}},
      {"a UTF-8 value cut inside a character drops the rest",
       "<NAME:2>M\xC3\xBCller<EOR>",
       {"NAME=M;"}},
      {"names and values longer than a word, their blanks, line ends and letters in any word",
       "<station_callsign:6>DL1XYZ< my_grid\tsquare_ext :2>AB<COMMENT:12>abcdefgh\r\nij<EOR>",
       {"STATION_CALLSIGN=DL1XYZ;MY_GRIDSQUARE_EXT=AB;COMMENT=abcdefghij;"}},
      {"a Windows-1252 character after the first word; a name byte above ASCII kept",
       "<COMMENT:10>abcdefghi\xFC<n\xE4me:2>ab<EOR>",
       {"COMMENT=abcdefghi\xC3\xBC;N\xE4ME=ab;"}},
      {"a short record ending in its only tag", "<c:1>A<EOR>", {"C=A;"}},
      // A length that cannot be right (past the record, or ending inside the next tag's head,
      // as a file saved again in another encoding has it) ends its value at the next tag.
      {"a length past the record ends the value at the next tag",
       "<CALL:4>K1AB<COMMENT:50>short <QSO_DATE:8>20240101<time_on:4>1200<EOR>",
       {"CALL=K1AB;COMMENT=short ;QSO_DATE=20240101;TIME_ON=1200;"}},
      {"a length ending inside the next tag's head",
       "<FREQ:6>7.078<QSO_DATE:8:D>20240101<NAME:5>J\xF6rg< QTH : 4 >Bonn<EOR>",
       {"FREQ=7.078;QSO_DATE=20240101;NAME=J\xC3\xB6rg;QTH=Bonn;"}},
      {"a UTF-8 file whose lengths count characters instead of bytes",
       "<NAME:4>J\xC3\xB6rg <QTH:6>Z\xC3\xBCrich<CALL:4>K1AB<COMMENT:3>\xC3\xA9t\xC3\xA9\r\n<EOR>",
       {"NAME=J\xC3\xB6rg;QTH=Z\xC3\xBCrich;CALL=K1AB;COMMENT=\xC3\xA9t\xC3\xA9;"}},
      {"... but bytes that are counted right are taken as counted",
       "<NAME:5>J\xC3\xB6rg's<QTH:3>\xC3\xA9t\xC3\xA9s<EOR>",
       {"NAME=J\xC3\xB6rg;QTH=\xC3\xA9t;"}},
      {"... but not a value that only ends in a '<'",
       "<COMMENT:3>x <<QTH:3>Foo<NAME:4>a <b<EOR>",
       {"COMMENT=x <;QTH=Foo;NAME=a <b;"}},
  };
  // The case's description goes into the failure message, and a failed case does not keep the
  // later ones from running.
  for (const Case& c : cases) EXPECT_EQ(records(c.file), c.expected) << c.what;
}

// The callback answers true for the first record and false for the second. The record that is
// answered with false still counts as handed over, so both numbers are 2, and the third record
// must not reach the callback.
TEST(AdifReader, StopsWhenAsked) {
  int seen = 0;
  const int handed = readAdifRecords("<CALL:1>A<EOR><CALL:1>B<EOR><CALL:1>C<EOR>",
                                     [&](const std::vector<AdifTag>&) { return ++seen < 2; });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(handed, 2);
}

// The reading thread hands over what the plain reading does, record for record, however the
// records fall into its batches; it stops where it is told to, and a failure of the caller's
// ends it too.
TEST(AdifReader, ReadingAheadHandsTheSameRecords) {
  // The header has a tag of its own, which must not turn up in the first record.
  std::string file = "Header <ADIF_VER:5>3.1.4 <EOH>\r\n";
  for (int i = 0; i < 2000; ++i) {
    const std::string call = "DL" + std::to_string(i) + "ABC";
    // The length follows the callsign, from 6 for DL0ABC to 9 for DL1999ABC, so the records differ
    // in size and do not start at regular distances.
    file += "<call:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8:D>20240101";
    // "Jürgen" takes seven bytes here but is given length 6, so these records need the reader's
    // counting by characters.
    if (i % 7 == 0) file += " <NAME:6>J\xC3\xBCrgen";
    // The four bytes "a<b>" hold both a '<' and a '>', which a search for record or tag limits
    // must not mistake for a tag.
    if (i % 11 == 0) file += " <COMMENT:4>a<b>";
    file += i % 5 == 0 ? " <eor>\r\n" : " <EOR>\n";
  }
  // A tag without an <EOR> after it makes no record, so the count expected below stays at 2000.
  file += "<CALL:4>REST";
  // The setting outlives this test, so its old value is kept here and put back in the last line.
  // The EXPECT checks in between do not leave the function when they fail.
  const std::size_t saved = std::exchange(adifBytesToReadAhead(), 0);
  std::vector<std::string> ahead;
  const int handed = readAdifRecordsAhead(file, [&](const std::vector<AdifTag>& tags) {
    std::string line;
    for (const AdifTag& t : tags) line += t.name + "=" + t.value + ";";
    ahead.push_back(line);
    return true;
  });
  EXPECT_EQ(handed, 2000);
  // The plain reading of the same text is the measure, for the order of the records as well as for
  // their content.
  EXPECT_EQ(ahead, records(file));

  // The 700th call returns false and is still counted. That seen is also 700 shows that no record
  // already read ahead is handed over after the stop.
  int seen = 0;
  EXPECT_EQ(readAdifRecordsAhead(file, [&](const std::vector<AdifTag>&) { return ++seen < 700; }),
            700);
  EXPECT_EQ(seen, 700);
  EXPECT_THROW(readAdifRecordsAhead(file,
                                    [&](const std::vector<AdifTag>& tags) -> bool {
                                      // The callsign is written first in every record, so it is
                                      // tags[0]. DL300ABC is the 301st record, well inside the
                                      // file, and the exception has to come out of the call
                                      // itself.
                                      if (tags[0].value == "DL300ABC")
                                        throw std::runtime_error("x");
                                      return true;
                                    }),
               std::runtime_error);
  adifBytesToReadAhead() = saved;
}

// Records built to make a reader go back over what it read: each shape is 20 MB in one record.
// Nothing is asserted about the time; a reader that is quadratic in any of them does not finish.
TEST(AdifReader, HostileRecordsAreReadInOnePass) {
  constexpr std::size_t kSize = 20u << 20;
  // Each shape repeats something that looks like the start of a tag or of a record's end, or
  // announces a length far beyond the record. A reader that searched on to the far end from every
  // such place would need steps in the square of 20 million.
  const std::string shapes[] = {
      std::string(kSize, '<') + "><CALL:1>A<EOR>",
      "<CALL:1>A" + std::string(kSize, '<') + "<EOR>",
      [] {
        // These heads have a colon and a length but no '>' of their own; the first '>' comes only
        // after the whole run.
        std::string s;
        while (s.size() < kSize) s += "<A<B:1:";
        return s + "><CALL:1>A<EOR>";
      }(),
      "<COMMENT:99999999>" + std::string(kSize, 'x') + "<EOR>",
      [] {
        // Each piece begins like <EOR> and breaks off, so the search for the record's end has to
        // give up and go on at every one.
        std::string s;
        while (s.size() < kSize) s += "<eo<EO<e";
        return s + "<EOR>";
      }(),
  };
  for (const std::string& file : shapes) {
    int seen = 0;
    readAdifRecords(file, [&](const std::vector<AdifTag>&) { return ++seen, true; });
    // A shape contains one <EOR>, so more than one record would be wrong. None is accepted too,
    // since the last shape has no tag with a length.
    EXPECT_LE(seen, 1);
  }
}

}  // namespace
}  // namespace qsoimport
