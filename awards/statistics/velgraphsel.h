// VELGRAPHSEL: the QSO chart selection window. The operator picks one of five charts (QSOs per
// band, per month, per short-wave or VHF/UHF distance class, per continent), the date range, a
// mode and the bands; Start counts the log through the date index $QSOSTAT.CDX of the program
// folder (built on the first Start, rebuilt when the log changed, erased on close) and opens a
// GRAPHWINDOW, or says that nothing was found. Start stays grey while a chart is open. While the
// window is open the shell's menu item _QSOSTATISTIC is grey. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "awards/statistics/chart_count.h"
#include "awards/statistics/graphwindow.h"
#include "awards/statistics/velgraphsel_vo.h"
#include "settings/config_file.h"

namespace data {
class LOG_FILE;
}

namespace gui {
class ListBox;
}

namespace awards::statistics {

class VELGRAPHSEL : public VELGRAPHSEL_VO, public ChartOwner {
 public:
  VELGRAPHSEL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
              xbase::Value extra = {});
  ~VELGRAPHSEL() override;
  xbase::Symbol className() const override;

  void GRAPHSELSTARTPB();
  void ENAOKPB() override;
  void REMOVEGW() override;
  // Ends an open chart, erases the index and gives the shell's menu item back.
  void destroy() override;
  void buttonClick(gui::Window& button) override;
  void editFocusChange(gui::Window& edit, bool gained) override;
  void listBoxSelect(gui::Window& list) override;

  // The statistics; each needs the statistics log open (Start opens it) and ends with a shown
  // chart or an error box and Start enabled again.
  void GRAPHQSOBANDSTAT();
  void GRAPHQSOMONTHSTAT();
  // The QSOs of the month fields' month that pass their mode and band filter.
  int COUNTMONTH_QSO();
  void GRAPHQSOCONTSTAT();
  void GRAPHQSOQRBSTAT();
  void GRAPHSELKWPB();
  void GRAPHSELVHFPB();
  void SET_MODE(bool shortwave) { shortwave_ = shortwave; }
  std::vector<ConfigPosition> GETALLLOCATOR() const;

  // The open chart window; null when none.
  GRAPHWINDOW* chartWindow() const { return chart_.get(); }
  // The index file of the statistics: program folder + "$QSOSTAT.CDX".
  static std::string indexPath();

 private:
  enum class BandList { kAll, kShortwave, kVhf };

  gui::ListBox* bandBox() const;
  void fillBands(BandList list);
  const std::vector<settings::BandPair>& shownBands() const;
  std::string fieldText(std::string_view name) const;
  void setFieldText(std::string_view name, const std::string& text);
  xbase::Date startDate() const;
  // Start date to the first day of its month, end date to the last day 11 months later.
  void applyYear(xbase::Date start);
  // The end date of a one-year span follows the start date when that field is left.
  void startDateLeft(gui::Window& edit);
  void enableAxisButtons(bool shortwave, bool vhf);
  // The filter of the date fields, mode field and band list; `names` receives the chosen bands'
  // names.
  ChartFilter filterOfFields(std::vector<std::string>* names) const;
  // "Record # n" progress for the range of `filter`; null when the range holds no QSO.
  std::shared_ptr<gui::Window> openProgress(const ChartFilter& filter);
  // Error box 2173 and Start enabled, when no count is above 0; else false.
  bool refuseEmpty(const std::vector<chart::Entry>& entries);
  std::string captionOf(int text) const;
  // Opens the chart window; `width` 680 places it at 10,10, others centre it with `bandText`
  // on its toolbar.
  void openChart(std::vector<chart::Entry> entries, int text, int width,
                 const std::string* bandText);
  // Opens the log in date order; false (Start enabled again) when the order cannot be had.
  bool openStatisticsLog();

  std::shared_ptr<GRAPHWINDOW> chart_;
  std::unique_ptr<data::LOG_FILE> log_;  // open during one Start
  std::string indexedLog_;               // the log table the index was built over here
  ChartFilter month_;                    // COUNTMONTH_QSO's month, mode and bands
  bool shortwave_ = true;
  std::string savedEnd_;  // the end date while the one-year box is ticked
  std::vector<settings::BandPair> allBands_, swBands_, vhfBands_;  // element 0 is "ALL"
  BandList shown_ = BandList::kAll;
};

void registerGraphSelClasses();

}  // namespace awards::statistics
