// The program folder of an award test: the active configuration with a twelve-band table, an
// empty log "LOG" and the reference tables lan, la1n and la2 made from rows, with a test driver
// that answers message boxes and records progress dialogs.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/award_tables.h"
#include "data/index_progress.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/reference_layouts.h"
#include "data/tests/ref_fixture.h"
#include "platform/gui/test/driver.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/tests/config_fixture.h"

namespace awards::testing {

// A QSO of the fixture log; blank fields stay blank.
struct Qso {
  // The defaults describe a 20 m SSB contact of 1 January 2000 that is worked but not confirmed,
  // so a test spells out just what matters to it: {"K", 40} changes the band alone. call and
  // keyField have no parameter and are set on the object afterwards.
  Qso(std::string key, int band = 20, std::string date = "20000101", std::string mode = "SSB",
      std::string eqsl = "N", std::string lotw = "", std::string pwr = "",
      std::string qthref = "1 ")
      : key(std::move(key)),
        band(band),
        date(std::move(date)),
        mode(std::move(mode)),
        eqsl(std::move(eqsl)),
        lotw(std::move(lotw)),
        pwr(std::move(pwr)),
        qthref(std::move(qthref)) {}

  std::string key;  // the award key field's value
  int band;
  std::string date;  // YYYYMMDD
  std::string mode;
  // E and R count as confirmed in the DXCC cases, N and J do not.
  std::string eqsl;
  // C confirms a QSO, but just in runs asked to count LoTW.
  std::string lotw;
  std::string pwr;
  std::string qthref;
  std::string call = "K1ABC";
  // Names the log field that addQsos writes key to; QSOs for an award counted by another field
  // must change it.
  std::string keyField = "DXCC";
};

class AwardTest : public settings::testing::ConfigTest {
 protected:
  // The order of the lines matters: band items are numbered along it, and of several confirmed
  // bands the DXCC evaluation names the first one in it.
  static constexpr const char* kBandTable =
      "[velmar_freq_values]\n"
      "Band160m=160:1.8-2\nBand80m=80:3.5-3.8\nBand60m=60:5.3-5.4\nBand40m=40:7-7.2\n"
      "Band30m=30:10.1-10.15\nBand20m=20:14-14.35\nBand17m=17:18.068-18.168\n"
      "Band15m=15:21-21.45\nBand12m=12:24.89-24.99\nBand10m=10:28-29.7\nBand6m=6:50-52\n"
      "Band2m=2:144-146\n";

  void SetUp() override {
    ConfigTest::SetUp();
    // velBands() is one object shared by the whole process, so its contents are copied before
    // CREATEBANDSARRAY refills them from the configuration just written. A later copy would make
    // TearDown put the test's own bands back.
    savedBands_ = radio::velBands();
    writeConfig(kBandTable);
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(scratch_.str() + "/", "LOG");
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    driver_ = std::make_unique<gui::test::Driver>();
    // The callback writes to reports_ through this. reports_ is declared after progress_ and hence
    // destroyed before it, so TearDown resets the guard itself instead of leaving it to the
    // destructor.
    progress_ = std::make_unique<data::ProgressObserverGuard>(
        [this](const data::ProgressReport& r) { reports_.push_back(r); });
  }
  void TearDown() override {
    progress_.reset();
    driver_.reset();
    // The log location outlives the fixture; without this line the next test would start with the
    // log in this one's scratch folder.
    data::setLogLocation(os::programFolder() + "/", "VELMARW");
    radio::velBands() = savedBands_;
    ConfigTest::TearDown();
  }

  // The reference tables of the program folder from rows of `countryFields` (lan.dbf, la1n.dbf) and
  // {DXCC, ADD_DXCC, FROM_DATE, TO_DATE} (la2.dbf), with their indexes.
  // The WAZ, WAS and WAC templates, single- and multi-band: zones 01 and 14; AK, HI and NY; EU
  // and NA.
  void writeAwardTemplates() {
    const auto write = [&](const char* file, const std::vector<table::FieldSpec>& fields,
                           const std::vector<data::testing::Row>& rows) {
      data::testing::makeTable(scratch_ / file, fields, rows);
    };
    const std::vector<data::testing::Row> zones = {{"01", "Zone 1"}, {"14", "Zone 14"}};
    write("wazsb.dbf", data::wazTemplateLayout(false), zones);
    write("wazmb.dbf", data::wazTemplateLayout(true), zones);
    const std::vector<data::testing::Row> states = {
        {"AK", "Alaska", "7"}, {"HI", "Hawaii", "6"}, {"NY", "New York", "2"}};
    write("wassb.dbf", data::wasTemplateLayout(false), states);
    write("wasmb.dbf", data::wasTemplateLayout(true), states);
    const std::vector<data::testing::Row> continents = {{"EU", "Europe"}, {"NA", "North America"}};
    write("wacsb.dbf", data::wacTemplateLayout(false), continents);
    write("wacmb.dbf", data::wacTemplateLayout(true), continents);
  }

