// The export of marked QSOs end to end on the fixture log: the line formats, the ADIF file read
// back by an independent reader, the LoTW marking, the dBase target read by dbfread, the
// refusals, and a file that cannot be opened.
#include "log/export/export_run.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "log/edit/tests/logedit_fixture.h"
#include "log/export/edit_mark.h"
#include "log/export/export_formats.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/adif_report.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/table/testing/split_passes.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"
#include "radio/messages.h"
#include "radio/modes.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

// A QSL window's stand-in: records what the export dialog asks of its owner.
class RecordingOwner : public gui::Window {
 public:
  using gui::Window::Window;
  // The same name is registered with defineClass in the last test, where the dialog finds the
  // owner's operations by name and not through a C++ type.
  xbase::Symbol className() const override {
    static const Symbol name("RECORDINGOWNER");
    return name;
  }
  // Both operations write into one list, so a test checks their order as well as their arguments.
  void INDEX_DBF(bool byManager) { calls.push_back(byManager ? "index manager" : "index"); }
  void SETLOTW2U(double n) { calls.push_back("lotw " + std::to_string(int(n))); }
  std::vector<std::string> calls;
};

class ExportRunTest : public testing::LogEditTest {
 protected:
  // The tables join the fixture's log in its folder before a test body runs, so an ADIF export
  // finds them when it looks up the countries.
  void SetUp() override {
    LogEditTest::SetUp();
    writeReferenceTables();
  }

  // Small lan/la1n/la2 tables: DL 230, K 291, W 291.
  void writeReferenceTables() {
    const std::vector<table::FieldSpec> land = {
        {"DXCC", 'C', 5, 0}, {"ADIF_NBR", 'N', 5, 0}, {"FIRST_LAND", 'N', 1, 0}};
    // Both tables get the same structure, but la1n.dbf stays empty: the numbers 230 and 291 can
    // come only from lan.dbf.
    for (const char* name : {"lan.dbf", "la1n.dbf"}) {
      ASSERT_TRUE(table::createTable(folder / name, land));
      if (std::string(name) == "la1n.dbf") continue;
      table::WorkArea a;
      a.use(folder / name, "", table::OpenOptions{false, false});
      for (auto [dxcc, nbr] : {std::pair{"DL", 230}, {"K", 291}}) {
        a.append();
        a.fieldPut("DXCC", Value(dxcc));
        a.fieldPut("ADIF_NBR", Value(double(nbr)));
        a.fieldPut("FIRST_LAND", Value(1.0));
      }
    }
    ASSERT_TRUE(
        table::createTable(folder / "la2.dbf", {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
    // This row ties W to K. W has no row in lan.dbf, so its number 291 is found only by going from
    // W to K here and from K to 291 there.
    table::WorkArea a;
    a.use(folder / "la2.dbf", "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("DXCC", Value("K"));
    a.fieldPut("ADD_DXCC", Value("W"));
  }

  // Sets fields of log record `r` through a work area of its own.
  void put(std::uint32_t r, std::initializer_list<std::pair<const char*, Value>> fields) {
    // The work area lives only for this call. The tests call it before they open a log of their
    // own, so the export starts from a table that already holds these values.
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{false, false});
    log.goTo(r);
    for (const auto& [name, value] : fields) log.fieldPut(name, value);
  }

  // Clears every mark of the fixture log.
  void unmarkAll() { put(3, {{"SQSL", Value(" ")}}), put(5, {{"SQSL", Value(" ")}}); }

  std::string read(const std::string& name) {
    return os::testing::ScratchFolder::readFile(folder / name);
  }

  // Only text ended by CR LF counts as a line: "a\r\nb" gives just "a". A last line written
  // without its line end would therefore show up as a missing row.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(text.substr(at, end - at));
    return out;
  }

  // The common settings are an editor export (mode "E") of marked records only; a test changes
  // what it is about. Unless replace is set, an existing file is appended to, so a test that runs
  // the same name twice has to reckon with the earlier content.
  TextExport job(ExportFormat format, const char* name, bool markedOnly = true) {
    TextExport j;
    j.format = format;
    j.path = folder / name;
    j.mode = "E";
    j.markedOnly = markedOnly;
    j.logName = "VELMARW";
    return j;
  }
};

TEST_F(ExportRunTest, TextColumnsAndUpfLines) {
  put(1, {{"IOTA", Value("EU005")}, {"SUFFIX", Value("P")}, {"BEM", Value("Ruegen")}});
  put(2, {{"PREFIX", Value("VP2E")}, {"CALLSIGN", Value("DL1ABCDEFG")}, {"SUFFIX", Value("QRP")}});
  put(3, {{"BEM", Value("R\u00fcgen")}});
  data::LOG_FILE log;
  log.area().setOrder(0);
  TextExport all = job(ExportFormat::kText, "ALL.TXT", false);
  all.flags.fill(true);
  all.separator = '|';
  ASSERT_EQ(runTextExport(log, all, {}), 0);
  const std::vector<std::string> rows = lines(read("ALL.TXT"));
  ASSERT_EQ(rows.size(), testing::kQsos);  // deleted records are shown by default
  // 57 separators stand between 58 columns. BAND.TXT below has four columns for one flag, so three
  // come without being chosen, which leaves 55 chosen ones, as many as the dialog lists after
  // "All".
  EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '|'), 57);
  EXPECT_NE(rows[2].find("|R\xFCgen "), std::string::npos);  // Windows-1252 like the tables

