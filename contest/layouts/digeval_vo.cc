/*
 * Builds two score windows for the DIG QSO Party, each from its own constant control table. A
 * constructor passes its table to the DTAWINDOW base and then stores pointers to the value fields,
 * so that other code can write scores without knowing control ids. The two tables number their
 * controls independently: 110 is a QSO field on short wave but the Refresh button on VHF. An id
 * changed in a table must be changed in the matching constructor too, since nothing ties them
 * together at compile time.
 */
#include "contest/layouts/digeval_vo.h"

#include <memory>
#include <string>

#include "contest/layouts/contest_controls.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {

using gui::ControlSpec;

// The value fields are numbered column by column, with the bands in the order 80, 40, 20, 15, 10
// m: QSOs 109 to 113, points 114 to 118, DXCCs 119 to 123. The constructor computes ids from this
// order, so a row inserted into or moved within these runs would send scores to the wrong cell.
constexpr ControlSpec kShortWave[] = {
    scoreText(100, "FIXEDTEXT1", {13, 6, 20, 11}, "Band", kBlue),
    scoreText(101, "FIXEDTEXT2", {40, 6, 20, 11}, "QSOs", kBlue),
    scoreText(102, "FIXEDTEXT3", {66, 6, 27, 11}, "Points", kBlue),
    scoreText(103, "FIXEDTEXT4", {100, 6, 26, 11}, "DXCCs", kBlue),
    scoreText(104, "FIXEDTEXT6", {13, 18, 20, 12}, "80m"),
    scoreText(105, "FIXEDTEXT7", {13, 30, 20, 13}, "40m"),
    scoreText(106, "FIXEDTEXT8", {13, 43, 20, 12}, "20m"),
    scoreText(107, "FIXEDTEXT9", {13, 55, 20, 12}, "15m"),
    scoreText(108, "FIXEDTEXT10", {13, 67, 20, 11}, "10m"),
    scoreText(109, "FDQ80", {40, 18, 20, 12}, "0"),
    scoreText(110, "FDQ40", {40, 30, 20, 13}, "0"),
    scoreText(111, "FDQ20", {40, 43, 20, 12}, "0"),
    scoreText(112, "FDQ15", {40, 55, 20, 12}, "0"),
    scoreText(113, "FDQ10", {40, 67, 20, 11}, "0"),
    scoreText(114, "FDP80", {66, 18, 27, 12}, "0"),
    scoreText(115, "FDP40", {66, 30, 27, 13}, "0"),
    scoreText(116, "FDP20", {66, 43, 27, 12}, "0"),
    scoreText(117, "FDP15", {66, 55, 27, 12}, "0"),
    scoreText(118, "FDP10", {66, 67, 27, 11}, "0"),
    scoreText(119, "FDD80", {100, 18, 26, 12}, "0"),
    scoreText(120, "FDD40", {100, 30, 26, 13}, "0"),
    scoreText(121, "FDD20", {100, 43, 26, 12}, "0"),
    scoreText(122, "FDD15", {100, 55, 26, 12}, "0"),
    scoreText(123, "FDD10", {100, 67, 26, 11}, "0"),
    scoreFrame(124, "GROUPBOX2", {6, 0, 127, 80}),
    scoreFrame(125, "GROUPBOX3", {6, 80, 127, 43}),
    scoreText(126, "FIXEDTEXT11", {13, 86, 20, 10}, "Sum: "),
    scoreText(127, "FIXEDTEXT12", {13, 110, 53, 11}, "Total points:", kBlueBold),
    scoreText(128, "FDQSUM", {33, 86, 27, 10}, "0"),
    scoreText(129, "FDPSUM", {66, 86, 27, 10}, "0"),
    scoreText(130, "FDDSUM", {100, 86, 26, 10}, "0"),
    scoreText(131, "FDDTOTAL", {73, 110, 53, 11}, "0", kBlueBold),
    scoreRefresh(132, "DIGREFRESH", {86, 129, 47, 12}),
    scoreText(133, "FIXEDTEXT13", {13, 98, 60, 10}, "Total DIGs:"),
    scoreText(134, "DIGTOTAL", {73, 98, 53, 10}, "0"),
};

