/*
 * Holds the control tables of two dialogs and the base classes built on them. Each constructor
 * hands its table to DataDialog, which from then on finds the controls by the names given here.
 * The same tables are entered in the layout registry and returned by the accessor functions, so a
 * change to a table shows in all three places.
 */
#include "config/konfiguration_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kDialogFont = gui::control_rows::kDialogFont;
constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;

// The buttons share one row and one size and differ in x: 6, 66, 126 and 186 leave gaps of 6
// units, and the last ends at 240, flush with the list box (6 + 234).
constexpr gui::ControlSpec pushButton(const char* name, int id, int x, const char* caption,
                                      bool disabled) {
  return gui::control_rows::pushButton(
      name, id, {x, 166, 54, 12}, 0, caption,
      {.style = gui::WS_TABSTOP | (disabled ? gui::WS_DISABLED : 0u), .font = kBold});
}

// LBS_SORT orders the items by text, so positions do not follow the order of adding. LBS_NOTIFY is
// what makes the list report selections and double clicks to its owner.
constexpr gui::ControlSpec kSelectionControls[] = {
    rows::listBox("KONFIGLISTBOX", 100, {6, 6, 234, 154},
                  {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY | gui::LBS_SORT |
                            gui::LBS_NOINTEGRALHEIGHT | gui::LBS_DISABLENOSCROLL}),
    pushButton("KONFIG_DEL_PB", 101, 6, "&Delete", true),
    pushButton("KONFIG_COPY_PB", 102, 66, "&Copy", true),
    pushButton("KONFIG_SEL_PB", 103, 126, "&Select", false),
    pushButton("KONFIG_OK_PB", 104, 186, "&OK", false),
};

constexpr gui::LayoutSpec kSelectionLayout{.name = "Konfiguration_vo",
                                           .dlu = {245, 184},
                                           .font = kDialogFont,
                                           .controls = kSelectionControls};

constexpr gui::ControlSpec kNameControls[] = {
    rows::edit("SLEBACKGROUND", "CFGNAMESLE", 100, {6, 6, 214, 18},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL}),
    rows::pushButton("SAVEPB", 101, {166, 30, 54, 13}, 0, "&Save",
                     {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBold}),
};

constexpr gui::LayoutSpec kNameLayout{.name = "k_newCfgName_vo",
                                      .dlu = {226, 48},
                                      .caption = "Configuration Name",
                                      .font = kDialogFont,
                                      .controls = kNameControls};

// Keeps the addresses of the tables, which therefore have to be objects of static storage.
const gui::ListedLayouts kListedKonfigurationVo{&kSelectionLayout, &kNameLayout};

}  // namespace

const gui::LayoutSpec& konfigurationLayout() {
  return kSelectionLayout;
}

const gui::LayoutSpec& newConfigNameLayout() {
  return kNameLayout;
}

KONFIGURATION_VO::KONFIGURATION_VO(gui::Window* owner) : gui::DataDialog(owner, &kSelectionLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol KONFIGURATION_VO::className() const {
  static const xbase::Symbol name("KONFIGURATION_VO");
  return name;
}

K_NEWCFGNAME_VO::K_NEWCFGNAME_VO(gui::Window* owner) : gui::DataDialog(owner, &kNameLayout) {
  setIcon(framework::VELAICON());
  // 101 is the id of SAVEPB in kNameControls; the two have to change together.
  setDefaultButton(101);
}

xbase::Symbol K_NEWCFGNAME_VO::className() const {
  static const xbase::Symbol name("K_NEWCFGNAME_VO");
  return name;
}

}  // namespace config