  log.goTo(8);  // DL1ABC on 20 m
  TextExport band = job(ExportFormat::kText, "BAND.TXT", false);
  band.flags[16] = true;
  band.separator = ';';
  ASSERT_EQ(runTextExport(log, band, {}), 0);
  EXPECT_EQ(log.recNo(), 8u);  // back on the caller's record
  // Index 7 is record 8. The columns keep their full width even when blank: 8 for the prefix, 10
  // for the callsign, 6 for the suffix and 3 for the band.
  EXPECT_EQ(lines(read("BAND.TXT"))[7], "        ;DL1ABC    ;      ; 20");

  log.goTop();
  ASSERT_EQ(runTextExport(log, job(ExportFormat::kIotaMem, "X.UPF", false), {}), 0);
  const std::vector<std::string> upf = lines(read("X.UPF"));
  // The reference EU005 gets its hyphen, and the call is padded to 14 characters. The remark so
  // begins at 6 + 1 + 14 + 1 = 22, the offset used for the third line.
  EXPECT_EQ(upf[0], "EU-005 DL1ABC/P       Ruegen");
  EXPECT_EQ(upf[1], "  -    VP2E/DL1ABCDEF remark");  // 19 characters cut to 14
  EXPECT_EQ(upf[2].substr(22), "R\xFCgen");           // Windows-1252 like the tables
}

