/*
 * Checks the DLD evaluation against small log and DOK tables written into a scratch folder. Each
 * test fills the tables through the fixture's helpers, runs the engine on a request, and compares
 * the result table, its index order or the totals. The fixed tables cover one rule per DOK, while
 * the large generated log is compared with a second, plain calculation of the same rules. The last
 * test covers the file names of saved results and needs no tables.
 */
#include "awards/dld/dld_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <tuple>

#include "awards/dld/dok_import.h"
#include "awards/tests/award_fixture.h"
#include "data/ref_lists.h"
#include "platform/lang/texts.h"

namespace awards {
namespace {

// One log record. The tests fill it by position, so the order of the fields matters; the defaults
// make an 80m CW contact with DL, without prefix, from home QTH "1 ".
struct DokQso {
  std::string dok;
  std::string call;
  std::string date;  // YYYYMMDD
  std::string eqsl;
  int band = 80;
  std::string dxcc = "DL";
  std::string mode = "CW";
  std::string prefix = "";
  std::string qthref = "1 ";
};

// One record of dok.dbf, also filled by position. The flag "S" marks a special DOK, which a run
// can leave out.
struct Dok {
  std::string dok, name, dxcc, flags;
};

// The table folder scratch_, the rows reader, the recorded reports_ and the message box driver_
// come from the base fixture.
class DldEvaluationTest : public testing::AwardTest {
 protected:
  // Appends to the log and leaves what is there. The log is held exclusively, but only until the
  // local work area goes at the end of the method, before a run needs it.
  void addDokQsos(const std::vector<DokQso>& qsos) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const DokQso& q : qsos) {
      log.append();
      log.fieldPut("DOK", q.dok);
      log.fieldPut("CALLSIGN", q.call);
      log.fieldPut("DATUM", xbase::STOD(q.date));
      log.fieldPut("EQSL", q.eqsl);
      log.fieldPut("BAND", q.band);
      log.fieldPut("DXCC", q.dxcc);
      log.fieldPut("MODE", q.mode);
      log.fieldPut("PREFIX", q.prefix);
      log.fieldPut("QTHREF", q.qthref);
      log.fieldPut("AZEIT", "12:00");
    }
  }
  // Appends as well, so a test can put records of its own ahead of these.
  void writeDoks(const std::vector<Dok>& doks) {
    ASSERT_TRUE(data::ensureDokTable());
    table::WorkArea t;
    t.use(scratch_ / "dok.dbf", "", {.shared = false});
    for (const Dok& d : doks) {
      t.append();
      t.fieldPut("DOK", d.dok);
      t.fieldPut("DOK_NAME", d.name);
      t.fieldPut("DXCC", d.dxcc);
      t.fieldPut("FLAGS", d.flags);
    }
  }
  // A new engine for each call, so no fields or totals carry over between runs. An empty homeQth_
  // means all home QTHs.
  bool run(DldRequest request) {
    evaluation_ = std::make_unique<DldEvaluation>();
    evaluation_->fields().allHomeQth = homeQth_.empty();
    if (!homeQth_.empty()) evaluation_->fields().HOMEQTHREF = homeQth_;
    return evaluation_->EVALUATEDLD(request);
  }
  // Covers the year 2020, both end days included. Mode item 1 stands for Mixed; the other modes
  // used here share item 2.
  static DldRequest request(std::string mode = "Mixed", std::string entity = "DL") {
    DldRequest r;
    r.band = 80;
    r.bandName = "80m";
    r.modeItem = mode == "Mixed" ? 1 : 2;
    r.mode = mode;
    r.entity = entity;
    r.from = xbase::STOD("20200101");
    r.to = xbase::STOD("20201231");
    return r;
  }
  // Reads like "8 C4 W1 M3": DOKs in all, confirmed, worked, missing.
  std::string totals() const {
    const DldTotals& t = evaluation_->totals();
    return t.doks + " C" + t.confirmed + " W" + t.worked + " M" + t.missing;
  }
  // "DOK call status" of each row under the order "DOK" of DldDipl.CDX.
  std::vector<std::string> indexed(const std::string& file) {
    std::vector<std::string> out;
    table::WorkArea t;
    t.use(scratch_ / file, "", {.shared = true, .readOnly = true});
    // The index supplies the row order that the callers compare, so it must open.
    EXPECT_TRUE(t.setIndex(scratch_ / "DldDipl.CDX"));
    for (t.goTop(); !t.eof(); t.skip())
      out.push_back(xbase::TRIM(t.fieldGet("DOK").asString()) + " " +
                    xbase::TRIM(t.fieldGet("CALLSIGN_").asString()) + " " +
                    xbase::TRIM(t.fieldGet("DSTATUS").asString()));
    return out;
  }

