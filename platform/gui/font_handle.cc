#include "platform/gui/font_handle.h"

#include <unordered_map>

namespace gui {

namespace {

// Never destroyed: fonts held by windows may be released while statics are torn down.
std::unordered_map<FontHandle, std::weak_ptr<const Font>>& fonts() {
  static auto* map = new std::unordered_map<FontHandle, std::weak_ptr<const Font>>;
  return *map;
}

FontHandle nextHandle = 1;

}  // namespace

SharedFont::SharedFont(Font font) : handle_(nextHandle++) {
  const FontHandle h = handle_;
  font_ = std::shared_ptr<const Font>(new Font(std::move(font)), [h](const Font* f) {
    fonts().erase(h);
    delete f;
  });
  fonts()[h] = font_;
}

std::shared_ptr<const Font> fontOfHandle(FontHandle handle) {
  auto it = fonts().find(handle);
  return it == fonts().end() ? nullptr : it->second.lock();
}

}  // namespace gui
