// DOKSUM: the DOK summary. For the country chosen in the list (the DXCC codes of the DOK
// table), one home QTH or all, with or without special DOKs, it counts at construction and on
// "&Start" the DOKs confirmed and worked-only in six typed modes and per band (the grid); the
// filter buttons hide and show the bands without counts, "&Print" prints the dialog as shown.
// GUI thread only.
#pragma once

#include <string>

#include "awards/summaries/summary_counts.h"
#include "awards/summaries/summary_layouts.h"

namespace awards::summaries {

class DOKSUM : public DOKSUM_VO {
 public:
  explicit DOKSUM(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  // The evaluation; false, after a box naming the table, when a table cannot be read.
  bool DOKSB();
  // The DOKs of the country `prefix` (5 characters) by the dialog's special-DOK choice.
  std::vector<std::string> CREATEDOKARR(const std::string& prefix);
  void SETTOTALDOKTEXT(const std::string& text);
  void FILLBANDVALUES(const std::vector<int>& confirmed, const std::vector<int>& worked);
  void FILTERONPB();
  void FILTEROFFPB();
  void PRINTPB();

  const DokSummary& counts() const { return counts_; }

  // More DOKs than this show the progress dialog.
  static constexpr std::size_t kQuietDoks = 200;

 private:
  void focusGrid();
  std::string fieldText(std::string_view name) const;

  gui::Window* owner_;
  DokSummary counts_;
  std::string failed_;  // the table CREATEDOKARR could not read
};

}  // namespace awards::summaries