  std::unique_ptr<DldEvaluation> evaluation_;
  // Set before run(); it stays in force for later runs of the same test until changed.
  std::string homeQth_;
};

// DL has eight distinct DOKs here, OE three. The blank DOK and the second A01 are there to be left
// out.
const std::vector<Dok> kDoks = {
    {"A01", "Aachen", "DL", ""},  {"B02", "Bonn", "DL", ""},    {"C03", "Celle", "DL", ""},
    {"D04", "Dresden", "DL", ""}, {"E05", "Essen", "DL", ""},   {"Z99", "Sonder", "DL", "S"},
    {"", "Leer", "DL", ""},       {"A01", "Doppelt", "DL", ""}, {"G07", "Gotha", "DL", ""},
    {"H08", "Heide", "DL", ""},   {"W01", "Wien", "OE", ""},    {"W02", "Wien 2", "OE", ""},
    {"OE3", "Tirol", "OE", ""}};

// Each group of contacts isolates one rule, so a wrong total points to the DOK whose rule failed.
const std::vector<DokQso> kQsos = {
    // A01: "R" earlier than "E" decides, confirmed.
    {"A01", "DL1AAA", "20200301", "E"},
    {"A01", "DL1AAB", "20200201", "R"},
    {"A01", "DL1AAC", "20200101", "J", 40},
    // B02: only "J", "N" and blank: the earliest "J" (blank counts as "J"), worked, even after
    // an earlier "N".
    {"B02", "DL1BBA", "20200110", "N"},
    {"B02", "DL1BBB", "20200620", "J"},
    {"B02", "DL1BBC", "20200510", ""},
    {"B02", "DL1BBD", "20200601", "J"},
    // C03 on other bands, D04 outside the dates, E05 with a prefix part: missing.
    {"C03", "DL1CCC", "20200101", "E", 40},
    {"D04", "DL1DDD", "20191231", "E"},
    {"D04", "DL1DDE", "20210101", "E"},
    {"E05", "DL1EEE", "20200101", "E", 80, "DL", "CW", "OE"},
    // A special DOK, and G07 in SSB only.
    {"Z99", "DL0Z", "20200101", "R"},
    {"G07", "DL1GGG", "20200101", "E", 80, "DL", "SSB"},
    // H08 logged under an entity code longer than "DL" still counts for DL.
    {"H08", "DL1HHH", "20201231", "E", 80, "DLX"},
    // OE: only an exact five-character entity counts.
    {"W01", "OE1WWW", "20200101", "E", 80, "OE"},
    {"W02", "OE1WWX", "20200101", "E", 80, "OEX"},
    {"OE3", "OE3AAA", "20200101", "J", 80, "OE", "CW", "", "2 "}};

