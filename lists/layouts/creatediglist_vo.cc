/*
 * Defines the DIG list import dialog as constant data plus a thin window class. The rows come from
 * the shared sourceFileControls builder, the layout refers to them, and the constructor passes
 * that layout to DataDialog before setting the icon.
 */
#include "lists/layouts/creatediglist_vo.h"

#include "framework/icons.h"
#include "lists/layouts/source_file_controls.h"
#include "platform/gui/layout_registry.h"

namespace lists {
namespace {
namespace creatediglist_vo {

constexpr auto kControls = sourceFileControls(2446, {}, "Start import of DIG source file");

constexpr gui::LayoutSpec kLayout{.name = "CreateDigListe_vo",
                                  .dlu = {274, 70},
                                  .caption = "Create DigListe Database",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedCreatediglistVo{&kLayout};

}  // namespace creatediglist_vo
}  // namespace

// The span looks into the static control array, so it stays valid and the caller owns nothing.
std::span<const gui::ControlSpec> digListImportControls() {
  return creatediglist_vo::kControls;
}

CREATEDIGLISTE_VO::CREATEDIGLISTE_VO(gui::Window* owner)
    : gui::DataDialog(owner, &creatediglist_vo::kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol CREATEDIGLISTE_VO::className() const {
  static const xbase::Symbol name("CREATEDIGLISTE_VO");
  return name;
}

}  // namespace lists
