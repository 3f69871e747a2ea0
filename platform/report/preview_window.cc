/*
 * Shows one page of a document at a time, fitted to the window or at a fixed zoom, and leads menu
 * commands and keys to the same methods. Page, zoom and scroll offset are the shared state: the
 * methods that change them keep them in range and request a repaint, and painting reads them
 * through scale() and sheetOrigin(). Printing and exporting are left to the callbacks handed in at
 * construction.
 */
#include "platform/report/preview_window.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/report/language.h"
#include "platform/report/report_menu.h"

namespace report {
namespace {

// Screen pixels per tenth of a millimetre at 100 % (96 pixels per inch).
constexpr double kPixelsPerUnit = 96.0 / 254.0;
// The grey desk around the sheet, and how far one arrow key moves a large page.
constexpr int kDesk = 8, kScrollStep = 40;

enum Command {
  kPrint = 101,  // clear of IDOK, IDCANCEL and the other dialog ids
  kExport,
  kClose,
  kFirst,
  kPrevious,
  kNext,
  kLast,
  kZoomIn,
  kZoomOut,
  // Must stay last: the six levels take the ids 110 to 115, so a command added after it would
  // collide with them.
  kZoomLevel  // + the index into kZoomLevels
};

}  // namespace

PreviewWindow::PreviewWindow(gui::Window* owner, Document doc, PreviewOutput output)
    : gui::DialogWindow(owner, true), doc_(std::move(doc)), output_(std::move(output)) {
  setRect({40, 40, 620, 860});
  buildMenu();
}

xbase::Symbol PreviewWindow::className() const {
  static const xbase::Symbol name("RPPREVIEW");
  return name;
}

void PreviewWindow::buildMenu() {
  ReportMenu m;
  gui::MenuItem& file = m.popup("&File", "&Datei");
  m.item(file, kPrint, "&Print", "&Drucken", "RPPRINT");
  m.item(file, kExport, "&Export as PDF...", "Als PDF &exportieren...", "RPEXPORTPDF");
  m.separator(file);
  m.item(file, kClose, "&Close", "&Schlie\u00dfen", "RPCLOSE");
  gui::MenuItem& pages = m.popup("&Page", "&Seite");
  m.item(pages, kFirst, "&First", "&Erste", "RPFIRSTPAGE");
  m.item(pages, kPrevious, "&Previous", "&Vorige", "RPPREVPAGE");
  m.item(pages, kNext, "&Next", "&N\u00e4chste", "RPNEXTPAGE");
  m.item(pages, kLast, "&Last", "&Letzte", "RPLASTPAGE");
  gui::MenuItem& zoom = m.popup("&Zoom", "&Zoom");
  for (std::size_t i = 0; i < std::size(kZoomLevels); ++i) {
    const int percent = kZoomLevels[i];
    const std::string level = percent == 0 ? std::string() : std::to_string(percent) + " %";
    m.item(zoom, kZoomLevel + int(i), percent == 0 ? "&Whole page" : level,
           percent == 0 ? "&Ganze Seite" : level);
  }
  m.separator(zoom);
  m.item(zoom, kZoomIn, "Zoom &in", "Ver&gr\u00f6\u00dfern", "RPZOOMIN");
  m.item(zoom, kZoomOut, "Zoom &out", "Ver&kleinern", "RPZOOMOUT");
  setMenu(m.menu());
  // Only the shell shows a menu bar on screen; the preview offers the same menu on a right-click.
  setContextMenu(m.menu());
  // Has to follow setMenu(), because updateMenu() works on menu() and does nothing while there is
  // none.
  updateMenu();
}

void PreviewWindow::updateMenu() {
  gui::Menu* m = menu().get();
  if (!m) return;
  const int last = static_cast<int>(std::size(kZoomLevels)) - 1;
  // setZoom() admits only values from the table, so the search finds an entry. At 100 % the index
  // is 3: that level is checked and both zoom commands are enabled.
  const int at = static_cast<int>(std::find(std::begin(kZoomLevels), std::end(kZoomLevels), zoom_) -
                                  std::begin(kZoomLevels));
  for (int i = 0; i <= last; ++i) m->checkItem(kZoomLevel + i, i == at);
  m->enableItem(kZoomIn, at < last);
  m->enableItem(kZoomOut, at > 0);
  m->enableItem(kFirst, page_ > 0);
  m->enableItem(kPrevious, page_ > 0);
  // Without pages, page_ and pageCount() are both 0, so all four page commands are disabled.
  m->enableItem(kNext, page_ + 1 < pageCount());
  m->enableItem(kLast, page_ + 1 < pageCount());
  m->enableItem(kPrint, bool(output_.print));
  m->enableItem(kExport, bool(output_.exportPdf));
}

void PreviewWindow::showPage(int index) {
  // Without pages the last index would be -1, and std::clamp needs an upper bound not below the
  // lower one.
  const int last = std::max(0, pageCount() - 1);
  const int page = std::clamp(index, 0, last);
  // Page Down on the last page ends here, so the scroll offset is kept.
  if (page == page_) return;
  page_ = page;
  scroll_ = {};
  // The old counter is cut off before the new one is added: "List [2/5]" becomes "List [3/5]".
  // When there is no " [", rfind() gives npos and substr() keeps the whole caption.
  setCaption(caption().substr(0, caption().rfind(" [")) + " [" + std::to_string(page_ + 1) + "/" +
             std::to_string(pageCount()) + "]");
  updateMenu();
  invalidate(canvasArea());
}

void PreviewWindow::setZoom(int percent) {
  if (std::find(std::begin(kZoomLevels), std::end(kZoomLevels), percent) == std::end(kZoomLevels))
    return;
  // Stored before clampScroll(), which takes its limits from scale() and so from the new zoom.
  zoom_ = percent;
  clampScroll();
  updateMenu();
  invalidate(canvasArea());
}

void PreviewWindow::zoomIn() {
  // The first level above the current one: 75 gives 100, and at 200 there is none. This relies on
  // kZoomLevels being in ascending order.
  auto at = std::upper_bound(std::begin(kZoomLevels), std::end(kZoomLevels), zoom_);
  if (at != std::end(kZoomLevels)) setZoom(*at);
}

void PreviewWindow::zoomOut() {
  // lower_bound() finds the current level itself, so the entry before it is the next smaller one:
  // 75 gives 50, and 50 gives 0, the whole page.
  auto at = std::lower_bound(std::begin(kZoomLevels), std::end(kZoomLevels), zoom_);
  if (at != std::begin(kZoomLevels)) setZoom(*std::prev(at));
}

// At 100 % a sheet 2100 units wide takes 794 pixels. For the whole page the smaller of the two
// ratios wins, so both width and height fit inside the desk margin. The result is 0 when the sheet
// has no size or the window has no room, and expose() then draws only the desk.
double PreviewWindow::scale() const {
  if (zoom_ > 0) return zoom_ / 100.0 * kPixelsPerUnit;
  const gui::Rect all = canvasArea();
  if (doc_.page.width <= 0 || doc_.page.height <= 0) return 0;
  return std::max(0.0, std::min(double(all.width - 2 * kDesk) / doc_.page.width,
                                double(all.height - 2 * kDesk) / doc_.page.height));
}

gui::Point PreviewWindow::sheetOrigin() const {
  const gui::Rect all = canvasArea();
  const int width = static_cast<int>(std::lround(doc_.page.width * scale()));
  // A sheet narrower than the window stands in the middle; a larger one starts at the desk's
  // edge and moves by the scroll offset.
  const int x = width + 2 * kDesk <= all.width ? (all.width - width) / 2 : kDesk - scroll_.x;
  return {x, kDesk - scroll_.y};
}

void PreviewWindow::clampScroll() {
  const gui::Rect all = canvasArea();
  const double s = scale();
  // The spare is how far the sheet and its margins exceed the canvas: 794 + 16 - 620 = 190, so x
  // may run from 0 to 190. When the sheet fits, the spare is zero or negative and the offset is
  // forced back to 0.
  const int spareX = static_cast<int>(std::lround(doc_.page.width * s)) + 2 * kDesk - all.width;
  const int spareY = static_cast<int>(std::lround(doc_.page.height * s)) + 2 * kDesk - all.height;
  scroll_.x = std::clamp(scroll_.x, 0, std::max(0, spareX));
  scroll_.y = std::clamp(scroll_.y, 0, std::max(0, spareY));
}

void PreviewWindow::scrollBy(int dx, int dy) {
  const gui::Point before = scroll_;
  scroll_.x += dx;
  scroll_.y += dy;
  clampScroll();
  // Compared after clamping, so an arrow key at the edge, or on a page that fits, causes no
  // repaint.
  if (scroll_.x != before.x || scroll_.y != before.y) invalidate(canvasArea());
}

bool PreviewWindow::print() {
  return output_.print && output_.print();
}

bool PreviewWindow::exportPdf() {
  if (!output_.exportPdf) return false;
  gui::FileDialog dialog(this, true, reportText("Export as PDF", "Als PDF exportieren"));
  dialog.fileName = output_.pdfPath;
  dialog.filters = {{"*.pdf", "PDF"}};
  if (!dialog.show() || dialog.fileNames.empty()) return false;
  return output_.exportPdf(dialog.fileNames.front());
}

// True means the id was recognised, not that the command succeeded; the results of print() and
// exportPdf() are dropped here.
bool PreviewWindow::menuCommand(const gui::MenuCommandEvent& e) {
  switch (e.id) {
    case kPrint:
      print();
      return true;
    case kExport:
      exportPdf();
      return true;
    case kClose:
      endDialog(gui::IDCANCEL);
      return true;
    case kFirst:
      showPage(0);
      return true;
    case kPrevious:
      showPage(page_ - 1);
      return true;
    case kNext:
      showPage(page_ + 1);
      return true;
    case kLast:
      showPage(pageCount() - 1);
      return true;
    case kZoomIn:
      zoomIn();
      return true;
    case kZoomOut:
      zoomOut();
      return true;
    default:
      if (e.id >= kZoomLevel && e.id < kZoomLevel + int(std::size(kZoomLevels))) {
        // Maps the id back to its table entry: 113 is index 3, which is 100 %.
        setZoom(kZoomLevels[e.id - kZoomLevel]);
        return true;
      }
      return false;
  }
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
    case gui::VK_ADD:
      zoomIn();
      break;
    case gui::VK_SUBTRACT:
      zoomOut();
      break;
    case gui::VK_LEFT:
      scrollBy(-kScrollStep, 0);
      break;
    case gui::VK_RIGHT:
      scrollBy(kScrollStep, 0);
      break;
    case gui::VK_UP:
      scrollBy(0, -kScrollStep);
      break;
    case gui::VK_DOWN:
      scrollBy(0, kScrollStep);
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

void PreviewWindow::resized() {
  // A new window size changes the scroll limits and, when fitting the whole page, the scale too,
  // so an old offset may now be too large.
  clampScroll();
  gui::DialogWindow::resized();
}

void PreviewWindow::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  const gui::Rect all = canvasArea();
  canvas.fillRect(all, gui::Brush(gui::RGB(128, 128, 128)));
  // page_ is 0 even when there are no pages, so this check must come before the index is used.
  if (doc_.pages.empty()) return;
  const double s = scale();
  if (s <= 0) return;
  canvas.save();
  // A zoomed sheet can reach beyond the canvas area; the clip confines it, and restore() lifts the
  // clip again.
  canvas.intersectClip(all);
  drawPage(doc_.pages[static_cast<std::size_t>(page_)], doc_.page, canvas, s, sheetOrigin());
  canvas.restore();
}

}  // namespace report