TEST_F(DldEvaluationTest, EachDokIsDecidedByTheBestEarliestQsoOfTheBand) {
  writeDoks(kDoks);
  addDokQsos(kQsos);
  ASSERT_TRUE(run(request()));
  const auto result = rows("DLD_DPL.DBF");
  ASSERT_EQ(result.size(), 8u);  // no empty DOK, A01 once
  EXPECT_EQ(result.at("A01").at("CALLSIGN_"), "DL1AAB");
  EXPECT_EQ(result.at("A01").at("DATE_"), "20200201");
  // The name of the first A01 record is taken, not that of the later "Doppelt".
  EXPECT_EQ(result.at("A01").at("DOKNAME_"), "Aachen");
  EXPECT_EQ(result.at("A01").at("BAND_"), "80m");
  EXPECT_EQ(result.at("A01").at("TIME_"), "12:00");
  EXPECT_EQ(result.at("A01").at("DXCC"), "DL");
  // The blank entry of 10 May comes before both "J" contacts and after the "N", which is passed
  // over although it is earliest.
  EXPECT_EQ(result.at("B02").at("CALLSIGN_"), "DL1BBC");
  EXPECT_EQ(result.at("B02").at("DSTATUS"), " worked");
  for (const char* missing : {"C03", "D04", "E05"}) {
    SCOPED_TRACE(missing);
    // Worked and confirmed start with a plain blank, a missing DOK with a no-break space, so the
    // texts must be compared exactly.
    EXPECT_EQ(result.at(missing).at("DSTATUS"), "\u00A0no QSO");
    EXPECT_EQ(result.at(missing).at("CALLSIGN_"), "");
    EXPECT_EQ(result.at(missing).at("DATE_"), "");
    EXPECT_EQ(result.at(missing).at("BAND_"), "80m");
  }
  EXPECT_EQ(result.at("G07").at("MODE_"), "SSB");
  // Confirmed are A01, G07, H08 and Z99, worked is B02, missing are C03, D04 and E05.
  EXPECT_EQ(totals(), "8 C4 W1 M3");
  // The order is confirmed, worked, missing, and by DOK within each. Two blanks stand before a
  // status because it brings its own, or because the call of a missing DOK is empty.
  EXPECT_EQ(indexed("DLD_DPL.DBF"),
            (std::vector<std::string>{"A01 DL1AAB  confirmed", "G07 DL1GGG  confirmed",
                                      "H08 DL1HHH  confirmed", "Z99 DL0Z  confirmed",
                                      "B02 DL1BBC  worked", "C03  \u00A0no QSO",
                                      "D04  \u00A0no QSO", "E05  \u00A0no QSO"}));
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "DLD_LOG.CDX"));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].count, 8u);
}

// DOKs struck off in the DOK editor while another window held the table stay in the file,
// marked deleted, until a later pack: they are no DOKs of the award, and one published again
// is listed by its new record.
TEST_F(DldEvaluationTest, DoksStruckOffButNotPackedAreNoDoksOfTheAward) {
  ASSERT_TRUE(data::ensureDokTable());
  {
    // Written before kDoks, so the deleted B02 precedes the valid one and its old name would show
    // if deleted records were read. The block ends the exclusive use before writeDoks opens the
    // table.
    table::WorkArea t;
    t.use(scratch_ / "dok.dbf", "", {.shared = false});
    for (const auto& [dok, name, dxcc] :
         {std::tuple{"B02", "Bonn alt", "DL"}, std::tuple{"Y09", "Gone", "DL"},
          std::tuple{"L01", "Gone too", "LX"}}) {
      t.append();
      t.fieldPut("DOK", dok);
      t.fieldPut("DOK_NAME", name);
      t.fieldPut("DXCC", dxcc);
      t.deleteRecord();
    }
  }
  writeDoks(kDoks);
  addDokQsos(kQsos);
  ASSERT_TRUE(run(request()));
  const auto result = rows("DLD_DPL.DBF");
  EXPECT_EQ(result.size(), 8u);
  EXPECT_FALSE(result.contains("Y09"));
  EXPECT_EQ(result.at("B02").at("DOKNAME_"), "Bonn");
  EXPECT_TRUE(dokTableHolds("DL"));
  // The only LX record is a deleted one, so the entity counts as having no DOK.
  EXPECT_FALSE(dokTableHolds("LX"));  // the list import is offered
}

