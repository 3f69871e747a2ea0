/*
 * Lays out two live score windows from one table builder. bandScoreControls() turns a set of names
 * into 37 control specs at compile time, and each result becomes part of a LayoutSpec. FDEVAL_VO
 * and WPXEVAL_VO hand their spec to BAND_SCORE_VO, which passes it to its base class and then
 * fetches the value fields and the button by id. The ids link the builder to the constructor, so
 * both must change together.
 */
#include "contest/layouts/band_score_vo.h"

#include <memory>
#include <string_view>

#include "contest/layouts/contest_controls.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {

using gui::ControlSpec;

// What tells the two tables apart.
struct BandScoreNames {
  std::string_view multiplierHeading;
  std::array<std::array<std::string_view, 3>, 6> cells;  // QSOs, points, multipliers per band
  std::array<std::string_view, 4> sums;                  // QSOs, points, multipliers, total
  std::string_view refresh;
};

constexpr std::array<std::string_view, 6> kBandCaptions = {"160m", "80m", "40m",
                                                           "20m",  "15m", "10m"};
// Rows join without gaps: each y plus its height in kRowHeight is the next y, as 18 + 12 = 30 and
// 30 + 13 = 43.
constexpr std::array<int, 6> kRowY = {18, 30, 43, 55, 67, 80};
constexpr std::array<int, 6> kRowHeight = {12, 13, 12, 12, 13, 11};

// Ids: 160 m takes 110 to 112; the other bands' columns run 113-117, 118-122 and 123-127.
constexpr int cellId(std::size_t band, int column) {
  if (band == 0) return 110 + column;
  // Ids run down a column first, so band 1 in column 0 gives 113 and band 5 in column 2 gives 113
  // + 10 + 5 - 1 = 127.
  return 113 + column * 5 + static_cast<int>(band) - 1;
}

// The size of 37 is 4 headings, 6 rows of 4, 2 frames, 2 captions, 4 sums and the button. A
// control more or less needs a new size: writing past the array stops the build, while a missing
// one leaves an empty spec at the end.
constexpr std::array<ControlSpec, 37> bandScoreControls(const BandScoreNames& n) {
  std::array<ControlSpec, 37> c{};
  std::size_t k = 0;
  c[k++] = scoreText(100, "FIXEDTEXT1", {13, 6, 27, 11}, "Band", kBlue);
  c[k++] = scoreText(101, "FIXEDTEXT2", {46, 6, 27, 11}, "QSOs", kBlue);
  c[k++] = scoreText(102, "FIXEDTEXT3", {80, 6, 26, 11}, "Points", kBlue);
  c[k++] = scoreText(103, "FIXEDTEXT4", {113, 6, 27, 11}, n.multiplierHeading, kBlue);
  constexpr std::array<std::string_view, 6> rowNames = {"FIXEDTEXT5", "FIXEDTEXT6", "FIXEDTEXT7",
                                                        "FIXEDTEXT8", "FIXEDTEXT9", "FIXEDTEXT10"};
  constexpr std::array<int, 3> columnX = {46, 80, 113}, columnWidth = {27, 26, 27};
  for (std::size_t b = 0; b < 6; ++b) {
    // Row captions take ids 104 to 109, between the headings at 100 to 103 and the value cells
    // from 110.
    c[k++] = scoreText(104 + static_cast<int>(b), rowNames[b], {13, kRowY[b], 27, kRowHeight[b]},
                       kBandCaptions[b]);
    for (int col = 0; col < 3; ++col)
      c[k++] = scoreText(
          cellId(b, col), n.cells[b][std::size_t(col)],
          {columnX[std::size_t(col)], kRowY[b], columnWidth[std::size_t(col)], kRowHeight[b]}, "0");
  }
  c[k++] = scoreFrame(128, "GROUPBOX2", {6, 0, 140, 92});
  // Starts at y 92, where the first frame ends.
  c[k++] = scoreFrame(129, "GROUPBOX3", {6, 92, 140, 31});
  c[k++] = scoreText(130, "FIXEDTEXT11", {13, 98, 33, 10}, "Sum:", {.style = gui::SS_CENTER});
  c[k++] = scoreText(131, "FIXEDTEXT12", {13, 110, 53, 11}, "Total points:", kBlueBold);
  // Ids 132 to 135 are read back by number in the BAND_SCORE_VO constructor.
  c[k++] = scoreText(132, n.sums[0], {46, 98, 27, 10}, "0");
  c[k++] = scoreText(133, n.sums[1], {73, 98, 33, 10}, "0");
  c[k++] = scoreText(134, n.sums[2], {113, 98, 27, 10}, "0");
  c[k++] = scoreText(135, n.sums[3], {73, 110, 67, 11}, "0", kBlueBold);
  c[k++] = scoreRefresh(136, n.refresh, {100, 129, 46, 12});
  return c;
}

