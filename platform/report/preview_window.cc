#include "platform/report/preview_window.h"

#include <algorithm>

#include "platform/gui/keyboard.h"
#include "platform/gui/messages.h"

namespace report {

PreviewWindow::PreviewWindow(gui::Window* owner, Document doc, std::function<bool()> print)
    : gui::DialogWindow(owner, true), doc_(std::move(doc)), print_(std::move(print)) {
  setRect({40, 40, 620, 860});
}

xbase::Symbol PreviewWindow::className() const {
  static const xbase::Symbol name("RPPREVIEW");
  return name;
}

void PreviewWindow::showPage(int index) {
  const int last = std::max(0, pageCount() - 1);
  const int page = std::clamp(index, 0, last);
  if (page == page_) return;
  page_ = page;
  setCaption(caption().substr(0, caption().rfind(" [")) + " [" + std::to_string(page_ + 1) + "/" +
             std::to_string(pageCount()) + "]");
  invalidate(canvasArea());
}

bool PreviewWindow::print() {
  return print_ && print_();
}

void PreviewWindow::keyDown(const gui::KeyEvent& e) {
  switch (e.keyCode()) {
    case gui::VK_NEXT:
      showPage(page_ + 1);
      break;
    case gui::VK_PRIOR:
      showPage(page_ - 1);
      break;
    case gui::VK_HOME:
      showPage(0);
      break;
    case gui::VK_END:
      showPage(pageCount() - 1);
      break;
    case gui::VK_ESCAPE:
      endDialog(gui::IDCANCEL);
      break;
    case 'P':
      if (gui::isKeyDown(gui::VK_CONTROL)) print();
      break;
    default:
      break;
  }
}

void PreviewWindow::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  const gui::Rect all = canvasArea();
  canvas.fillRect(all, gui::Brush(gui::RGB(128, 128, 128)));
  if (doc_.pages.empty()) return;
  const double scale =
      std::min(double(all.width) / doc_.page.width, double(all.height) / doc_.page.height);
  if (scale <= 0) return;
  canvas.save();
  canvas.intersectClip(all);
  drawPage(doc_.pages[static_cast<std::size_t>(page_)], doc_.page, canvas, scale);
  canvas.restore();
}

}  // namespace report
