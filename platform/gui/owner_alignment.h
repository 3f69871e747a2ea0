// The owner-alignment codes layout rows use, named for what they do when the owner is resized
// (the code's layout is described at the top of platform/gui/layout.h). "Follow" moves an edge or
// grows a dimension by the owner's change in size; "scale" keeps it in the owner's proportion.
#pragma once

#include <cstdint>

namespace gui {

// What one dimension of a control does when its owner is resized.
enum class AlignRule : std::uint16_t { kKeep = 0, kFollow = 1, kScale = 3 };

constexpr std::uint16_t ownerAlignmentCode(AlignRule left, AlignRule top, AlignRule width,
                                           AlignRule height) {
  return static_cast<std::uint16_t>(
      static_cast<unsigned>(left) << 14 | static_cast<unsigned>(top) << 12 |
      static_cast<unsigned>(width) << 10 | static_cast<unsigned>(height) << 8 | 0x80u);
}

// Width follows the owner's width.
inline constexpr std::uint16_t kFollowOwnerWidth =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kKeep, AlignRule::kFollow, AlignRule::kKeep);
// Width and height follow the owner's size.
inline constexpr std::uint16_t kFollowOwnerSize =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kKeep, AlignRule::kFollow, AlignRule::kFollow);
// Keeps its distance to the owner's right edge.
inline constexpr std::uint16_t kFollowOwnerRight =
    ownerAlignmentCode(AlignRule::kFollow, AlignRule::kKeep, AlignRule::kKeep, AlignRule::kKeep);
// Keeps its distance to the owner's bottom edge.
inline constexpr std::uint16_t kFollowOwnerBottom =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kFollow, AlignRule::kKeep, AlignRule::kKeep);
// Keeps its distance to the owner's bottom edge and its width follows the owner's.
inline constexpr std::uint16_t kFollowOwnerBottomAndWidth =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kFollow, AlignRule::kFollow, AlignRule::kKeep);
// Keeps its distances to the owner's right and bottom edges.
inline constexpr std::uint16_t kFollowOwnerCorner =
    ownerAlignmentCode(AlignRule::kFollow, AlignRule::kFollow, AlignRule::kKeep, AlignRule::kKeep);
// Left edge and width scale with the owner's width; top and height stay.
inline constexpr std::uint16_t kScaleWithOwnerWidth =
    ownerAlignmentCode(AlignRule::kScale, AlignRule::kKeep, AlignRule::kScale, AlignRule::kKeep);
// Only the width scales with the owner's width.
inline constexpr std::uint16_t kScaleWidthOnly =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kKeep, AlignRule::kScale, AlignRule::kKeep);
// Width scales with the owner's width; height follows the owner's height.
inline constexpr std::uint16_t kScaleWidthFollowHeight =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kKeep, AlignRule::kScale, AlignRule::kFollow);
// Left edge and width scale with the owner's width; height follows the owner's height.
inline constexpr std::uint16_t kScaleWithOwnerWidthFollowHeight =
    ownerAlignmentCode(AlignRule::kScale, AlignRule::kKeep, AlignRule::kScale, AlignRule::kFollow);
// Top, width and height scale with the owner; the left edge stays.
inline constexpr std::uint16_t kScaleBelowAndSize =
    ownerAlignmentCode(AlignRule::kKeep, AlignRule::kScale, AlignRule::kScale, AlignRule::kScale);

}  // namespace gui
