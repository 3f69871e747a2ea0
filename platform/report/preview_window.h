// The print preview: a modal window over its owner that shows one laid-out page at a time,
// scaled to fit. Page Down / Page Up / Home / End turn the pages; Ctrl+P (or print()) writes the
// PDF the report would print; Esc closes.
#pragma once

#include <functional>

#include "platform/gui/dialog_window.h"
#include "platform/report/page.h"

namespace report {

class PreviewWindow : public gui::DialogWindow {
 public:
  // `print` writes the document (the report's own print path); may be empty.
  PreviewWindow(gui::Window* owner, Document doc, std::function<bool()> print);
  xbase::Symbol className() const override;

  int pageCount() const { return static_cast<int>(doc_.pages.size()); }
  int currentPage() const { return page_; }  // 0-based
  void showPage(int index);                  // clamped to the pages
  bool print();

  void keyDown(const gui::KeyEvent& e) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  Document doc_;
  std::function<bool()> print_;
  int page_ = 0;
};

}  // namespace report