// Marked records are found, and kept, by a scan in file order; the lines of every format still
// follow the caller's order, filter and deleted-record setting, a mark still in the server's
// record buffer counts, and every field reads as through the server (blank numbers and dates,
// text beyond ASCII). Without a filter and with deleted records shown, the sequence in the
// caller's order is read from the order at once: the same files.
TEST_F(ExportRunTest, MarkedOnlyFollowsTheCallersOrderFilterAndUnsavedMark) {
  // Also with the log scanned in parts, as a large log is: the same files.
  for (const auto [split, restricted] : {std::pair{false, true}, {true, true}, {true, false}}) {
    SCOPED_TRACE(std::string(split ? "split" : "one scan") + (restricted ? ", filtered" : ""));
    // Held until the end of the pass, so that the small fixture log is split like a large one; the
    // first pass leaves it empty and takes the scan on one thread.
    std::optional<table::testing::SplitSmallTables> small;
    if (split) small.emplace();
    for (const char* file : {"ORDER.TXT", "ORDER.ADI", "ORDER.UPF"})
      std::filesystem::remove(folder / file);  // the export appends
    // With the fixture's record 5 and record 41 below, seven records are marked; the filter takes
    // away 900 and the deleted setting 10, which leaves five. In the bit set of MarkedRecords they
    // fall into words 0, 14, 17 and 19 (900 / 64 = 14), so the place of a later record depends on
    // the marks counted in earlier words.
    for (std::uint32_t r : {10u, 40u, 900u, 1100u, 1234u}) put(r, {{"SQSL", Value("#")}});
    // Gives one exported record a blank date, a number and a letter beyond ASCII, the values most
    // likely to differ between a stored record and the same record read through the server.
    put(40,
        {{"BEM", Value("R\u00fcgen")}, {"POINTS", Value(3.0)}, {"DATUM", Value(xbase::Date())}});
    data::LOG_FILE log;
    // The index makes the caller's sequence differ from the record order in which the scan finds
    // the marks.
    ASSERT_TRUE(log.setOrder(Value("log1")));
    if (restricted) {
      ASSERT_TRUE(log.setFilter(Value("RECNO() != 900")));
      log.setDeletedShown(false);  // record 10 is deleted
    }
    log.goTo(41);
    // Record 41 stays current and is not committed here, so the export has to take the server's
    // buffer into account; the check of recNo() after it shows that the caller's position is
    // restored too.
    log.fieldPut(Value("SQSL"), Value("#"));
    TextExport all = job(ExportFormat::kText, "ORDER.TXT");
    all.flags.fill(true);
    ASSERT_EQ(runTextExport(log, all, {}), 0);
    EXPECT_EQ(log.recNo(), 41u);

    // The lines come from the same exportTextLine the export uses. The comparison therefore proves
    // which records are written, in what order and with what values, while the layout of a line is
    // checked in the test above.
    std::string expected;  // the walk in the caller's order, reading every record
    std::vector<std::uint32_t> records;
    for (log.goTop(); !log.eof(); log.skip())
      if (xbase::LEFT(log.fieldGet(Value("SQSL")).asString(), 1) == "#") {
        expected += xbase::utf8ToCp1252(exportTextLine(log.area(), all.flags, ' '));
        records.push_back(log.recNo());
      }
    // 5, 40, 41, 1100 and 1234, not the filtered 900 nor the deleted 10; not in record order.
    ASSERT_EQ(records.size(), restricted ? 5u : 7u);
    // If the index happened to give rising record numbers, an export in plain file order would
    // pass unnoticed.
    EXPECT_FALSE(std::is_sorted(records.begin(), records.end()));
    EXPECT_NE(expected.find(" R\xFCgen "), std::string::npos);
    EXPECT_EQ(read("ORDER.TXT"), expected);

    TextExport adif = job(ExportFormat::kAdif, "ORDER.ADI");
    adif.flags.fill(true);
    ASSERT_EQ(runTextExport(log, adif, {}), 0);
    ASSERT_EQ(runTextExport(log, job(ExportFormat::kIotaMem, "ORDER.UPF"), {}), 0);
    const auto entities = qsoimport::AdifEntities::fromReferenceTables(os::programFolder());
    qsoimport::AdifRecordWriter writer(log.area(), entities, radio::velModes());
    writer.setFlags(adif.flags);
    std::string adifExpected = qsoimport::adifLogHeader("VELMARW"), upfExpected;
    // Goes through the record numbers collected above, so both other formats are held to the same
    // selection and sequence as the text file.
    for (std::uint32_t r : records) {
      log.goTo(r);
      adifExpected += xbase::utf8ToCp1252(writer.record());
      upfExpected += xbase::utf8ToCp1252(exportUpfLine(log.area()));
    }
    // Makes sure the expected text really holds a converted letter, so that the comparison of the
    // files covers the code page.
    EXPECT_NE(adifExpected.find("R\xFCgen"), std::string::npos);
    EXPECT_EQ(read("ORDER.ADI"), adifExpected);
    EXPECT_EQ(read("ORDER.UPF"), upfExpected);
  }
}