constexpr BandScoreNames kFdNames{.multiplierHeading = "DXCCs",
                                  .cells = {{{"FDQ160", "FDP160", "FDD160"},
                                             {"FDQ80", "FDP80", "FDD80"},
                                             {"FDQ40", "FDP40", "FDD40"},
                                             {"FDQ20", "FDP20", "FDD20"},
                                             {"FDQ15", "FDP15", "FDD15"},
                                             {"FDQ10", "FDP10", "FDD10"}}},
                                  .sums = {"FDQSUM", "FDPSUM", "FDDSUM", "FDDTOTAL"},
                                  .refresh = "FDREFRESH"};
constexpr BandScoreNames kWpxNames{.multiplierHeading = "WPX",
                                   .cells = {{{"WPXQ160", "WPXP160", "WPXW160"},
                                              {"WPXQ80", "WPXP80", "WPXW80"},
                                              {"WPXQ40", "WPXP40", "WPXW40"},
                                              {"WPXQ20", "WPXP20", "WPXW20"},
                                              {"WPXQ15", "WPXP15", "WPXW15"},
                                              {"WPXQ10", "WPXP10", "WPXW10"}}},
                                   .sums = {"WPXQSUM", "WPXPSUM", "WPXWSUM", "WPXWTOTAL"},
                                   .refresh = "WPXREFRESH"};

constexpr auto kFdControls = bandScoreControls(kFdNames);
constexpr auto kWpxControls = bandScoreControls(kWpxNames);

constexpr gui::LayoutSpec kFdLayout{.name = "FdEval_vo",
                                    .dlu = {152, 147},
                                    .caption = "IARU Fieldday",
                                    .font = {.face = "MS Shell Dlg", .points = 8},
                                    .controls = kFdControls};
constexpr gui::LayoutSpec kWpxLayout{.name = "WpxEval_vo",
                                     .dlu = {152, 147},
                                     .caption = "CQWW WPX Contest",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kWpxControls};

}  // namespace

const gui::LayoutSpec& fdEvalLayout() {
  return kFdLayout;
}
const gui::LayoutSpec& wpxEvalLayout() {
  return kWpxLayout;
}

// The base class is given the address of the spec, not a copy; both layouts are namespace
// constants, so that address holds for the whole run.
BAND_SCORE_VO::BAND_SCORE_VO(gui::Window* owner, const gui::LayoutSpec& spec,
                             table::DbServer* server, std::string_view hyperLabel)
    : framework::DTAWINDOW(owner, &spec, server) {
  // The cast gives null when the control under the id is not a FixedText, so a wrong id shows up
  // as a null member and not as a build error.
  auto text = [this](int id) { return dynamic_cast<gui::FixedText*>(layout().control(id)); };
  // Index b is the band's place in kBandCaptions, so the cell arrays run from 160 m to 10 m.
  for (std::size_t b = 0; b < 6; ++b) {
    qsoCells[b] = text(cellId(b, 0));
    pointCells[b] = text(cellId(b, 1));
    multiplierCells[b] = text(cellId(b, 2));
  }
  qsoSum = text(132);
  pointSum = text(133);
  multiplierSum = text(134);
  total = text(135);
  refreshButton = dynamic_cast<gui::PushButton*>(layout().control(136));
  nameContestWindow(*this, spec.caption, hyperLabel);
}

FDEVAL_VO::FDEVAL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                     xbase::Value /*extra*/)
    : BAND_SCORE_VO(owner, kFdLayout, server, "FDEVAL_VO") {}

xbase::Symbol FDEVAL_VO::className() const {
  // The symbol is built at the first call and shared by all windows of the class.
  static const xbase::Symbol name("FDEVAL_VO");
  return name;
}

WPXEVAL_VO::WPXEVAL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                       xbase::Value /*extra*/)
    : BAND_SCORE_VO(owner, kWpxLayout, server, "WPXEVAL_VO") {}

xbase::Symbol WPXEVAL_VO::className() const {
  static const xbase::Symbol name("WPXEVAL_VO");
  return name;
}

}  // namespace contest