TEST_F(DldEvaluationTest, ModeSpecialDoksEntityAndHomeQthNarrowTheRun) {
  writeDoks(kDoks);
  addDokQsos(kQsos);
  struct Case {
    const char* name;
    std::string mode, entity, homeQth;
    bool noSpecial;
    const char* totals;
  };
  // Against "8 C4 W1 M3", CW only turns G07 from confirmed to missing, and leaving out special
  // DOKs removes the confirmed Z99. For OE, W01 is confirmed, OE3 worked and W02 missing, being
  // logged as OEX. Home QTH "2 " leaves only the OE3 contact, so W01 goes missing too. An entity
  // without DOKs still runs and gives zeros.
  const Case cases[] = {{"CW only", "CW", "DL", "", false, "8 C3 W1 M4"},
                        {"no special DOKs", "Mixed", "DL", "", true, "7 C3 W1 M3"},
                        {"OE five characters", "Mixed", "OE", "", false, "3 C1 W1 M1"},
                        {"one home QTH", "Mixed", "OE", "2 ", false, "3 C0 W1 M2"},
                        {"no DOKs", "Mixed", "F", "", false, "0 C0 W0 M0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned for every case, empty ones included, or an earlier home QTH would carry over.
    homeQth_ = c.homeQth;
    DldRequest r = request(c.mode, c.entity);
    r.noSpecialDoks = c.noSpecial;
    ASSERT_TRUE(run(r));
    EXPECT_EQ(totals(), c.totals);
  }
}

TEST_F(DldEvaluationTest, ASavedResultIsRecountedInEitherLanguage) {
  writeDoks(kDoks);
  addDokQsos(kQsos);
  ASSERT_TRUE(run(request()));
  // The copy under a saved name lets the rows be altered while the new run's table stays as it
  // was.
  std::filesystem::copy_file(scratch_ / "DLD_DPL.DBF", scratch_ / "D80mMixD.DBF");
  {
    // Two rows in German, one blanked.
    table::WorkArea t;
    t.use(scratch_ / "D80mMixD.DBF", "", {.shared = false});
    for (t.goTop(); !t.eof(); t.skip()) {
      const std::string dok = xbase::TRIM(t.fieldGet("DOK").asString());
      if (dok == "C03") t.fieldPut("DSTATUS", "gearbeitet");
      if (dok == "D04") t.fieldPut("DSTATUS", "bestätigt");
      if (dok == "A01") t.fieldPut("DSTATUS", "");
    }
  }
  DldRequest saved = request();
  saved.saved = true;
  saved.savedName = "D80mMixD";
  ASSERT_TRUE(run(saved));
  // D04 joins the confirmed and A01 leaves them, so 4 stays 4. C03 makes the worked 2. The blanked
  // A01 counts as missing together with E05, which gives 2.
  EXPECT_EQ(totals(), "8 C4 W2 M2");
}

TEST_F(DldEvaluationTest, ASavedTableOfAnotherLayoutIsRefusedBeforeItsIndexIsTouched) {
  writeDoks(kDoks);
  ASSERT_TRUE(run(request()));
  // The first run has created the index; its time stamp shows whether the refused run wrote to it.
  const auto before = std::filesystem::last_write_time(scratch_ / "DldDipl.CDX");
  // Has a DOK column but lacks the others of a result table, so the file exists and only its
  // layout is wrong.
  ASSERT_TRUE(table::createTable(scratch_ / "D80mCW_D.DBF", {{"DOK", 'C', 12}, {"X", 'C', 5}}));
  DldRequest saved = request("CW");
  saved.saved = true;
  saved.savedName = "D80mCW_D";
  // Announced before the run, because the message box appears during it.
  driver_->expectMessageBox({lang::text(1907), lang::text(1737)});
  EXPECT_FALSE(run(saved));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "DldDipl.CDX"), before);
}