  // Replaces earlier tables of these names, so a test can call it again after SetUp. Values go to
  // fields by position; a row may be shorter than the name list, which leaves the remaining fields
  // blank, but not longer, since i indexes names.
  void writeReferences(const std::vector<data::testing::Row>& lan,
                       const std::vector<data::testing::Row>& la1n,
                       const std::vector<data::testing::Row>& la2 = {},
                       const std::vector<std::string>& countryFields = {"DXCC", "LAND", "DEL_CTRY",
                                                                        "FIRST_LAND"}) {
    const auto write = [&](const data::ReferenceLayout& layout, const std::string& file,
                           const std::vector<std::string>& names,
                           const std::vector<data::testing::Row>& rows) {
      ASSERT_TRUE(table::createTable(scratch_ / file, table::structureOf(layout.definition)));
      table::WorkArea area;
      // Opened exclusively and closed at the end of the lambda, so the tables are free again when
      // buildIndexes needs them.
      area.use(scratch_ / file, "", {.shared = false});
      for (const data::testing::Row& row : rows) {
        area.append();
        for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(names[i], row[i]);
      }
    };
    write(data::lanLayout(), "lan.dbf", countryFields, lan);
    write(data::la1nLayout(), "la1n.dbf", countryFields, la1n);
    write(data::la2Layout(), "la2.dbf", {"DXCC", "ADD_DXCC", "FROM_DATE", "TO_DATE"}, la2);
    data::testing::buildIndexes(scratch_.str());
  }

  // Appends to whatever the log holds, so calls add up, and a test that wants a fresh log creates
  // LOG.DBF again first. The log is opened exclusively and must not be open elsewhere at that
  // moment.
  void addQsos(const std::vector<Qso>& qsos) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const Qso& q : qsos) {
      log.append();
      log.fieldPut(q.keyField, q.key);
      log.fieldPut("BAND", q.band);
      log.fieldPut("DATUM", xbase::STOD(q.date));
      log.fieldPut("MODE", q.mode);
      log.fieldPut("EQSL", q.eqsl);
      log.fieldPut("LOTW_STATE", q.lotw);
      log.fieldPut("PWR", q.pwr);
      log.fieldPut("QTHREF", q.qthref);
      log.fieldPut("CALLSIGN", q.call);
      log.fieldPut("AZEIT", "12:00");
    }
  }

  // The records of a result table by its first field, each as field name -> trimmed text
  // (numbers as whole numbers, dates as YYYYMMDD).
  std::map<std::string, std::map<std::string, std::string>> rows(const std::string& file) {
    std::map<std::string, std::map<std::string, std::string>> out;
    table::WorkArea t;
    t.use(scratch_ / file, "", {.shared = true, .readOnly = true});
    // Without an index the walk follows the records as they lie in the file, so no index decides
    // what is seen; the map then sorts by key.
    t.clearIndex();
    for (t.goTop(); !t.eof(); t.skip()) {
      std::map<std::string, std::string> row;
      for (int i = 1; i <= t.fcount(); ++i) {
        const xbase::Value v = t.fieldGet(i);
        std::string s = v.isString()   ? xbase::TRIM(v.asString())
                        : v.isNumber() ? std::to_string(static_cast<long>(v.asNumber()))
                        : v.isDate()   ? xbase::TRIM(xbase::DTOS(v.asDate()))
                                       : "";
        row[t.fieldName(i)] = s;
      }
      // Records with the same first field collapse into one entry, the last one read, so
      // duplicates cannot be seen through this map.
      out[row[t.fieldName(1)]] = row;
    }
    return out;
  }

  std::unique_ptr<gui::test::Driver> driver_;
  std::unique_ptr<data::ProgressObserverGuard> progress_;
  std::vector<data::ProgressReport> reports_;
  radio::VEL_BANDS savedBands_;
};

}  // namespace awards::testing
