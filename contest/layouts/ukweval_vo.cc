/*
 * Builds the VHF/UHF score page from one compile-time table: each band row yields a caption and
 * five value fields, and ukwControls() joins these with the headings, the frame and the button
 * into the controls of kLayout. The constructor hands that layout to the base class, then finds
 * the value fields again through the ids of the same table. A band's position in the table
 * therefore decides which element of rows[] shows it.
 */
#include "contest/layouts/ukweval_vo.h"

#include <memory>
#include <string_view>

#include "contest/layouts/contest_controls.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {
namespace ukweval_vo {

using gui::ControlSpec;

// One band's line on the page; names[i] and ids[i] describe the same value field, and i is also
// its index in kColumnX and kColumnWidth.
struct UkwRow {
  std::string_view caption, captionName;
  int captionId, y, height;
  std::array<std::string_view, 5> names;  // QSOs, Max, Average, Squares, Sum
  std::array<int, 5> ids;
};

// Keep these rows in the order of kUkwBands, because the constructor fills rows[] by position:
// entry 1 is 1.25m, as 125 is there. Each row starts where the one above ends (36 + 13 = 49, 49 +
// 12 = 61), so a changed height shifts the rows below it. The last ends at 147 + 11 = 158, just
// inside the frame's height of 160.
constexpr std::array<UkwRow, 10> kRows = {{
    {"2m",
     "FIXEDTEXT5",
     104,
     36,
     13,
     {"UKWQ2", "UKWMD2", "UKWAD2", "UKWS2", "UKWSUM2"},
     {110, 111, 112, 139, 147}},
    {"1.25m",
     "FIXEDTEXT12",
     156,
     49,
     12,
     {"UKWQ125", "UKWMD125", "UKWAD125", "UKWS125", "UKWSUM125"},
     {157, 158, 159, 160, 161}},
    {"70cm",
     "FIXEDTEXT6",
     105,
     61,
     12,
     {"UKWQ70", "UKWMD70", "UKWAD70", "UKWS70", "UKWSUM70"},
     {113, 118, 123, 140, 148}},
    {"33cm",
     "FIXEDTEXT16",
     162,
     73,
     13,
     {"UKWQ33", "UKWMD33", "UKWAD33", "UKWS33", "UKWSUM33"},
     {163, 164, 165, 166, 167}},
    {"23cm",
     "FIXEDTEXT7",
     106,
     86,
     12,
     {"UKWQ23", "UKWMD23", "UKWAD23", "UKWS23", "UKWSUM23"},
     {114, 119, 124, 141, 149}},
    {"13cm",
     "FIXEDTEXT8",
     107,
     98,
     12,
     {"UKWQ13", "UKWMD13", "UKWAD13", "UKWS13", "UKWSUM13"},
     {115, 120, 125, 142, 150}},
    {"9cm",
     "FIXEDTEXT9",
     108,
     110,
     13,
     {"UKWQ9", "UKWMD9", "UKWAD9", "UKWS9", "UKWSUM9"},
     {116, 121, 126, 143, 151}},
    {"5cm",
     "FIXEDTEXT10",
     109,
     123,
     12,
     {"UKWQ5", "UKWMD5", "UKWAD5", "UKWS5", "UKWSUM5"},
     {117, 135, 137, 144, 152}},
    {"3cm",
     "FIXEDTEXT14",
     131,
     135,
     12,
     {"UKWQ3", "UKWMD3", "UKWAD3", "UKWS3", "UKWSUM3"},
     {133, 136, 138, 145, 153}},
    {"1cm",
     "FIXEDTEXT15",
     132,
     147,
     11,
     {"UKWQ1", "UKWMD1", "UKWAD1", "UKWS1", "UKWSUM1"},
     {134, 122, 127, 146, 154}},
}};

// The headings in ukwControls() repeat these left edges as plain numbers, so a column that moves
// needs its heading moved too.
constexpr std::array<int, 5> kColumnX = {40, 66, 93, 120, 153};
constexpr std::array<int, 5> kColumnWidth = {20, 20, 20, 26, 40};

// The 70 places are 4 headings, 10 rows of 6 controls and 6 controls after the rows. One control
// too many would index past the array, which fails the build because kControls is constexpr; one
// too few would leave a default ControlSpec at the end unnoticed.
constexpr std::array<ControlSpec, 70> ukwControls() {
  std::array<ControlSpec, 70> c{};
  std::size_t k = 0;
  c[k++] = scoreText(100, "FIXEDTEXT1", {13, 24, 20, 11}, "Band", kBlue);
  c[k++] = scoreText(101, "FIXEDTEXT2", {40, 24, 20, 11}, "QSOs", kBlue);
  c[k++] = scoreText(102, "FIXEDTEXT3", {66, 24, 20, 11}, "Dist.", kBlue);
  c[k++] = scoreText(103, "FIXEDTEXT4", {93, 24, 20, 11}, "Dist.", kBlue);
  for (const UkwRow& r : kRows) {
    // Wider to the left than designed, the right edge kept: "1.25m" would wrap in the
    // substituted font.
    c[k++] = scoreText(r.captionId, r.captionName, {7, r.y, 26, r.height}, r.caption);
    for (std::size_t col = 0; col < 5; ++col)
      c[k++] =
          scoreText(r.ids[col], r.names[col], {kColumnX[col], r.y, kColumnWidth[col], r.height},
                    "0", col == 4 ? kBlueBold : ScoreLook{});
  }
  c[k++] = scoreFrame(128, "GROUPBOX2", {6, 0, 194, 160});
  c[k++] = scoreText(129, "FIXEDTEXT11", {153, 24, 40, 11}, "Sum Pts.", kBlueBold);
  c[k++] = scoreText(130, "FIXEDTEXT13", {120, 24, 26, 11}, "Squares", kBlue);
  c[k++] = scoreRefresh(155, "UKWREFRESH", {153, 166, 47, 12});
  // The upper line of two-line headings: it stands at y 12 over the "Dist." texts at y 24, giving
  // "Max. Dist." and "Aver. Dist.".
  c[k++] = scoreText(168, "FIXEDTEXT17", {66, 12, 20, 11}, "Max.", kBlue);
  c[k++] = scoreText(169, "FIXEDTEXT18", {93, 12, 20, 11}, "Aver.", kBlue);
  return c;
}

constexpr auto kControls = ukwControls();

constexpr gui::LayoutSpec kLayout{.name = "UkwEval_vo",
                                  .dlu = {206, 184},
                                  .caption = "UHF / VHF Contest",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace ukweval_vo
}  // namespace

const gui::LayoutSpec& ukwEvalLayout() {
  return ukweval_vo::kLayout;
}

UKWEVAL_VO::UKWEVAL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                       xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &ukweval_vo::kLayout, server) {
  // Gives null when the id has no control or the control is no FixedText, so a wrong id in the
  // table shows up as a null field in rows[] and not as an error here.
  auto text = [this](int id) { return dynamic_cast<gui::FixedText*>(layout().control(id)); };
  // The ids of a row are not consecutive (2m has 110, 111, 112, 139, 147), so they are taken from
  // the table and cannot be computed from b.
  for (std::size_t b = 0; b < ukweval_vo::kRows.size(); ++b)
    rows[b] = {text(ukweval_vo::kRows[b].ids[0]), text(ukweval_vo::kRows[b].ids[1]),
               text(ukweval_vo::kRows[b].ids[2]), text(ukweval_vo::kRows[b].ids[3]),
               text(ukweval_vo::kRows[b].ids[4])};
  refreshButton = dynamic_cast<gui::PushButton*>(layout().control(155));
  nameContestWindow(*this, "UHF / VHF Contest", "UKWEVAL_VO");
}

xbase::Symbol UKWEVAL_VO::className() const {
  static const xbase::Symbol name("UKWEVAL_VO");
  return name;
}

}  // namespace contest
