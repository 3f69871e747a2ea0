// Laid-out pages: what a report prints, item by item, in tenths of a millimetre from the paper's
// top-left corner. The preview, the PDF writer and the tests read the same pages.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/report/form.h"

namespace report {

struct PageItem {
  ItemKind kind = ItemKind::kText;  // a field is printed as its text
  Units x = 0, y = 0, width = 0, height = 0;
  std::string text;
  FontDef font;
  Align align = Align::kLeft;
};

struct Page {
  std::vector<PageItem> items;

  // The texts of the page as lines: items whose tops are equal form one line, left to right,
  // each right-trimmed, joined by one blank; empty texts are left out, and so are lines without
  // text.
  std::vector<std::string> textLines() const;
};

struct Document {
  PageSetup page;
  std::vector<Page> pages;
};

// The canvas font of `font` at `scale` canvas pixels per tenth of a millimetre.
gui::Font canvasFont(const FontDef& font, double scale);
// Draws `page` on `canvas`, `scale` canvas pixels per tenth of a millimetre (the whole sheet,
// white, then the items), the sheet's top-left corner at `origin`.
void drawPage(const Page& page, const PageSetup& setup, gui::Canvas& canvas, double scale,
              gui::Point origin = {});

}  // namespace report