TEST_F(ExportRunTest, MarkedOnlyWithoutMarksWritesNothingButTheAdifHeaderOnce) {
  // The fixture marks records 3 and 5; with both cleared, no record of any mode is left to export.
  unmarkAll();
  data::LOG_FILE log;
  ASSERT_EQ(runTextExport(log, job(ExportFormat::kText, "NONE.TXT"), {}), 0);
  EXPECT_EQ(read("NONE.TXT"), "");
  table::DbServer closed;  // a log that could not be opened
  ASSERT_EQ(runTextExport(closed, job(ExportFormat::kText, "CLOSED.TXT"), {}), 0);
  EXPECT_EQ(read("CLOSED.TXT"), "");
  ASSERT_EQ(runTextExport(log, job(ExportFormat::kAdif, "NONE.ADI"), {}), 0);
  EXPECT_EQ(read("NONE.ADI"), qsoimport::adifLogHeader("VELMARW"));
  // Appending to it adds no second header; an empty file gets one.
  log.goTo(5);
  log.fieldPut(Value("SQSL"), Value("#"));
  ASSERT_EQ(runTextExport(log, job(ExportFormat::kAdif, "NONE.ADI"), {}), 0);
  const std::string appended = read("NONE.ADI");
  // The first and the last <EOH> are the same one; a second header would move the last one further
  // down.
  EXPECT_EQ(appended.rfind("<EOH>"), appended.find("<EOH>")) << appended;
  EXPECT_NE(appended.find("<CALL:"), std::string::npos) << appended;
  os::testing::ScratchFolder::writeFile(folder / "EMPTY.ADI", "");
  ASSERT_EQ(runTextExport(log, job(ExportFormat::kAdif, "EMPTY.ADI"), {}), 0);
  EXPECT_EQ(read("EMPTY.ADI").find(qsoimport::adifLogHeader("VELMARW")), 0u);
}

