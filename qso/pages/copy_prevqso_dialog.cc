#include "qso/pages/copy_prevqso_dialog.h"

#include <string>
#include <vector>

#include "framework/award_titles.h"
#include "framework/window_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "qso/pages/prevqso_page.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kFirstAwardBox = 12;  // boxes 12..26 are the award fields

}  // namespace

COPY_PREVQSO::COPY_PREVQSO(gui::Window* owner, Value extra)
    : COPY_PREVQSO_VO(owner, std::move(extra)), fields_(kCopyFieldCount) {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  for (int i = 0; i < framework::kAwardFieldCount && i < int(titles.size()); ++i)
    if (gui::CheckBox* b = copyBox(kFirstAwardBox + i)) b->setCaption(titles[i]);
  for (std::size_t n = 1; n <= kCopyFieldCount; ++n) fields_.at(n) = Value(false);
  const xbase::Array configured = automaticCopyFlags();
  for (int n = 1; n <= kCopyFieldCount; ++n)
    if (gui::CheckBox* b = copyBox(n)) b->setValue(configured.at(std::size_t(n)));
}

Symbol COPY_PREVQSO::className() const {
  static const Symbol name("COPY_PREVQSO");
  return name;
}

gui::CheckBox* COPY_PREVQSO::copyBox(int n) const {
  if (n < 1 || n > kCopyFieldCount) return nullptr;
  return dynamic_cast<gui::CheckBox*>(layout().control(kFirstCopyBoxId + n - 1));
}

void COPY_PREVQSO::SETCOPYVALUES() {
  for (int n = 1; n <= kCopyFieldCount; ++n) {
    const gui::CheckBox* b = copyBox(n);
    fields_.at(std::size_t(n)) = Value(b && b->checked());
  }
}

void COPY_PREVQSO::COPY_PB() {
  copySel_ = false;
  SETCOPYVALUES();
  ENDDIALOG(1);
}

void COPY_PREVQSO::SEL_PB() {
  copySel_ = true;
  SETCOPYVALUES();
  ENDDIALOG(1);
}

void COPY_PREVQSO::CENTER() {
  const gui::Size own = size();
  gui::Rect area{0, 0, framework::GETSCREENX(), framework::GETSCREENY()};
  if (gui::Window* o = owner()) area = o->rect();
  setRect({area.left + (area.width - own.width) / 2, area.top + (area.height - own.height) / 2,
           own.width, own.height});
}

void defineCopyPrevQsoDialog() {
  auto def = xbase::defineClass<COPY_PREVQSO>("COPY_PREVQSO");
  def.inherits("COPY_PREVQSO_VO").factory([](gui::Window* owner, Value extra) {
    return gui::create<COPY_PREVQSO>(owner, std::move(extra)).get();
  });
  def.method("SETCOPYVALUES", &COPY_PREVQSO::SETCOPYVALUES)
      .method("COPY_PB", &COPY_PREVQSO::COPY_PB)
      .method("SEL_PB", &COPY_PREVQSO::SEL_PB)
      .method("CENTER", &COPY_PREVQSO::CENTER)
      .access("GETFIELDS", [](COPY_PREVQSO& d) { return d.GETFIELDS(); })
      .access("GETCOPYSEL", &COPY_PREVQSO::GETCOPYSEL);
}

}  // namespace qso
