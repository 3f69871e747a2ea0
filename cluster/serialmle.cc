#include "cluster/serialmle.h"

#include "cluster/packet_terminal.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"

namespace cluster {
namespace {

// Keys whose work is done at key-down; their characters are not typed into the line.
bool actsAtKeyDown(int key) {
  return key == gui::VK_RETURN || key == terminal::kKeyEscape || key == gui::VK_UP ||
         (key >= gui::VK_F1 && key < gui::VK_F1 + 12);
}

}  // namespace

xbase::Symbol SERIALMLE::className() const {
  static const xbase::Symbol name("SERIALMLE");
  return name;
}

std::int64_t SERIALMLE::dispatch(const gui::Message& m) {
  PACKET* terminal = nullptr;
  for (gui::Window* w = owner(); w && !terminal; w = w->owner())
    terminal = dynamic_cast<PACKET*>(w);
  if (!terminal) return MultiLineEdit::dispatch(m);
  if (m.msg == gui::WM_KEYDOWN) {
    lastKey_ = int(m.wParam);
    std::int64_t result = MultiLineEdit::dispatch(m);
    if (actsAtKeyDown(lastKey_)) terminal->keyStroke(lastKey_, 0);
    return result;
  }
  if (m.msg == gui::WM_CHAR) {
    if (lastKey_ == gui::VK_RETURN || lastKey_ == terminal::kKeyEscape) return 0;
    // The line as it stands before the character: a word ends before its space.
    terminal->keyStroke(lastKey_, int(m.wParam));
  }
  return MultiLineEdit::dispatch(m);
}

void registerSerialMleClass() {
  xbase::defineClass<SERIALMLE>("SERIALMLE")
      .inherits("MULTILINEEDIT")
      .factory([](gui::Window* owner, int id) { return gui::create<SERIALMLE>(owner, id).get(); });
}

}  // namespace cluster
