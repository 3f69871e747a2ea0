// The print preview: a modal window over its owner that shows one laid-out page at a time, the
// whole page or at a zoom level. Its menu (the bar, and the context menu of a right-click) and
// keys: print (Ctrl+P; on the default printer,
// else as the report's PDF), export as PDF, page turning (Page Down / Page Up / Home / End),
// zoom (+ / -; the arrows move a page larger than the window), close (Esc).
#pragma once

#include <functional>
#include <string>

#include "platform/gui/dialog_window.h"
#include "platform/report/page.h"

namespace report {

// What the preview's output commands do; either may be empty.
struct PreviewOutput {
  std::function<bool()> print;                        // the report's own print path
  std::function<bool(const std::string&)> exportPdf;  // writes the pages as PDF at a path
  std::string pdfPath;                                // the file the export offers first
};

class PreviewWindow : public gui::DialogWindow {
 public:
  // The zoom levels in percent of the paper's size; 0 fits the whole page into the window.
  static constexpr int kZoomLevels[] = {0, 50, 75, 100, 150, 200};

  PreviewWindow(gui::Window* owner, Document doc, PreviewOutput output);
  xbase::Symbol className() const override;

  int pageCount() const { return static_cast<int>(doc_.pages.size()); }
  const Document& document() const { return doc_; }
  int currentPage() const { return page_; }  // 0-based
  void showPage(int index);                  // clamped to the pages

  int zoom() const { return zoom_; }
  // One of kZoomLevels; others are ignored.
  void setZoom(int percent);
  void zoomIn();
  void zoomOut();
  // Canvas pixels per tenth of a millimetre at the zoom and window size in force.
  double scale() const;
  // The sheet's top-left corner in the window.
  gui::Point sheetOrigin() const;
  // Moves a page larger than the window by (dx, dy) pixels, within the page.
  void scrollBy(int dx, int dy);

  bool print();
  // Asks for a file (the report's PDF name first) and writes the pages there; false when
  // cancelled or the file could not be written.
  bool exportPdf();

  void keyDown(const gui::KeyEvent& e) override;
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  void resized() override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  void buildMenu();
  void updateMenu();
  // Keeps the scroll offset within the page.
  void clampScroll();

  Document doc_;
  PreviewOutput output_;
  int page_ = 0;
  int zoom_ = 0;
  gui::Point scroll_;  // how far a page larger than the window is moved up and left
};

}  // namespace report