// Ids here do not follow the screen order; the position decides the row and column. Values for 2 m
// start at x 53 and those for 70 cm at x 100, each 33 wide. The bold totals are wider but keep the
// same right edges: 46 + 40 and 53 + 33 both give 86, and 93 + 40 and 100 + 33 both give 133.
constexpr ControlSpec kVhf[] = {
    scoreText(100, "FIXEDTEXT2", {13, 18, 33, 11}, "QSOs ", kBlue),
    scoreText(101, "FIXEDTEXT3", {13, 80, 33, 11}, "Points ", kBlue),
    scoreText(102, "FIXEDTEXT4", {13, 55, 33, 11}, "DIGs ", kBlue),
    scoreText(103, "FIXEDTEXT6", {60, 6, 26, 11}, "2 m", kBlue),
    scoreText(104, "FIXEDTEXT7", {106, 6, 27, 11}, "70cm", kBlue),
    scoreText(105, "SUMQ2", {53, 18, 33, 12}, "0"),
    scoreText(106, "SUMQ70", {100, 18, 33, 12}, "0"),
    scoreText(107, "SUMPKT2", {53, 80, 33, 12}, "0"),
    scoreText(108, "SUMDIG2", {53, 55, 33, 12}, "0"),
    scoreFrame(109, "GROUPBOX2", {6, 0, 134, 110}),
    scoreRefresh(110, "DIGREFRESH", {100, 116, 40, 13}),
    scoreText(111, "FIXEDTEXT5", {13, 30, 33, 11}, "Max.Dist. ", kBlue),
    scoreText(112, "MAXDIST2", {53, 30, 33, 13}, "0"),
    scoreText(113, "MAXDIST70", {100, 30, 33, 13}, "0"),
    scoreText(114, "FIXEDTEXT10", {13, 43, 33, 11}, "Avg.Dist. ", kBlue),
    scoreText(115, "AVGDIST2", {53, 43, 33, 12}, "0"),
    scoreText(116, "AVGDIST70", {100, 43, 33, 12}, "0"),
    scoreText(117, "SUMDIG70", {100, 55, 33, 12}, "0"),
    scoreText(118, "SUMPKT70", {100, 80, 33, 12}, "0"),
    scoreText(119, "FIXEDTEXT8", {13, 67, 33, 11}, "Squares ", kBlue),
    scoreText(120, "SUMSQR2", {53, 67, 33, 13}, "0"),
    scoreText(121, "SUMSQR70", {100, 67, 33, 13}, "0"),
    scoreText(122, "FIXEDTEXT9", {13, 92, 33, 11}, "Total ", kBlueBold),
    scoreText(123, "TOTALSUM2", {46, 92, 40, 12}, "0", kBlueBold),
    scoreText(124, "TOTALSUM70", {93, 92, 40, 12}, "0", kBlueBold),
};

// The size leaves a margin of 5 units around the content: the frames end at x 6 + 127 = 133 of
// 138, and Refresh ends at y 129 + 12 = 141 of 146. A wider column or an added row needs a larger
// size here.
constexpr gui::LayoutSpec kShortWaveLayout{.name = "DigEval_vo",
                                           .dlu = {138, 146},
                                           .caption = "DIG QSO Party",
                                           .font = {.face = "MS Shell Dlg", .points = 8},
                                           .controls = kShortWave};
// Shares its caption with the short wave layout, so only the layout name and the class name tell
// the two windows apart.
constexpr gui::LayoutSpec kVhfLayout{.name = "DigEvalVHF_vo",
                                     .dlu = {146, 134},
                                     .caption = "DIG QSO Party",
                                     .font = {.face = "MS Shell Dlg", .points = 8},
                                     .controls = kVhf};

}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and the
// caller must not free it.
const gui::LayoutSpec& digEvalLayout() {
  return kShortWaveLayout;
}
const gui::LayoutSpec& digEvalVhfLayout() {
  return kVhfLayout;
}

DIGEVAL_VO::DIGEVAL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                       xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kShortWaveLayout, server) {
  // Gives null when the control with this id is not a FixedText, so a wrong id shows up as a null
  // member and not as a failed construction.
  auto text = [this](int id) { return dynamic_cast<gui::FixedText*>(layout().control(id)); };
  // Index b selects the same band in all three arrays. For b = 2 the ids are 111, 116 and 121,
  // which are FDQ20, FDP20 and FDD20, the 20 m row.
  for (int b = 0; b < 5; ++b) {
    FDQ[std::size_t(b)] = text(109 + b);
    FDP[std::size_t(b)] = text(114 + b);
    FDD[std::size_t(b)] = text(119 + b);
  }
  // The sums stand outside the regular runs and are fetched singly. In spite of its prefix,
  // FDDTOTAL (131) is not a DXCC figure: it sits at y 110 beside "Total points:". DIGTOTAL is 134,
  // because 132 is the Refresh button and 133 its label.
  FDQSUM = text(128);
  FDPSUM = text(129);
  FDDSUM = text(130);
  FDDTOTAL = text(131);
  DIGTOTAL = text(134);
  refreshButton = dynamic_cast<gui::PushButton*>(layout().control(132));
  nameContestWindow(*this, "DIG QSO Party", "DIGEVAL_VO");
}

xbase::Symbol DIGEVAL_VO::className() const {
  static const xbase::Symbol name("DIGEVAL_VO");
  return name;
}

DIGEVALVHF_VO::DIGEVALVHF_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                             xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kVhfLayout, server) {
  auto text = [this](int id) { return dynamic_cast<gui::FixedText*>(layout().control(id)); };
  // The ids of a 2 m and 70 cm pair are not always neighbours (SUMDIG2 is 108, SUMDIG70 is 117),
  // so a loop with a fixed step, as in DIGEVAL_VO, would pick wrong fields. SUMPKT2 and SUMPKT70
  // belong to the "Points" row at y 80.
  SUMQ2 = text(105);
  SUMQ70 = text(106);
  SUMPKT2 = text(107);
  SUMDIG2 = text(108);
  MAXDIST2 = text(112);
  MAXDIST70 = text(113);
  AVGDIST2 = text(115);
  AVGDIST70 = text(116);
  SUMDIG70 = text(117);
  SUMPKT70 = text(118);
  SUMSQR2 = text(120);
  SUMSQR70 = text(121);
  TOTALSUM2 = text(123);
  TOTALSUM70 = text(124);
  refreshButton = dynamic_cast<gui::PushButton*>(layout().control(110));
  nameContestWindow(*this, "DIG QSO Party", "DIGEVALVHF_VO");
}

xbase::Symbol DIGEVALVHF_VO::className() const {
  static const xbase::Symbol name("DIGEVALVHF_VO");
  return name;
}

}  // namespace contest
