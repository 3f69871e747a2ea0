// A small log and forms in a scratch folder for the report tests.
#pragma once

#include <string>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error_log.h"

namespace report::testing {

struct Qso {
  const char* call;
  const char* date;  // DTOS text, "" for none
  int band;
};

// Record order; the DATE order sorts by DTOS(DATUM).
inline const std::vector<Qso>& fixtureQsos() {
  // The dates sit on the edges of 2024: DK2XY is one day before it, DM3QQ on its last day and
  // DL9ZZ one day after. G4AAA has no date. Tests compare against this order and count, so a
  // change here shifts their expected pages.
  static const std::vector<Qso> qsos = {
      {"DL1ABC", "20240105", 20}, {"DK2XY", "20231231", 40}, {"F5ZZ", "20240601", 20},
      {"G4AAA", "", 80},          {"DM3QQ", "20241231", 10}, {"DL9ZZ", "20250101", 20},
  };
  return qsos;
}

class ReportFixture {
 public:
  ReportFixture() {
    // Set before any table is made, so that errors from the set-up land in the scratch folder as
    // well.
    xbase::setErrorLogPath(folder / "ERROR.LOG");
    table::createTable(
        folder / "log.dbf",
        {{"CALLSIGN", 'C', 10}, {"DATUM", 'D', 8}, {"BAND", 'N', 3}, {"BEM", 'C', 30}});
    table::WorkArea w;
    w.use(folder / "log.dbf", "", {false, false});
    for (const Qso& q : fixtureQsos()) {
      w.append();
      w.fieldPutRaw(w.fieldPos("CALLSIGN"), q.call);
      // An empty date is stored as eight blanks, the full width of the field, which is what DToS
      // gives back and what a filter for undated records compares with.
      w.fieldPutRaw(w.fieldPos("DATUM"), *q.date ? q.date : "        ");
      w.fieldPut("BAND", xbase::Value(xbase::Number{static_cast<double>(q.band)}));
    }
    // Built after the records are in, giving G4AAA (blank key), DK2XY, DL1ABC, F5ZZ, DM3QQ, DL9ZZ.
    table::createOrder(w, folder / "log.cdx", {"DATE", "DTOS(DATUM)"});
    w.close();
  }
  ~ReportFixture() { xbase::setErrorLogPath(""); }

  std::string form(const std::string& name, const std::string& text) const {
    folder.write(name, text);
    return folder / name;
  }
  std::string errorLog() const {
    // No log file means that nothing was logged, which is not an error here.
    return std::filesystem::exists(folder / "ERROR.LOG") ? folder.read("ERROR.LOG") : "";
  }

  // As a member it is destroyed after the destructor's body has run, so the log path is reset
  // before the folder object goes.
  os::testing::ScratchFolder folder;
};

// Three QSOs on the first page (under title and header), four on each further one.
inline const char* kLogbookForm = R"F(report title="Logbook"
page size=100x60 margins=5,5,5,5
font name=body face="Courier New" size=9
source name=Vel_Srch
variable name=myCALL
variable name=myQTH value="nowhere"
band title height=10
  field at=0,0 size=90,8 expr="'Logbook of ' + myCALL + ' in ' + myQTH"
band header height=5
  text at=0,0 size=20,5 value="Call"
  text at=25,0 size=20,5 value="Date"
  text at=50,0 size=10,5 align=right value="Band"
band detail height=10
  field at=0,0 size=20,5 expr="CALLSIGN"
  field at=25,0 size=20,5 expr="DToS(DATUM)"
  field at=50,0 size=10,5 align=right expr="BAND"
band footer height=5
  field at=0,0 size=90,5 expr="'Page ' + LTrim(Str(PAGENO))"
)F";

}  // namespace report::testing
