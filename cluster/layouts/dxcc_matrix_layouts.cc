#include "cluster/layouts/dxcc_matrix_layouts.h"

#include <array>

#include "cluster/layouts/layout_rows.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/owner_alignment.h"

namespace cluster {
namespace {

using namespace gui::control_rows;
using namespace layout_rows;

constexpr gui::ControlSpec hoverButton(std::string_view name, int id, gui::Rect dlu,
                                       std::string_view text) {
  return control("HOVERBUTTON", name, id, dlu, 0, text,
                 {.font = kBoldFont, .ownerAlignment = gui::kFollowOwnerBottom});
}

constexpr gui::ControlSpec kMatrixControls[] = {
    edit("BBROWSER", "BRWDXCCMATRIX", 100, {0, 0, 200, 55},
         {.style = gui::WS_BORDER | gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
    hoverButton("DXCCPB", 101, {6, 55, 27, 11}, "&DXCC"),
    hoverButton("WAZPB", 102, {40, 55, 26, 11}, "&WAZ"),
    hoverButton("IOTAPB", 103, {73, 55, 27, 11}, "&IOTA"),
};

constexpr gui::LayoutSpec kMatrix{.name = "DxccMatrix_vo",
                                  .dlu = {200, 68},
                                  .caption = "DX Spot Status for DXCC = DL",
                                  .font = kDialogFont,
                                  .controls = kMatrixControls};

// Ten label-and-field rows: labels 100-109 first, then fields 110-119, then the save button.
constexpr int kModes = 10;
constexpr int kRowTop[kModes] = {6, 18, 30, 43, 55, 67, 80, 92, 104, 116};
constexpr int kRowHeight[kModes] = {12, 12, 13, 12, 12, 13, 12, 12, 12, 13};
constexpr std::string_view kLabelNames[kModes] = {"MODE1FT", "MODE2FT", "MODE3FT", "MODE4FT",
                                                  "MODE5FT", "MODE6FT", "MODE7FT", "MODE8FT",
                                                  "MODE9FT", "MODE10FT"};
constexpr std::string_view kLabelTexts[kModes] = {"Mode 1", "Mode 2", "Mode 3", "Mode 4",
                                                  "Mode 5", "Mode 6", "Mode 7", "Mode 8",
                                                  "Mode 9", "Mode 10"};
constexpr std::string_view kFieldNames[kModes] = {"SLEMODE1", "SLEMODE2", "SLEMODE3", "SLEMODE4",
                                                  "SLEMODE5", "SLEMODE6", "SLEMODE7", "SLEMODE8",
                                                  "SLEMODE9", "SLEMODE10"};

constexpr std::array<gui::ControlSpec, 2 * kModes + 1> modeControls() {
  std::array<gui::ControlSpec, 2 * kModes + 1> rows{};
  for (int n = 0; n < kModes; ++n) {
    rows[n] = fixedText(kLabelNames[n], 100 + n, {6, kRowTop[n], 34, kRowHeight[n]}, 0,
                        kLabelTexts[n], {.style = gui::SS_LEFT});
    rows[kModes + n] =
        edit("SLEBACKGROUND", kFieldNames[n], 110 + n, {40, kRowTop[n], 60, kRowHeight[n]},
             {.style = gui::WS_BORDER | gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
              .picture = "!!!!!!!!",
              .textLimit = 8});
  }
  rows[2 * kModes] = pushButton("OKPB", 120, {40, 135, 60, 12}, 869, "&Save", {.font = kBoldFont});
  return rows;
}

constexpr auto kModeControls = modeControls();

constexpr gui::LayoutSpec kMode{.name = "DxccMatrixMode_vo",
                                .dlu = {105, 154},
                                .caption = "DX-Spot Modes",
                                .font = kDialogFont,
                                .controls = kModeControls};

}  // namespace

const gui::LayoutSpec& dxccMatrixLayout() {
  return kMatrix;
}

const gui::LayoutSpec& dxccMatrixModeLayout() {
  return kMode;
}

}  // namespace cluster
