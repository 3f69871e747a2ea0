/*
 * Checks which log records a search form selects and by which path the search reaches them. The
 * form's texts go through prepareCriteria, searchLog runs the result on an open log and reports
 * record numbers with the path taken, and fullPass reads the same log whole as a cross-check.
 * Pattern matching is tested one level lower, by handing record buffers made in memory to
 * RecordTest and comparing its answer with the matcher from radio/wildcard.h. SetUp writes a new
 * fixture log for each test, so the tests do not depend on one another.
 */
#include "log/search/search_run.h"

#include <gtest/gtest.h>

#include <optional>

#include "log/search/tests/search_fixture.h"
#include "platform/table/testing/split_passes.h"
#include "platform/xbase/strings.h"
#include "radio/wildcard.h"

namespace logsearch {
namespace {

using testing::form;
using Hits = std::vector<std::uint32_t>;

// One row of the query table. The path is part of the expectation, so a search that finds the
// right records by a slower way still fails.
struct Query {
  const char* name;
  SearchTexts texts;
  Hits hits;
  SearchPath path;
};

class SearchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { path = testing::writeFixtureLog(dir); }
  // The lookup supplies further DXCC codes from la2.dbf; for DL it yields OE. PreparationRules
  // calls prepareCriteria without it.
  SearchCriteria criteria(const SearchTexts& t) {
    return prepareCriteria(
        t, [&](std::string_view dxcc) { return additionalDxcc(dir / "la2.dbf", dxcc); });
  }
  // Must be in force while the forms are prepared: read day first, 31.02.2020 is a day that does
  // not exist, and that is what its query tests.
  xbase::DateFormatGuard format{"DD.MM.YYYY"};
  os::testing::ScratchFolder dir;
  std::string path;
};

// A call pattern with a fixed first character goes through the callsign order, as D?1* does, while
// ?L* needs a full pass; a band or dates beside the call just narrow the hits. Criteria that can
// match nothing, such as an impossible date, a lone # or an empty first alternative, end with
// kNone. ZZ|K* ends with kUniqueOrderEmpty, since no fixture DXCC is ZZ or begins with K.
TEST_F(SearchRunTest, CriteriaFindTheirRecordsByEveryPath) {
  using P = SearchPath;
  // Hits are in ascending record order, and no list holds the deleted record 5. A single date
  // means that day alone, so 01.05.2020 gives 1 and 8 as begin or as end. A blank power counts as
  // 0: -100 takes in record 4, 100- does not. Zone 5 finds both "05" and "5", while band 2* finds
  // band 2 but not 20. JO31# finds the four-character locator of record 7 and leaves out JO31AB.
  const std::vector<Query> queries = {
      {"call DL*", form({{"LS_CALL_VAR", "DL*"}}), {1, 2, 4, 7}, P::kCallsignOrder},
      {"call DL", form({{"LS_CALL_VAR", "DL"}}), {2}, P::kCallsignOrder},
      {"call D?1*", form({{"LS_CALL_VAR", "D?1*"}}), {1, 3, 7}, P::kCallsignOrder},
      {"call ?L*", form({{"LS_CALL_VAR", "?L*"}}), {1, 2, 4, 7}, P::kFullPass},
      {"call dl2xyz", form({{"LS_CALL_VAR", "DL2XYZ"}}), {4}, P::kCallsignOrder},
      {"call in lower case", form({{"LS_CALL_VAR", "dl1*"}}), {1, 7}, P::kCallsignOrder},
      {"call and dates",
       form({{"LS_CALL_VAR", "DL1ABC"},
             {"LS_ADATUM_VAR", "01.01.2020"},
             {"LS_EDATUM_VAR", "31.12.2020"}}),
       {1},
       P::kCallsignOrder},
      {"call and band",
       form({{"LS_CALL_VAR", "DL1ABC|DL"}, {"LS_BAND_VAR", "2"}}),
       {2},
       P::kCallsignOrder},
      {"call and odd band",
       form({{"LS_CALL_VAR", "DL*"}, {"LS_BAND_VAR", "2.5|20"}}),
       {1, 7},
       P::kCallsignOrder},
      {"remarks blank", form({{"LS_BEM_VAR", " *"}}), {1, 3, 6, 8}, P::kFullPass},
      {"remarks DL or blank", form({{"LS_BEM_VAR", "DL|"}}), {1, 3, 4, 7, 8}, P::kFullPass},
      {"name müller", form({{"LS_NAME_VAR", "müller"}}), {1, 2, 4}, P::kFullPass},
      {"name é", form({{"LS_NAME_VAR", "josé|é*"}}), {7, 8}, P::kFullPass},
      {"a letter 1252 lacks matches nothing", form({{"LS_NAME_VAR", "JOSł"}}), {}, P::kFullPass},
      {"band 20|2", form({{"LS_BAND_VAR", "20|2"}}), {1, 2, 3, 6, 7, 8}, P::kFullPass},
      {"band 2*", form({{"LS_BAND_VAR", "2*"}}), {2, 6, 8}, P::kFullPass},
      {"QSL J", form({{"LS_GQSL_VAR", "J"}}), {1}, P::kFullPass},
      {"QSL Y", form({{"LS_GQSL_VAR", "Y"}}), {2}, P::kFullPass},
      {"begin date", form({{"LS_ADATUM_VAR", "01.05.2020"}}), {1, 8}, P::kFullPass},
      {"end date", form({{"LS_EDATUM_VAR", "01.05.2020"}}), {1, 8}, P::kFullPass},
      {"both dates",
       form({{"LS_ADATUM_VAR", "01.05.2020"}, {"LS_EDATUM_VAR", "31.05.2020"}}),
       {1, 2, 4, 8},
       P::kFullPass},
      {"dates reversed",
       form({{"LS_ADATUM_VAR", "31.05.2020"}, {"LS_EDATUM_VAR", "01.05.2020"}}),
       {1, 2, 4, 8},
       P::kFullPass},
      {"invalid date", form({{"LS_ADATUM_VAR", "31.02.2020"}}), {}, P::kNone},
      {"points 100-", form({{"LS_POINTS_VAR", "100-"}}), {1, 3, 6}, P::kFullPass},
      {"points -100", form({{"LS_POINTS_VAR", "-100"}}), {1, 2, 4, 7, 8}, P::kFullPass},
      {"points 100-200", form({{"LS_POINTS_VAR", " 100 - 200"}}), {1, 3, 6}, P::kFullPass},
      {"points 100", form({{"LS_POINTS_VAR", "100"}}), {1}, P::kFullPass},
      {"points -", form({{"LS_POINTS_VAR", "-"}}), {1, 2, 3, 4, 6, 7, 8}, P::kFullPass},
      {"power -100", form({{"LS_POWER_VAR", "-100"}}), {1, 2, 4, 7}, P::kFullPass},
      {"power 100-", form({{"LS_POWER_VAR", "100-"}}), {1, 3, 6, 8}, P::kFullPass},
      {"power -100-", form({{"LS_POWER_VAR", "-100-"}}), {1, 2, 4, 7}, P::kFullPass},
      {"power 100", form({{"LS_POWER_VAR", "100"}}), {1}, P::kFullPass},
      {"zone 5|14", form({{"LS_ZONE_VAR", "5|14"}}), {1, 2, 3}, P::kFullPass},
      {"locator squares", form({{"LS_LOCATOR_VAR", "JO31#"}}), {7}, P::kFullPass},
      {"locator # alone", form({{"LS_LOCATOR_VAR", "#"}}), {}, P::kNone},
      {"no first alternative", form({{"LS_CALL_VAR", "|DL"}}), {}, P::kNone},
      {"DXCC with additional", form({{"LS_DXCC_VAR", "DL"}}), {1, 2, 4, 6, 7}, P::kFullPass},
      {"DXCC never worked", form({{"LS_DXCC_VAR", "ZZ|K*"}}), {}, P::kUniqueOrderEmpty},
      {"IOTA in lower case", form({{"LS_IOTA_VAR", "EU-05"}}), {4}, P::kFullPass},
      {"no hit", form({{"LS_CALL_VAR", "ZZ9ZZ"}}), {}, P::kCallsignOrder},
      {"call blank or DL", form({{"LS_CALL_VAR", " *|DL"}}), {2}, P::kCallsignOrder},
      {"call longer than the field",
       form({{"LS_CALL_VAR", "DL1ABCDEFGHIJ|DL1ABCDEFGH*"}}),
       {},
       P::kCallsignOrder},
  };
  // Read whole, the log is also split into parts as a large one is: the same hits in order.
  for (const bool split : {false, true}) {
    // Filled in the second round only, and destroyed at the end of that round, so splitting is in
    // force exactly while its queries run.
    std::optional<table::testing::SplitSmallTables> small;
    if (split) small.emplace();
    for (const Query& q : queries) {
      SCOPED_TRACE(std::string(q.name) + (split ? ", split" : ""));
      SearchCriteria c = criteria(q.texts);
      // A new work area for each query, so no record position or order is carried over from the
      // one before.
      table::WorkArea log;
      log.use(path);
      log.setIndex(dir / "LOG.CDX");
      SearchHits hits = searchLog(log, c);
      EXPECT_EQ(hits.records, q.hits);
      EXPECT_EQ(hits.path, q.path);
      // The callsign order and the empty unique order are shortcuts and must not change the
      // result, so a plain pass over the log has to give the same records.
      if (q.path != SearchPath::kNone) {
        EXPECT_EQ(fullPass(log, c), q.hits);
      }
    }
  }
}

TEST_F(SearchRunTest, PreparationRules) {
  SearchCriteria swapped =
      prepareCriteria(form({{"LS_ADATUM_VAR", "31.05.2020"}, {"LS_EDATUM_VAR", "01.05.2020"}}));
  EXPECT_TRUE(swapped.datesExchanged);
  // DTOS writes a date as YYYYMMDD; after the exchange the earlier day is the begin.
  EXPECT_EQ(xbase::DTOS(swapped.begin), "20200501");
  // The # is taken out of the pattern and becomes the locatorSquares flag, which leaves JO* as the
  // only alternative.
  SearchCriteria squares = prepareCriteria(form({{"LS_LOCATOR_VAR", "JO*#"}}));
  EXPECT_TRUE(squares.locatorSquares);
  ASSERT_EQ(squares.textCriteria.size(), 1u);
  EXPECT_EQ(squares.textCriteria[0].alternatives, (std::vector<std::string>{"JO*"}));
  // Trailing blanks go and letters are upper-cased. The leading blank before a star stays, because
  // " *" asks for a field that begins with a blank; the one before "dl" is dropped.
  SearchCriteria blankStar = prepareCriteria(form({{"LS_BEM_VAR", " *  | dl  "}}));
  ASSERT_EQ(blankStar.textCriteria.size(), 1u);
  EXPECT_EQ(blankStar.textCriteria[0].alternatives, (std::vector<std::string>{" *", "DL"}));
  EXPECT_FALSE(prepareCriteria(testing::form({})).any());
}

// The remarks field of one record tested against patterns, as the glob walk over the
// upper-cased field decides: stars only take the fast way, "?" the walk itself. Letters next to
// the ASCII letters' edges ("@[`{") and Windows-1252 letters must upper-case as upperAnsi does.
TEST_F(SearchRunTest, PatternsDecideAsTheGlobWalkOverTheUpperCasedField) {
  table::WorkArea log;
  log.use(path);
  const table::FieldDescriptor* bem = log.fieldInfo(log.fieldPos("BEM"));
  ASSERT_NE(bem, nullptr);
  // These are field bytes in Windows-1252, where e4 and f6 are ä and ö, while the patterns below
  // are typed as form text. "iotiota" begins like IOTA and then breaks off, so a matcher that does
  // not step back far enough after the false start misses the real one.
  const std::vector<std::string> remarks = {"",
                                            "iota",
                                            "IOTA eu-001 iota",
                                            "@[`{iota}",
                                            "xx\xe4\xf6 IOTA",
                                            "iotiota",
                                            "  leading",
                                            "ab",
                                            "aXbXc",
                                            "abcabc",
                                            "a b c  d",
                                            "\xe9t\xe9 ok",
                                            "0123456789abcdefghijIOTA",
                                            "{az}{az}"};
  const std::vector<std::string> patterns = {"*IOTA*",  "IOTA*",
                                             "*IOTA",   "IOTA",
                                             "*",       "**",
                                             "A*B*C",   "A*C",
                                             "*A*A*",   "ABC*ABC",
                                             "AB*BC",   "*@[`{*",
                                             "*ÄÖ*",    "ÉTÉ*",
                                             "*D",      " *",
                                             "*OTIOTA", "I?TA*",
                                             "*?",      "A?C*",
                                             "*B C*",   "*0123456789ABCDEFGHIJ*",
                                             "*AZ}*",   "*{AZ*"};
  // Blank in every field, and blank in the first byte too, which in a dBASE record means not
  // deleted. Only the BEM bytes are replaced in the loop, so one buffer serves all patterns.
  std::string record(log.recordLength(), ' ');
  for (const std::string& pattern : patterns) {
    SearchCriteria c = criteria(form({{"LS_BEM_VAR", pattern}}));
    // The expectation below looks at a single alternative, so each pattern has to give exactly one
    // criterion.
    ASSERT_EQ(c.textCriteria.size(), 1u) << pattern;
    RecordTest test(c, log);
    for (const std::string& text : remarks) {
      SCOPED_TRACE("pattern \"" + pattern + "\" on \"" + text + "\"");
      // Padded as the table stores it. A remark longer than the field would make the unsigned
      // difference wrap, so new remarks must fit the width.
      std::string field = text + std::string(bem->width - text.size(), ' ');
      record.replace(bem->offset, bem->width, field);
      const std::string upper = upperAnsi(field);
      const std::string_view trimmed = xbase::trimRight(upper);
      const std::string& prepared = c.textCriteria[0].alternatives[0];
      // A pattern with a blank before a star is compared with the padded field: an empty remark is
      // all blanks there and matches " *", but trimmed it would be "" and fail. Other patterns see
      // the trimmed text, so that "*IOTA" can match at the end.
      const bool keep = prepared.find(" *") != std::string::npos;
      EXPECT_EQ(test(record),
                radio::wholeMatchBytes(keep ? std::string_view(upper) : trimmed, prepared));
    }
  }
}

TEST_F(SearchRunTest, ALogWithoutOrdersIsReadWhole) {
  // A second folder is needed because SetUp has already written a log with its orders into `dir`.
  os::testing::ScratchFolder bare;
  table::WorkArea log;
  log.use(testing::writeFixtureLog(bare, false));
  SearchHits hits = searchLog(log, criteria(form({{"LS_CALL_VAR", "DL*"}})));
  EXPECT_EQ(hits.records, (Hits{1, 2, 4, 7}));
  EXPECT_EQ(hits.path, SearchPath::kFullPass);
}

}  // namespace
}  // namespace logsearch
