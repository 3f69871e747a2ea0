// What the QSL layouts share: the text of a caption given as a language text with its built-in
// default.
#pragma once

#include <string>
#include <string_view>

#include "platform/lang/texts.h"

namespace qsl {

inline std::string textOrCaption(int textId, std::string_view builtin) {
  return textId ? lang::textOr(textId, builtin) : std::string(builtin);
}

}  // namespace qsl
