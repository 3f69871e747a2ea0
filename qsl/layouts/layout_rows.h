// What the QSL layouts share: the resize rules they use and the text of a caption given as a
// language text with its built-in default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/lang/texts.h"

namespace qsl {

// Left edge and width in proportion to the owner's width; top and height stay.
inline constexpr std::uint16_t kScaleWidth = 0xCC80;
// Width and height follow the owner.
inline constexpr std::uint16_t kGrow = 0x0580;
// The top follows the owner's bottom edge.
inline constexpr std::uint16_t kTopFollows = 0x1080;
// Left edge and top follow the owner's right and bottom edges.
inline constexpr std::uint16_t kCornerFollows = 0x5080;

inline std::string textOrCaption(int textId, std::string_view builtin) {
  return textId ? lang::textOr(textId, builtin) : std::string(builtin);
}

}  // namespace qsl
