/*
 * Describes a dialog of 26 check boxes in three columns with two push buttons below, and registers
 * it for creation by name. The table of controls drives everything: layout_ creates the controls
 * from it, and the registration loop derives the scripted members from it. The class keeps no
 * pointer to a control; C++ code reaches one through layout() and its id. The header's id
 * constants therefore have to stay in step with the numbers in the table.
 */
#include "qso/layouts/copy_prevqso_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/class_registry.h"

namespace qso {
namespace {
namespace copy_prevqso_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// Gives the check boxes one common style, so an entry states just what differs. BS_AUTOCHECKBOX
// makes a box toggle its own tick on a click, without a handler. Boxes without a text id pass 0 as
// textId.
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu, int textId,
                               std::string_view caption, std::string_view tooltip,
                               std::string_view help) {
  return gui::control_rows::checkBox(name, id, dlu, textId, caption,
                                     {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX,
                                      .font = kBold,
                                      .textColor = kBlack,
                                      .tooltip = tooltip,
                                      .helpContext = help});
}

// The fifteen award boxes share this tooltip and the help context below it; the fixed fields each
// pass their own.
constexpr std::string_view kAwardTip = "Copy value from prev. QSO";
constexpr std::string_view kAwardHelp = "Wert vom vorherigen QSO";

// The group box takes id 100; the check boxes follow without a gap from kFirstCopyBoxId, so a
// box's position gives its id. K_COPY_AWARD15 is box 11 + 15 = 26, and 101 + 25 = 126. A box added
// in the middle shifts the ids after it, and one more box at the end would collide with kCopyPbId,
// 127, unless the header constants move too.
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("K_CD_FELDER", 100, {5, 0, 288, 129}, 921, "Übernahme Felder",
                   {.font = kBold, .textColor = kBlack, .helpContext = "k_cd_felder"}),
    box("K_COPY_NAME", 101, {13, 12, 87, 11}, 1765, "Name", "get Name from prev. QSO",
        "Name vom vorherigen QSO"),
    box("K_COPY_QTH", 102, {13, 24, 87, 11}, 1766, "QTH", "get QTH from prev. QSO",
        "QTH vom vorherigen QSO"),
    box("K_COPY_LOC", 103, {13, 36, 87, 12}, 1767, "Locator", "get Locator from prev. QSO",
        "Locator vom vorherigen QSO"),
    box("K_COPY_DOK", 104, {13, 49, 87, 11}, 1768, "DOK", "get DOK from prev. QSO",
        "DOK vom vorherigen QSO"),
    box("K_COPY_SPEZ", 105, {13, 61, 87, 11}, 1769, "Spezial", "get special field from prev. QSO",
        "Spezialfeld vom vorherigen QSO"),
    box("K_COPY_QSLMGR", 106, {13, 73, 87, 11}, 1770, "QslMgr", "get QslMgr from prev. QSO",
        "QslMgr vom vorherigen QSO"),
    box("K_COPY_BEM", 107, {13, 86, 87, 11}, 1771, "Bem", "get Remarks from prev. QSO",
        "Bem vom vorherigen QSO"),
    box("K_COPY_DIG", 108, {13, 98, 87, 11}, 1772, "DIG", "get DIG from prev. QSO",
        "DIG vom vorherigen QSO"),
    box("K_COPY_IOTA", 109, {13, 110, 87, 11}, 2460, "IOTA", "get IOTA from prev. QSO",
        "IOTA vom vorherigen QSO"),
    box("K_COPY_USSTATE", 110, {106, 12, 87, 11}, 0, "US State", "Copy US State from prev. QSO",
        "US State vom vorherigen QSO"),
    box("K_COPY_USCOUNTY", 111, {106, 24, 87, 11}, 0, "US County", "Copy US County from prev. QSO",
        "US County vom vorherigen QSO"),
    box("K_COPY_AWARD1", 112, {106, 36, 87, 12}, 0, "Award1", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD2", 113, {106, 49, 87, 11}, 0, "Award2", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD3", 114, {106, 61, 87, 11}, 0, "Award3", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD4", 115, {106, 73, 87, 11}, 0, "Award4", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD5", 116, {106, 86, 87, 11}, 0, "Award5", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD6", 117, {106, 98, 87, 11}, 0, "Award6", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD7", 118, {106, 110, 87, 11}, 0, "Award7", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD8", 119, {200, 12, 86, 11}, 0, "Award8", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD9", 120, {200, 24, 86, 11}, 0, "Award9", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD10", 121, {200, 36, 86, 12}, 0, "Award10", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD11", 122, {200, 49, 86, 11}, 0, "Award11", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD12", 123, {200, 61, 86, 11}, 0, "Award12", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD13", 124, {200, 73, 86, 11}, 0, "Award13", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD14", 125, {200, 86, 86, 11}, 0, "Award14", kAwardTip, kAwardHelp),
    box("K_COPY_AWARD15", 126, {200, 98, 86, 11}, 0, "Award15", kAwardTip, kAwardHelp),
    rows::pushButton("COPY_PB", kCopyPbId, {6, 135, 100, 13}, 2077, "übernehmen",
                     {.style = gui::BS_PUSHBUTTON, .font = kBold, .tooltip = "Copy fields"}),
    rows::pushButton("SEL_PB", kSelPbId, {193, 135, 100, 13}, 2076, "ergänzen",
                     {.style = gui::BS_DEFPUSHBUTTON, .font = kBold, .tooltip = "Complete fields"}),
};
// The size leaves a margin of 3 units around the contents: the group box ends at 5 + 288 = 293 of
// 296 across, and the buttons end at 135 + 13 = 148 of 152 down, which leaves 4 there.
constexpr gui::LayoutSpec kLayout{.name = "Copy_PrevQso_vo",
                                  .dlu = {296, 152},
                                  .textId = 1773,
                                  .caption = "Copy QSO",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace copy_prevqso_vo
}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and the
// caller has nothing to release.
const gui::LayoutSpec& copyPrevQsoLayout() {
  return copy_prevqso_vo::kLayout;
}

// The base is constructed first and layout_ second, so the layout can attach its controls to a
// window whose base part already exists. The body then reads caption and size from the finished
// layout.
COPY_PREVQSO_VO::COPY_PREVQSO_VO(gui::Window* owner, xbase::Value /*extra*/)
    : DLGWINDOW(owner, true), layout_(*this, copy_prevqso_vo::kLayout) {
  const std::string title = layout_.caption();
  setCaption(title);
  setSize(layout_.designSize());
  // SEL_PB also carries BS_DEFPUSHBUTTON in the table. To make the other button the default,
  // change this call and both button styles together.
  setDefaultButton(kSelPbId);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("COPY_PREVQSO_VO"), title));
}

xbase::Symbol COPY_PREVQSO_VO::className() const {
  static const xbase::Symbol name("COPY_PREVQSO_VO");
  return name;
}

void defineCopyPrevQsoLayout() {
  gui::registerLayout(copy_prevqso_vo::kLayout);
  auto def = xbase::defineClass<COPY_PREVQSO_VO>("COPY_PREVQSO_VO");
  def.inherits("DLGWINDOW").factory([](gui::Window* owner, xbase::Value extra) {
    return gui::create<COPY_PREVQSO_VO>(owner, std::move(extra)).get();
  });
  // The push buttons' names are the behaviour class's handlers; they are reached by id.
  for (const gui::ControlSpec& c : copy_prevqso_vo::kControls) {
    // Of the 29 controls this leaves 27 with a member: the 26 check boxes and the group box
    // K_CD_FELDER.
    if (c.id == kCopyPbId || c.id == kSelPbId) continue;
    // The lambda outlives the loop, so it captures a copy of the id. The control is looked up at
    // each access, not remembered from registration.
    const int id = c.id;
    def.access(c.name, [id](COPY_PREVQSO_VO& w) { return w.layout().control(id); });
  }
}

}  // namespace qso