TEST_F(ExportRunTest, AdifOfMarkedQsosReadsBackAndMarksLotw) {
  // The four marked records cover the cases of the LoTW marking: 5 has state "C" and keeps it, 7
  // has no callsign and is skipped, 12 is blank and becomes "U", 19 is "U" already.
  put(5, {{"LOTW_STATE", Value("C")}, {"DXCC", Value("DL")}, {"ERPT", Value("59001")}});
  put(7, {{"SQSL", Value("#")}, {"CALLSIGN", Value("")}, {"LOTW_STATE", Value(" ")}});
  put(12, {{"SQSL", Value("#")}, {"DXCC", Value("W")}, {"LOTW_STATE", Value(" ")}});
  put(19, {{"SQSL", Value("#")}, {"LOTW_STATE", Value("U")}});
  data::LOG_FILE log;
  TextExport adif = job(ExportFormat::kAdif, "MARKED.ADI");
  adif.flags.fill(true);
  adif.lotw = true;
  ASSERT_EQ(runTextExport(log, adif, {}), 0);

  // The report comes from a Python program. Where that cannot run, the test ends here as skipped,
  // and the checks of the stored states below do not run either.
  const auto report = os::testing::adifReport(folder / "MARKED.ADI", folder.str());
  if (!report) GTEST_SKIP() << "python3 missing";
  const std::string r = *report;
  // Four records are marked, but 7 has no callsign, so 5, 12 and 19 are left.
  EXPECT_EQ(r.substr(0, r.find('\n')), "records 3") << r;
  // This is record 5. Its received report "59001" is split into the signal report 59 and the
  // serial number 001.
  EXPECT_NE(r.find("CALL=DL5XYZ\nQSO_DATE=20040106\nTIME_ON=1200\nMODE=SSB\nFREQ=7.050\n"
                   "RST_RCVD=59\nSRX=001\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("DXCC=230\n"), std::string::npos) << r;
  EXPECT_NE(r.find("DXCC=291\n"), std::string::npos) << r;     // W only through la2.dbf
  EXPECT_NE(r.find("LOTWSTATE=C\n"), std::string::npos) << r;  // the state as it was written

  // These read the log's table, not the exported file: the file carries the state from before the
  // export, the table the one set by it.
  EXPECT_EQ(stored(5, "LOTW_STATE"), "C");
  EXPECT_EQ(stored(7, "LOTW_STATE"), "");  // no callsign: left out, state kept
  EXPECT_EQ(stored(12, "LOTW_STATE"), "U");
  EXPECT_EQ(stored(19, "LOTW_STATE"), "U");
  EXPECT_EQ(stored(3, "LOTW_STATE"), "");  // "M" is another window's mark
}

// A country table that cannot be read (missing, or held by another program) ends the ADIF
// export before the file it was to replace is emptied.
TEST_F(ExportRunTest, AnUnreadableCountryTableLeavesTheOldFileAsItWas) {
  std::filesystem::remove(folder / "lan.dbf");
  os::testing::ScratchFolder::writeFile(folder / "OLD.ADI", "<EOH>\r\n<CALL:4>DL1A<EOR>\r\n");
  data::LOG_FILE log;
  TextExport adif = job(ExportFormat::kAdif, "OLD.ADI", false);
  // Replacing is what puts the old content at risk: the country tables have to be read before the
  // file is opened for writing. An append would leave the old text in place whatever the order.
  adif.replace = true;
  // The failure leaves runTextExport as a raised error and not as a returned code, so it has to be
  // trapped here.
  const std::optional<xbase::Error> failed =
      xbase::trapError([&] { runTextExport(log, adif, {}); });
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(read("OLD.ADI"), "<EOH>\r\n<CALL:4>DL1A<EOR>\r\n");
}

TEST_F(ExportRunTest, OwnerCallsOfTheSearchAndQslModes) {
  // The number differs in meaning from the record number although both are 3: it is what the owner
  // is told in QSL mode below.
  put(3, {{"QSONBR", Value(3.0)}});
  data::LOG_FILE log;
  std::vector<std::string> calls;
  // Each callback leaves its own text in one list, so a call too many, a missing one or a wrong
  // order all fail the comparison.
  ExportOwner owner{[&](bool m) { calls.push_back(m ? "index manager" : "index"); },
                    [&] { calls.push_back("update"); },
                    [&](double n) { calls.push_back("lotw " + std::to_string(int(n))); }};
  TextExport s = job(ExportFormat::kText, "S.TXT");
  s.mode = "S";
  s.lotw = true;
  ASSERT_EQ(runTextExport(log, s, owner), 0);
  // Search mode sets the state in the log itself and asks its owner for one update; it asks
  // neither for an index nor for a LoTW call.
  EXPECT_EQ(calls, std::vector<std::string>{"update"});  // record 3 carries "M"
  EXPECT_EQ(stored(3, "LOTW_STATE"), "U");

  calls.clear();
  TextExport q = job(ExportFormat::kText, "Q.TXT");
  q.mode = "Q";
  q.lotw = true;
  q.sortByManager = true;
  ASSERT_EQ(runTextExport(log, q, owner), 0);
  // The index is asked for first, by manager because sortByManager is set. The one LoTW call
  // carries the QSONBR put into record 3 above.
  EXPECT_EQ(calls, (std::vector<std::string>{"index manager", "lotw 3"}));
}

TEST_F(ExportRunTest, AFileThatCannotBeOpenedWritesNothing) {
  data::LOG_FILE log;
  TextExport bad = job(ExportFormat::kText, "NOFOLDER/X.TXT");
  // The result is the errno value of the failed open; a missing folder is not created on the way.
  EXPECT_EQ(runTextExport(log, bad, {}), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(folder / "NOFOLDER"));
}

// A disk that takes no more: the export says so instead of reporting a whole file.
TEST_F(ExportRunTest, AWriteThatFailsIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  data::LOG_FILE log;
  TextExport full = job(ExportFormat::kAdif, "X.ADI", false);
  // This device opens normally and refuses what is written with ENOSPC. Buffered output may meet
  // that only when it is flushed or closed, so the result has to include those steps.
  full.path = "/dev/full";
  EXPECT_EQ(runTextExport(log, full, {}), ENOSPC);
}

TEST_F(ExportRunTest, DbaseTargetsAreChecked) {
  const std::string dir = folder.str() + "/";
  // The fixture's log is recognised in either case of its name, and comes out as the active log,
  // not as a reserved name.
  EXPECT_EQ(checkDbaseTarget(dir, "VELMARW"), DbaseCheck::kActiveLog);
  EXPECT_EQ(checkDbaseTarget(dir, "velmarw"), DbaseCheck::kActiveLog);  // by path
  for (const char* name : {"ROUNDQSO", "VELMAR", "VEL_SRCH", "LOG_SAVE"})
    EXPECT_EQ(checkDbaseTarget(dir, name), DbaseCheck::kReserved) << name;
  EXPECT_EQ(checkDbaseTarget(dir, ""), DbaseCheck::kEmptyName);
  // A table with a lone CALL column does not have the log's structure. For "NEW" there is no table
  // to compare with, so the name passes.
  ASSERT_TRUE(table::createTable(folder / "OTHER.DBF", {{"CALL", 'C', 10, 0}}));
  EXPECT_EQ(checkDbaseTarget(dir, "OTHER"), DbaseCheck::kWrongStructure);
  EXPECT_EQ(checkDbaseTarget(dir, "NEW"), DbaseCheck::kOk);
}

TEST_F(ExportRunTest, DbaseExportOfMarkedQsosKeepsOrEmptiesTheTarget) {
  data::LOG_FILE log;
  DbaseExport e;
  e.path = folder / "OUT.DBF";
  e.mode = "E";
  // The first run creates the table, the second adds to it because records are kept by default,
  // and so the same QSO stands in record 2. The result counts the records copied by that run, not
  // those in the target.
  EXPECT_EQ(runDbaseExport(log, e, {}), 1u);  // the "#" of record 5
  EXPECT_EQ(runDbaseExport(log, e, {}), 1u);
  EXPECT_EQ(stored(folder / "OUT.DBF", 2, "CALLSIGN"), "DL5XYZ");
  // The target is emptied before copying: the table goes from two records to one, which the report
  // below confirms.
  e.keepRecords = false;
  EXPECT_EQ(runDbaseExport(log, e, {}), 1u);
  const auto report = os::testing::dbfreadReport(
      folder / "OUT.DBF", folder.str(),
      "    out.write('records %d\\n' % len(table.records))\n"
      "    for r in table.records: out.write('%s %s\\n' % (r['CALLSIGN'], r['SQSL']))\n");
  if (!report) GTEST_SKIP() << "dbfread missing";
  // Two of the lines are written by the script above, the record count and the single record; the
  // other 59 come from the report itself.
  EXPECT_EQ(std::count(report->begin(), report->end(), '\n'), 59 + 2) << *report;
  EXPECT_NE(report->find("records 1\nDL5XYZ #\n"), std::string::npos) << *report;
}

TEST_F(ExportRunTest, QslModeCopiesTheServersRecordsWithoutTheirMark) {
  data::LOG_FILE log;
  log.area().setOrder(0);
  // With no index and records 1 to 4 let through, record n of the target is record n of the log,
  // so the checks below can compare by number.
  ASSERT_TRUE(log.setFilter(Value("RECNO() <= 4")));
  std::vector<bool> sorted;
  DbaseExport e;
  e.path = folder / "QSL.DBF";
  e.mode = "Q";
  e.markedOnly = false;
  // Only the index callback is given; it is called once, with false, as sorting by manager was not
  // asked for.
  EXPECT_EQ(runDbaseExport(log, e, {[&](bool m) { sorted.push_back(m); }, {}, {}}), 4u);
  EXPECT_EQ(sorted, std::vector<bool>{false});
  EXPECT_EQ(stored(folder / "QSL.DBF", 3, "CALLSIGN"), testing::callOf(3));
  // Record 3 carries "M" in the log, and its copy has none. In editor mode the copy keeps its "#",
  // as the test above shows.
  EXPECT_EQ(stored(folder / "QSL.DBF", 3, "SQSL"), "");
  EXPECT_EQ(stored(folder / "QSL.DBF", 3, "DATUM"), "20040104");
}

TEST_F(ExportRunTest, StartInTheDialogRefusesReservedNamesAndExports) {
  auto w = open();
  auto d = gui::create<EDIT_MARK>(w.get());
  d->SET_SERVER(w->server());
  d->SET_EMODE("E");
  auto& name = *dynamic_cast<gui::Edit*>(d->control("LE_MARK_FILENAME"));
  dynamic_cast<gui::RadioButton*>(d->control("LE_MARK_DB_RB"))->press();
  driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& shown) {
    name.setText("VEL_SRCH");
    // The expected box is set before the button is pressed, since it opens and is answered inside
    // that call.
    driver.expectMessageBox({"", radio::ERR_MSG(1726)});
    d->LE_MARK_START_PB();
    // A refusal leaves the dialog open with its button enabled, so that another name can be tried.
    EXPECT_TRUE(d->control("LE_MARK_START_PB")->isEnabled());
    name.setText("VELMARW");
    driver.expectMessageBox({"", radio::ERR_MSG(1732)});
    d->LE_MARK_START_PB();
    // Another format and name after two refusals: the same dialog must still be able to export and
    // then close with result 0.
    dynamic_cast<gui::RadioButton*>(d->control("LE_MARK_TEXT_RB"))->press();
    name.setText("MARKS");
    d->buttonClick(*d->control("LE_MARK_START_PB"));
    EXPECT_TRUE(shown.result() == 0);
  });
  d->show(gui::SW_SHOWNORMAL);
  const std::vector<std::string> rows = lines(read("MARKS.TXT"));
  ASSERT_EQ(rows.size(), 1u);  // only record 5 carries "#"
  // Nine blanks are the empty prefix of 8 and the separator, here a space; the callsign follows,
  // padded to 10.
  EXPECT_EQ(rows[0].substr(0, 19), std::string(9, ' ') + "DL5XYZ    ");
}

