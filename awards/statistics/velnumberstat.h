// VELNUMBERSTAT: the numeric statistics dialog. Start counts the ticked categories over the whole
// log on the chosen bands (and in the typed mode), shows worked and confirmed counts and, with
// the file option, writes VEL_STAT.TXT in the program folder (asking whether to append to an
// existing one). The log is read in a work area of its own, open only during a run. GUI thread.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "awards/statistics/list_file.h"
#include "awards/statistics/velnumberstat_vo.h"
#include "settings/config_file.h"

namespace table {
class WorkArea;
}

namespace awards::statistics {

class VELNUMBERSTAT : public VELNUMBERSTAT_VO {
 public:
  explicit VELNUMBERSTAT(gui::Window* owner);
  ~VELNUMBERSTAT() override;
  xbase::Symbol className() const override;

  void VELSTATSTARTPB();
  void VELSTATSELALLPB();
  void listBoxSelect(gui::Window& list) override;
  // Whether the BAND of the run's current log record is a chosen band; false outside a run.
  bool ISBANDSELECTED() const;
  // Opens VEL_STAT.TXT for this run; false (with the reason kept for the closing message) when
  // it can be neither opened nor created.
  bool OPENDATEI();
  void WRITEDATEI(const std::string& text);
  void CLOSEDATEI();

  // The report file: the program folder and VEL_STAT.TXT.
  static std::string reportPath();

 private:
  void setCount(std::string_view name, int n);

  std::vector<settings::BandPair> bands_;  // the list box's items; element 0 is "ALL"
  std::vector<int> chosen_;                // band numbers of the current run
  std::unique_ptr<table::WorkArea> log_;   // open during a run
  ListFile file_;                          // VEL_STAT.TXT between OPENDATEI and CLOSEDATEI
};

void registerNumberStatClasses();

}  // namespace awards::statistics
