// The corpus of logs as other programs write them (import/testdata/corpus, made by its
// make_corpus.py): each file goes through the import run and is compared, QSO by QSO and field by
// field, with what an independent reader finds in it; a value the log cannot hold whole, and a
// field it has no column for, must be named in the run's report. The imported table exported
// and imported again gives the same table back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data/log_record.h"
#include "exchange/adif_writer.h"
#include "import/import_losses.h"
#include "import/qsoimport.h"
#include "import/run_tests/text_run_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "radio/modes.h"

namespace qsoimport {
namespace {

// --- An ADIF reader of the test's own, written from the format's description ---

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

using Qso = std::map<std::string, std::string>;  // tag name (upper case) -> value (UTF-8)

// `cp1252`: the file is written in Windows-1252, as its writer says; else in UTF-8.
std::vector<Qso> readCorpusFile(const std::string& bytes, bool cp1252) {
  const bool utf8 = !cp1252;
  const std::string up = upper(bytes);
  std::size_t p = up.find("<EOH>");
  p = p == std::string::npos ? 0 : p + 5;
  std::vector<Qso> out;
  Qso qso;
  while ((p = bytes.find('<', p)) != std::string::npos) {
    const std::size_t close = bytes.find('>', p);
    if (close == std::string::npos) break;
    const std::string head = up.substr(p + 1, close - p - 1);
    p = close + 1;
    if (head == "EOR") {
      out.push_back(std::move(qso));
      qso.clear();
      continue;
    }
    const std::size_t colon = head.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t length = std::stoul(head.substr(colon + 1));
    const std::string value = bytes.substr(p, length);
    p += length;
    const std::string name = head.substr(0, colon);
    if (!qso.count(name)) qso[name] = utf8 ? value : xbase::cp1252ToUtf8(value);
  }
  return out;
}

// --- What the log holds of each tag ---

int width(const std::string& field) {
  for (const table::FieldRow& r : data::logRecordFields())
    if (r.name == field) return r.width;
  return 0;
}

std::string cutTo(const std::string& value, const std::string& field) {
  return xbase::LEFT(value, std::size_t(width(field)));
}

std::string dateOf(const std::string& v) {
  return v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2);
}

// Tags stored in one field as they stand (cut to the field; squares in capitals), the field, and
// the test's name.
const std::pair<const char*, const char*> kPlainTags[] = {
    {"FREQ", "FREQ"},        {"NAME", "OP_NAME"},      {"QTH", "ORT"},    {"COMMENT", "BEM"},
    {"STATE", "USSTATE"},    {"CNTY", "USCOUNTY"},     {"TX_PWR", "PWR"}, {"SAT_NAME", "SATNAME"},
    {"SAT_MODE", "SATMODE"}, {"QSL_VIA", "QSLMGR"},    {"CQZ", "ZONE"},   {"ITUZ", "ITU"},
    {"PFX", "WPX"},          {"GRIDSQUARE", "LOCATOR"}};

// Tags the import reads otherwise (compared below or by the analysis), not named as dropped.
const char* const kReadTags[] = {"CALL",     "QSO_DATE", "TIME_ON",  "TIME_OFF", "MODE", "SUBMODE",
                                 "RST_SENT", "RST_RCVD", "STX",      "SRX",      "BAND", "DXCC",
                                 "QSL_RCVD", "QSL_SENT", "QSLRDATE", "CONT"};

class AdifCorpusTest : public testing::TextRunTest {
 protected:
  const char* menuCommand() const override { return "_IMPORTADIF"; }
  void SetUp() override {
    TextRunTest::SetUp();
    radio::velModes().CREATEMODESARRAY();
  }
  // Imports `file` into `output`, the end's box accepted whatever it reports.
  void import(const std::string& file, const std::string& output) {
    input(file);
    w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path(output));
    driver.expectMessageBox({"QSO Import", ""});
    start();
    EXPECT_TRUE(driver.expectationsMet()) << file;
  }
  std::string corpus(const std::string& name) const {
    return std::string(VELMAR_SOURCE_DIR) + "/import/testdata/corpus/" + name;
  }
};

constexpr const char* kCorpus[] = {"windows_logbook_adif2.adi", "crosslog_adif3_utf8.adi",
                                   "wsjtx_log.adi", "lotw_report.adi"};