// The name the dialog proposes fills the field; a name typed over it, after a click into the field
// or after Tab, is the file written.
TEST_F(ExportRunTest, ATypedFileNameIsTheFileWritten) {
  auto w = open();
  for (const bool click : {true, false}) {
    auto d = gui::create<EDIT_MARK>(w.get());
    d->SET_SERVER(w->server());
    d->SET_EMODE("E");
    dynamic_cast<gui::RadioButton*>(d->control("LE_MARK_ADIF_RB"))->press();
    // A name for each pass, so the file of the first cannot make the second succeed.
    const std::string typed = click ? "CLICKED" : "TABBED";
    driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow&) {
      auto& name = *dynamic_cast<gui::Edit*>(d->control("LE_MARK_FILENAME"));
      if (click) {
        ASSERT_TRUE(driver.click(name, {name.size().width - 2, name.size().height / 2}));
      } else {
        // Focus starts on another control, so that the field is reached by Tab and not because it
        // had the focus from the start. The limit of 40 ends the loop when Tab never gets there,
        // and the check after it reports that.
        d->control("LE_MARK_START_PB")->setFocus();
        for (int i = 0; i < 40 && gui::focusWindow() != &name; ++i) driver.pressKey(gui::VK_TAB);
        ASSERT_EQ(gui::focusWindow(), &name);
      }
      ASSERT_TRUE(driver.typeKeys(typed));
      EXPECT_EQ(xbase::TRIM(name.currentText()), typed);
      d->buttonClick(*d->control("LE_MARK_START_PB"));
    });
    d->show(gui::SW_SHOWNORMAL);
    EXPECT_TRUE(std::filesystem::exists(folder / (typed + ".ADI"))) << typed;
    // EDITDATA is the name proposed in mode "E"; a file of that name would mean the typed text did
    // not reach the export.
    EXPECT_FALSE(std::filesystem::exists(folder / "EDITDATA.ADI")) << typed;
  }
}