// A log as an active DL station keeps it: imported lower-case DOKs, portable and prefixed calls,
// cards, eQSL and LoTW, undated imports, records marked deleted, other bands and modes. Each
// DOK's row is the QSO a ham picks by the rules: on the band, in the dates, without a prefix,
// the earliest received card, else the earliest awaited or other, else the earliest "N".
TEST_F(DldEvaluationTest, ARealLogDecidesEachDokByItsBestEarliestQso) {
  writeDoks(kDoks);
  // The fixed seed gives the same log on every run, so a failure can be repeated.
  std::mt19937 rng(2412);
  const auto pick = [&](const auto& list) { return list[rng() % std::size(list)]; };
  // The lower-case "a01", the empty DOK and the unlisted "X77" must not count towards any row.
  const char* doks[] = {"A01", "A01", "B02", "C03", "a01", "D04", "G07", "H08", "", "Z99", "X77"};
  const char* eqsls[] = {"E", "R", "N", "J", "Y", "", "N", "J"};
  const int bands[] = {80, 80, 80, 40, 60, 4, 20};
  const char* dxccs[] = {"DL", "DL", "DL", "DLX", "OE"};
  std::vector<DokQso> qsos;
  for (int i = 0; i < 3000; ++i) {
    DokQso q;
    q.dok = pick(doks);
    q.call = "DL" + std::to_string(rng() % 10) + "ZZ" + char('A' + rng() % 26);
    // Eight digits and the closing null. Days stop at 28 so that every month has them, and the
    // years 2019 to 2021 put contacts on both sides of the requested range.
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d%02d", 2019 + int(rng() % 3), 1 + int(rng() % 12),
                  1 + int(rng() % 28));
    // About one record in thirty has no date and can decide no DOK.
    q.date = rng() % 30 == 0 ? "" : date;
    q.eqsl = pick(eqsls);
    q.band = pick(bands);
    q.dxcc = pick(dxccs);
    q.mode = rng() % 2 ? "CW" : "FT8";
    if (rng() % 20 == 0) q.prefix = "PA";
    qsos.push_back(q);
  }
  addDokQsos(qsos);
  {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    // Marks records 7, 36, 65 and so on as deleted. The calculation below does not leave them out,
    // so a deleted log record must still be able to decide its DOK, unlike a deleted record of the
    // DOK table.
    for (std::uint32_t r = 7; r <= log.lastRec(); r += 29) {
      log.goTo(r);
      log.deleteRecord();
    }
  }
  ASSERT_TRUE(run(request()));

  // The card class a ham ranks by: received first, then any other letter, "N" last.
  const auto rank = [](const std::string& eqsl) {
    return eqsl == "E" || eqsl == "R" ? 0 : eqsl == "N" ? 2 : 1;
  };
  const auto result = rows("DLD_DPL.DBF");
  int confirmed = 0, worked = 0, missing = 0;
  for (const auto& [dok, row] : result) {
    SCOPED_TRACE(dok);
    const DokQso* best = nullptr;
    for (const DokQso& q : qsos) {
      // Dates are YYYYMMDD text, so comparing strings compares days. The entity needs only to
      // begin with DL, which lets DLX count.
      if (q.dok != dok || q.band != 80 || q.dxcc.rfind("DL", 0) != 0 || !q.prefix.empty() ||
          q.date.empty() || q.date < "20200101" || q.date > "20201231")
        continue;
      // The card class goes before the date. Both comparisons are strict, so of two equal contacts
      // the one logged first stays.
      if (!best || rank(q.eqsl) < rank(best->eqsl) ||
          (rank(q.eqsl) == rank(best->eqsl) && q.date < best->date))
        best = &q;
    }
    if (!best) {
      ++missing;
      EXPECT_EQ(row.at("DSTATUS"), "\u00A0no QSO");
      EXPECT_EQ(row.at("CALLSIGN_"), "");
      continue;
    }
    const bool card = rank(best->eqsl) == 0;
    ++(card ? confirmed : worked);
    EXPECT_EQ(row.at("DSTATUS"), card ? " confirmed" : " worked");
    EXPECT_EQ(row.at("CALLSIGN_"), best->call);
    EXPECT_EQ(row.at("DATE_"), best->date);
    EXPECT_EQ(row.at("MODE_"), best->mode);
  }
  // Guards against a generated log so poor that the loop would compare almost nothing but missing
  // rows.
  EXPECT_GT(confirmed, 3);
  EXPECT_EQ(totals(), std::to_string(result.size()) + " C" + std::to_string(confirmed) + " W" +
                          std::to_string(worked) + " M" + std::to_string(missing));
}

// The name is "D", a band code, three characters of the mode and one of the entity, with "_"
// filling gaps: "CW" gives "CW_", "RTTY" gives "RTT", an empty entity "_". Padded and unpadded
// modes give the same name, and none of these exceeds eight characters. Band codes are not always
// the band's digits: 6cm becomes 5 and 2.5mm becomes 250.
TEST(DldSavedName, BandCodesModesAndEntities) {
  struct Case {
    const char *band, *mode, *entity, *name;
  };
  const Case cases[] = {{"80m", "CW      ", "DL", "D80mCW_D"}, {"6cm", "Mixed   ", "DL", "D5MixD"},
                        {"1.25m", "CW", "DL", "D125CW_D"},     {"2.5mm", "CW", "DL", "D250CW_D"},
                        {"2m", "SSB", "OE", "D2m_SSBO"},       {"160m", "RTTY", "", "D160RTT_"}};
  for (const Case& c : cases) EXPECT_EQ(dldSavedName(c.band, c.mode, c.entity), c.name) << c.band;
}

}  // namespace
}  // namespace awards