TEST_F(AdifCorpusTest, EveryTagIsStoredWholeOrNamedInTheReport) {
  for (const char* const& name : kCorpus) {
    SCOPED_TRACE(name);
    std::ifstream in(corpus(name), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<Qso> qsos =
        readCorpusFile(bytes, std::string_view(name) == "windows_logbook_adif2.adi");
    ASSERT_FALSE(qsos.empty());
    std::filesystem::copy_file(corpus(name), path(name),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string output = "C" + std::to_string(&name - kCorpus) + ".dbf";
    import(name, output);
    const ImportLosses& losses = w->losses();
    const auto cut = [&](const char* tag) { return losses.count(ImportLosses::kCut, tag) > 0; };

    std::string fields = "PREFIX,CALLSIGN,SUFFIX,DATUM,AZEIT,EZEIT,MODE,GRPT,ERPT";
    for (const auto& [tag, field] : kPlainTags) fields += std::string(",") + field;
    const std::vector<std::string> rows = records(fields, output);
    ASSERT_EQ(rows.size(), qsos.size());
    for (std::size_t i = 0; i < qsos.size(); ++i) {
      const Qso& q = qsos[i];
      SCOPED_TRACE(q.at("CALL"));
      std::vector<std::string> got;
      std::stringstream row(rows[i]);
      for (std::string v; std::getline(row, v, '|');) got.push_back(v);
      got.resize(9 + std::size(kPlainTags));
      std::string call = got[1];
      if (!got[0].empty()) call = got[0] + "/" + call;
      if (!got[2].empty()) call += "/" + got[2];
      if (!cut("CALL")) {
        EXPECT_EQ(call, upper(q.at("CALL")));
      }
      EXPECT_EQ(got[3], dateOf(q.at("QSO_DATE")));
      const std::string on = q.at("TIME_ON");
      EXPECT_EQ(got[4], on.substr(0, 2) + ":" + on.substr(2, 2));
      if (q.count("TIME_OFF")) {
        EXPECT_EQ(got[5], q.at("TIME_OFF").substr(0, 2) + ":" + q.at("TIME_OFF").substr(2, 2));
      } else {
        EXPECT_GT(losses.count(ImportLosses::kFilled, "EZEIT"), 0);
      }
      const std::string mode = upper(q.count("SUBMODE") ? q.at("SUBMODE") : q.at("MODE"));
      EXPECT_EQ(got[6], mode.size() <= 8 || !cut("MODE") ? mode : cutTo(mode, "MODE"));
      const auto report = [&](const char* tag, const char* serial) {
        return q.count(tag) ? q.at(tag) + (q.count(serial) ? q.at(serial) : "") : "";
      };
      EXPECT_EQ(got[7], report("RST_SENT", "STX"));
      EXPECT_EQ(got[8], report("RST_RCVD", "SRX"));
      for (std::size_t k = 0; k < std::size(kPlainTags); ++k) {
        const auto& [tag, field] = kPlainTags[k];
        if (!q.count(tag)) continue;
        const std::string& v = q.at(tag);
        const bool whole = int(xbase::charCount(v)) <= width(field);
        const std::string stored = whole ? v : cutTo(v, field);
        EXPECT_EQ(got[9 + k], std::string_view(tag) == "GRIDSQUARE" ? upper(stored) : stored)
            << tag;
        if (!whole) {
          EXPECT_TRUE(cut(tag)) << tag;
        }
      }
      for (const auto& field : q) {
        const auto& tag = field.first;
        const bool known =
            std::any_of(std::begin(kPlainTags), std::end(kPlainTags),
                        [&](const auto& p) { return tag == p.first; }) ||
            std::find(std::begin(kReadTags), std::end(kReadTags), tag) != std::end(kReadTags);
        if (!known) {
          EXPECT_GT(losses.count(ImportLosses::kDropped, tag), 0) << tag;
        }
      }
    }
    // The report beside the output says the same.
    if (!losses.empty()) {
      std::ifstream report(lossReportPath(path(output)), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(report)), {});
      EXPECT_NE(text.find(losses.text()), std::string::npos);
    }
  }
}

TEST_F(AdifCorpusTest, AnImportedLogExportedAndImportedAgainComesBackFieldForField) {
  std::string fields;
  for (const table::FieldRow& r : data::logRecordFields())
    if (std::string_view(r.name) != "QSONBR" && std::string_view(r.name) != "SQSL")
      fields += (fields.empty() ? "" : ",") + std::string(r.name);
  for (const char* const& name : kCorpus) {
    SCOPED_TRACE(name);
    std::filesystem::copy_file(corpus(name), path(name),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string n = std::to_string(&name - kCorpus);
    const std::string first = "F" + n + ".dbf", second = "S" + n + ".dbf", again = "A" + n + ".adi";
    import(name, first);
    std::string file = adifLogHeader("FIRST");
    {
      table::WorkArea log;
      log.use(path(first), "", {.shared = true, .readOnly = true});
      const AdifEntities entities = AdifEntities::fromReferenceTables(folder.str() + "/");
      AdifRecordWriter writer(log, entities, radio::velModes());
      for (log.goTop(); !log.eof(); log.skip()) file += writer.record();
    }
    write(again, xbase::utf8ToCp1252(file));
    import(again, second);
    EXPECT_EQ(records(fields, second), records(fields, first)) << file;
  }
}

}  // namespace
}  // namespace qsoimport