TEST_F(ExportRunTest, StartAsksBeforeAppendingToATableAndReportsAFileItCannotOpen) {
  auto w = open();
  // A folder in the place of the file makes the open fail with EISDIR, whatever rights the user
  // running the test has.
  std::filesystem::create_directory(folder / "BLOCKED.TXT");
  // Opens a new dialog for each export of the marked QSO. What expect sets up has to be there
  // before Start is pressed, as the question or error appears during that click.
  auto run = [&](const char* format, const char* file, auto&& expect) {
    auto d = gui::create<EDIT_MARK>(w.get());
    d->SET_SERVER(w->server());
    d->SET_EMODE("E");
    d->EN_MARK_CB();
    dynamic_cast<gui::RadioButton*>(d->control(format))->press();
    driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow&) {
      dynamic_cast<gui::Edit*>(d->control("LE_MARK_FILENAME"))->setText(file);
      expect();
      d->buttonClick(*d->control("LE_MARK_START_PB"));
    });
    d->show(gui::SW_SHOWNORMAL);
  };
  // No table exists yet, so no question is expected; this run creates it with one record.
  run("LE_MARK_DB_RB", "MARKED", [] {});
  run("LE_MARK_DB_RB", "MARKED", [&] {
    driver.expectMessageBox({"", lang::text(1924)}, gui::IDYES);
  });
  EXPECT_EQ(stored(folder / "MARKED.DBF", 2, "CALLSIGN"), "DL5XYZ");
  // "No" does not cancel the export: it replaces the content. The table holds 1 record after the
  // first run, 2 after "Yes" and 1 again after "No", as lastRec() shows below.
  run("LE_MARK_DB_RB", "MARKED", [&] {
    driver.expectMessageBox({"", lang::text(1924)}, gui::IDNO);
  });
  table::WorkArea marked;
  marked.use(folder / "MARKED.DBF", "", table::OpenOptions{true, true});
  EXPECT_EQ(marked.lastRec(), 1u);
  marked.close();

  run("LE_MARK_TEXT_RB", "BLOCKED", [&] {
    driver.expectMessageBox({lang::text(1927), radio::ERR_MSG(1733, folder.str() + "/", "BLOCKED",
                                                              std::to_string(EISDIR))});
  });
  // Catches a box that was expected but never came, which the checks on the files alone would not
  // show.
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(ExportRunTest, TheDialogReachesItsOwnersOperationsByName) {
  // The dialog's call goes to the registered name "_INDEX_DBF", with its underscore; the lambda
  // passes it on to the C++ method.
  xbase::defineClass<RecordingOwner>("RECORDINGOWNER")
      .inherits("WINDOW")
      .method("_INDEX_DBF", [](RecordingOwner& o, bool m) { o.INDEX_DBF(m); })
      .method("SETLOTW2U", [](RecordingOwner& o, double n) { o.SETLOTW2U(n); });
  put(2, {{"QSONBR", Value(2.0)}});
  auto owner = gui::create<RecordingOwner>(shell.get());
  data::LOG_FILE qsos;
  qsos.area().setOrder(0);
  ASSERT_TRUE(qsos.setFilter(Value("RECNO() <= 2")));
  auto d = gui::create<EDIT_MARK>(owner.get());
  d->SET_SERVER(&qsos);
  d->SET_EMODE("Q");
  // All records the filter lets through are exported: neither record 1 nor 2 is marked, and yet
  // both lines are written.
  d->DIS_MARK_CB();
  d->EN_SORT_CB();
  dynamic_cast<gui::CheckBox*>(d->control("LE_MARK_LOTW_U"))->setValue(Value(true));
  driver.expectDialog(Symbol("EDIT_MARK"),
                      [&](gui::DialogWindow&) { d->buttonClick(*d->control("LE_MARK_START_PB")); });
  d->show(gui::SW_SHOWNORMAL);
  // One LoTW call comes for each record, with its QSONBR: record 1 has none and gives 0, record 2
  // gives the 2 put in above.
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"index manager", "lotw 0", "lotw 2"}));
  // Neither a format nor a name was chosen, so text and the name QSLDATA are what the dialog
  // itself proposes in mode "Q".
  EXPECT_EQ(lines(read("QSLDATA.TXT")).size(), 2u);
}

}  // namespace
}  // namespace logbook
