/*
 * Lays out the QSL criteria dialog as a compile-time table: a group frame, two columns of check
 * boxes and a Save button. The box helper gives the check boxes a common font, colour and tab
 * stop, so their rows differ only in name, id, place, caption and tooltip. The window is built
 * from the resulting kLayout, which is also returned by qslCriteriaLayout and entered in the
 * layout list. K_QSL_CRITERIA looks the boxes up by these names to set, caption and read them.
 */
#include "config/k_qsl_criteria_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_qsl_criteria_vo {

using namespace gui::control_rows;

constexpr gui::FontSpec kBoxFont{.face = "MS Sans Serif", .points = 8};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// The 0 stands where the frame and the Save button give a text number (2504 and 1140), so a box
// carries only its literal caption. For the award boxes that caption is a fallback until
// K_QSL_CRITERIA sets the configured titles.
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu,
                               std::string_view caption, std::string_view tip) {
  return checkBox(
      name, id, dlu, 0, caption,
      {.style = gui::WS_TABSTOP, .font = kBoxFont, .textColor = kBlack, .tooltip = tip});
}

// The left column, at x 13, runs from Mode to Award5, and the right one, at x 100, from Award6 to
// Award15. Within a column each box starts where the one above ends: 18 + 12 = 30, 30 + 13 = 43,
// 43 + 12 = 55. Inserting a box therefore means moving those below it.
constexpr gui::ControlSpec kControls[] = {
    groupBox("K_QSL_CRITERIA_CONF_GRP", 100, {6, 6, 167, 154}, 2504, "Sent/receive QSL on",
             {.font = kBoldFont}),
    box("K_QSL_CRITERIA_MODE", 101, {13, 18, 67, 12}, "Mode", "New QSL Cards on Mode"),
    box("K_QSL_CRITERIA_DOK", 102, {13, 30, 67, 13}, "DOK/OK", "New QSL Cards on DKO/OK"),
    box("K_QSL_CRITERIA_IOTA", 103, {13, 43, 67, 12}, "IOTA", "New QSL Cards on IOTA"),
    box("K_QSL_CRITERIA_LOCATOR", 104, {13, 55, 67, 12}, "Locator", "New QSL Cards on Locator"),
    box("K_QSL_CRITERIA_USSTATE", 105, {13, 67, 67, 13}, "US State", "New QSL Cards on US State"),
    box("K_QSL_CRITERIA_USCOUNTY", 106, {13, 80, 67, 12}, "US County",
        "New QSL Cards on US County"),
    box("K_QSL_CRITERIA_AWARD1", 107, {13, 92, 67, 12}, "Award1", "New QSL Cards on Award1"),
    box("K_QSL_CRITERIA_AWARD2", 108, {13, 104, 67, 12}, "Award2", "New QSL Cards on Award2"),
    box("K_QSL_CRITERIA_AWARD3", 109, {13, 116, 67, 13}, "Award3", "New QSL Cards on Award3"),
    box("K_QSL_CRITERIA_AWARD4", 110, {13, 129, 67, 12}, "Award4", "New QSL Cards on Award4"),
    box("K_QSL_CRITERIA_AWARD5", 111, {13, 141, 67, 12}, "Award5", "New QSL Cards on Award5"),
    box("K_QSL_CRITERIA_AWARD6", 112, {100, 18, 66, 12}, "Award6", "New QSL Cards on Award6"),
    box("K_QSL_CRITERIA_AWARD7", 113, {100, 30, 66, 13}, "Award7", "New QSL Cards on Award7"),
    box("K_QSL_CRITERIA_AWARD8", 114, {100, 43, 66, 12}, "Award8", "New QSL Cards on Award8"),
    box("K_QSL_CRITERIA_AWARD9", 115, {100, 55, 66, 12}, "Award9", "New QSL Cards on Award9"),
    box("K_QSL_CRITERIA_AWARD10", 116, {100, 67, 66, 13}, "Award10", "New QSL Cards on Award10"),
    box("K_QSL_CRITERIA_AWARD11", 117, {100, 80, 66, 12}, "Award11", "New QSL Cards on Award11"),
    box("K_QSL_CRITERIA_AWARD12", 118, {100, 92, 66, 12}, "Award12", "New QSL Cards on Award12"),
    box("K_QSL_CRITERIA_AWARD13", 119, {100, 104, 66, 12}, "Award13", "New QSL Cards on Award13"),
    box("K_QSL_CRITERIA_AWARD14", 120, {100, 116, 66, 13}, "Award14", "New QSL Cards on Award14"),
    box("K_QSL_CRITERIA_AWARD15", 121, {100, 129, 66, 12}, "Award15", "New QSL Cards on Award15"),
    pushButton("K_QSL_CRITERIA_PB", 122, {106, 166, 67, 12}, 1140, "Speichern",
               {.font = kMsSansSerifBold,
                .tooltip = "Save selections",
                .helpContext = "k_qsl_criteria_pb"}),
};

// The size follows from the rows: the frame ends at 6 + 167 = 173 and so does the button at 106 +
// 67, which leaves a margin of 6 in the width of 179. The button's lower edge is at 166 + 12 =
// 178, inside the height of 183.
constexpr gui::LayoutSpec kLayout{.name = "k_qsl_criteria_vo",
                                  .dlu = {179, 183},
                                  .textId = 2503,
                                  .caption = "QSL Kriterien",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedKQslCriteriaVo{&kLayout};

}  // namespace k_qsl_criteria_vo
}  // namespace

// The reference is to static data, so it stays valid for the whole run.
const gui::LayoutSpec& qslCriteriaLayout() {
  return k_qsl_criteria_vo::kLayout;
}

K_QSL_CRITERIA_VO::K_QSL_CRITERIA_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_qsl_criteria_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_QSL_CRITERIA_VO::className() const {
  static const xbase::Symbol name("K_QSL_CRITERIA_VO");
  return name;
}

}  // namespace config
