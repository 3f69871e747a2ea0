/*
 * Defines the Korrin import dialog as constant data plus a thin window class. The shared
 * sourceFileControls builder makes the rows from a text number and two strings, the layout refers
 * to them, and the constructor hands the layout to DataDialog.
 */
#include "lists/layouts/createkorrin_vo.h"

#include "framework/icons.h"
#include "lists/layouts/source_file_controls.h"
#include "platform/gui/layout_registry.h"

namespace lists {
namespace {
namespace createkorrin_vo {

constexpr auto kControls =
    sourceFileControls(2053, "Korrin Text Soure File", "Start import of Korrin text file");

constexpr gui::LayoutSpec kLayout{.name = "CreateKorrin_vo",
                                  .dlu = {274, 70},
                                  .caption = "Create Korrin Database",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Keeps the address of kLayout, which has static storage and so outlives any window built from it.
const gui::ListedLayouts kListedCreatekorrinVo{&kLayout};

}  // namespace createkorrin_vo
}  // namespace

std::span<const gui::ControlSpec> korrinImportControls() {
  return createkorrin_vo::kControls;
}

CREATEKORRIN_VO::CREATEKORRIN_VO(gui::Window* owner)
    : gui::DataDialog(owner, &createkorrin_vo::kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol CREATEKORRIN_VO::className() const {
  static const xbase::Symbol name("CREATEKORRIN_VO");
  return name;
}

}  // namespace lists
