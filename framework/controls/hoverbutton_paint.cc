// HOVERBUTTON's painting: frame, face, bitmap, caption and icon of the current state, the
// default-button outline and the focus rectangle. Each step saves the canvas's state and
// restores it, so none leaves a font, colour or clip behind.
#include <cmath>

#include "framework/controls/hoverbutton.h"
#include "framework/controls/image_helpers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/message_box.h"

namespace framework {
namespace {

// Moves each side in by `by`: {0, 0, 80, 24} by 3 gives {3, 3, 74, 18}. A side shorter than twice
// `by` comes out negative.
gui::Rect shrunk(gui::Rect r, int by) {
  return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}

// a * b / c rounded half away from zero, as the native multiply-divide rounds.
int mulDiv(int a, int b, int c) {
  // The product is formed as a double, so it cannot overflow int. -3 * 1 / 2 gives -2, and a zero
  // divisor gives -1.
  return c == 0 ? -1 : int(std::lround(double(a) * b / c));
}

}  // namespace

int HOVERBUTTON::ONDRAWITEM(const gui::DrawItem& item) {
  DRAW(item);
  return 0;
}

void HOVERBUTTON::DRAW(const gui::DrawItem& item) {
  if (!item.canvas) return;
  gui::Canvas& canvas = *item.canvas;
  // Only the item's size is used; drawing starts at (0, 0) wherever the item lies.
  const gui::Rect rect{0, 0, item.rect.width, item.rect.height};
  canvas.save();
  // The frame step also paints face and bitmap, so it must come before the caption and the focus
  // rectangle.
  DRAWFRAME(canvas, rect);
  DRAWTEXT(canvas, rect);
  if (SHOWFOCUS && gui::focusWindow() == this) {
    canvas.setTextColor(gui::RGB(0, 0, 0));
    canvas.setBackColor(gui::RGB(255, 255, 255));
    canvas.drawFocusRect(shrunk(rect, 3));
  }
  canvas.restore();
}

void HOVERBUTTON::DRAWFRAME(gui::Canvas& canvas, gui::Rect rect) {
  canvas.save();
  // Pressed wins over hovered. With the default values idle takes 2, a thin edge, hover takes 1, a
  // button frame, and pressed takes 5, the same frame sunken.
  const std::uint16_t frame = BUTTONDOWN ? FRAMEPUSHED : MOUSEOVER ? FRAMEHOVER : FRAMENORMAL;
  gui::Rect r = rect;
  if (ISDEFAULT) {
    canvas.frameRect(r, gui::Brush(gui::RGB(0, 0, 0)));
    r = shrunk(r, 1);
  }
  // A pressed button takes the hover brush even when the mouse is not over it; without a hover
  // brush the idle one serves.
  const gui::Brush* brush = lit() && backgroundHover_ ? backgroundHover_.get() : background_.get();
  if (!brush) gui::messageBeep(0);
  // Bit 1 wins over bit 2, so 3 paints like 1. Bit 4 only sinks the chosen frame and paints none
  // by itself.
  if (frame & 1) {
    const gui::Rect inner = shrunk(r, 2);
    // The inside is cut out of the clip while the frame is drawn and then becomes the whole clip,
    // so neither frame nor face can paint over the other.
    canvas.excludeClip(inner);
    canvas.drawFrameControl(r, gui::DFC_BUTTON,
                            gui::DFCS_BUTTONPUSH | ((frame & 4) ? gui::DFCS_PUSHED : 0));
    canvas.setClip(gui::Region(inner));
    r = inner;
  } else if (frame & 2) {
    gui::Rect edge = r;
    if (frame & 4) {
      canvas.drawEdge(edge, gui::BDR_SUNKENINNER, gui::BF_TOP | gui::BF_LEFT | gui::BF_SOFT);
      edge = r;
      canvas.drawEdge(edge, gui::BDR_SUNKENOUTER, gui::BF_BOTTOM | gui::BF_RIGHT | gui::BF_SOFT);
    } else {
      canvas.drawEdge(edge, gui::BDR_RAISEDOUTER, gui::BF_TOP | gui::BF_LEFT | gui::BF_SOFT);
      edge = r;
      canvas.drawEdge(edge, gui::BDR_RAISEDINNER, gui::BF_BOTTOM | gui::BF_RIGHT | gui::BF_SOFT);
    }
    r = shrunk(r, 1);
  }
  // The full rectangle centres the bitmap, while r bounds the face left inside the frame.
  DRAWBITMAP(canvas, rect, brush, r);
  canvas.restore();
}

void HOVERBUTTON::DRAWBITMAP(gui::Canvas& canvas, gui::Rect rect, const gui::Brush* brush,
                             gui::Rect inner) {
  canvas.save();
  const int W = rect.width;
  const int H = rect.height;
  const gui::Bitmap* bitmap = nullptr;
  if (lit()) {
    bitmap = bitmapHover_ ? &*bitmapHover_ : bitmap_ ? &*bitmap_ : nullptr;
  } else if (bitmap_) {
    bitmap = &*bitmap_;
    if (!isEnabled()) {
      if (bitmapDisabled_) {
        bitmap = &*bitmapDisabled_;
      } else {
        // Made at the first disabled paint and kept for later ones.
        if (!grayCopy_) grayCopy_ = COPYGRAYBITMAP(*bitmap_);
        bitmap = grayCopy_ ? &*grayCopy_ : nullptr;
      }
    }
  }
  if (!bitmap || bitmap->empty()) {
    if (brush) canvas.fillRect(inner, *brush);
    canvas.restore();
    return;
  }
  const int bw = bitmap->size().width;
  const int bh = bitmap->size().height;
  int x = mulDiv(W - bw, 1, 2);
  int y = mulDiv(H - bh, 1, 2);
  gui::Rect source{0, 0, bw, bh};
  int dw = bw;
  int dh = bh;
  if (BITMAPSTRETCH && BITMAPRATIO) {
    // Height-to-width ratios in 1024ths choose the side that limits the size. A 32 by 32 bitmap on
    // an 80 by 24 button gives 1024 against 307, so height limits: dh 20, dw 21, x 29, y 2.
    const int rb = mulDiv(bh, 1024, bw);
    const int rr = mulDiv(H, 1024, W);
    if (rb > rr) {
      dh = H - 4;
      dw = mulDiv(dh, 1024, rb) + 1;
      x = (W - dw) / 2;
      y = 2;
    } else {
      dw = W - 4;
      dh = mulDiv(dw, rb, 1024) + 1;
      x = 2;
      y = (H - dh) / 2;
    }
  } else if (BITMAPSTRETCH) {
    x = y = 2;
    dw = W - 4;
    dh = H - 4;
  } else {
    // Without stretching, a bitmap too large for the face is cropped around its middle. With W 80,
    // a bitmap 100 wide and a face 76 wide from 2, x is -10, so 76 columns from source column 12
    // are drawn at 2.
    source.left = std::max(inner.left - x, 0);
    source.top = std::max(inner.top - y, 0);
    source.width = dw = std::min(bw, inner.width);
    source.height = dh = std::min(bh, inner.height);
    x = std::max(x, inner.left);
    y = std::max(y, inner.top);
  }
  if (BUTTONDOWN) {
    ++x;
    ++y;
  }
  if (brush) {
    gui::Region face(inner);
    // The picture's area is left out, so the brush paints around it, not under it.
    face.subtract(BITMAPSTRETCH ? gui::Rect{x, y, W - 2 * x, H - 2 * y} : gui::Rect{x, y, bw, bh});
    canvas.fillRegion(face, *brush);
  }
  gui::ImageDraw draw;
  draw.image = bitmap->shared();
  draw.name = bitmap->source();
  draw.dest = {x, y, dw, dh};
  draw.source = source;
  draw.mode = gui::StretchMode::kHalftone;
  canvas.drawImage(draw);
  canvas.restore();
}

void HOVERBUTTON::DRAWTEXT(gui::Canvas& canvas, gui::Rect rect) {
  canvas.save();
  const int W = rect.width;
  const int H = rect.height;
  const std::string text = caption();
  const std::uint32_t style = this->style();
  if (!text.empty()) {
    if (auto f = gui::fontOfHandle(font())) canvas.setFont(*f);
    canvas.setBackMode(gui::BackMode::kTransparent);
    gui::Rect measure = rect;
    canvas.drawText(measure, text, gui::DT_CALCRECT | gui::DT_SINGLELINE);
    const int tw = measure.left + measure.width;
    const int th = measure.top + measure.height;
    // These masks hold the vertical and horizontal alignment bits of the button style; with none
    // set the caption is centred.
    const std::uint32_t v = style & 0xC00;
    const std::uint32_t h = style & 0x300;
    const int y = v == gui::BS_BOTTOM ? H - th - 3 : v == gui::BS_TOP ? 3 : (H - th) / 2;
    int x = h == gui::BS_RIGHT ? W - tw - 6 : h == gui::BS_LEFT ? 4 : (W - tw) / 2;
    // Keeps the start of a long caption visible: W 80 and tw 90 give -5, raised to 2.
    x = std::max(x, 2);
    gui::Rect t{x, y, tw + 1, th};
    // DRAWICON moves t to make room, so it runs before the caption is drawn. It also runs before
    // the pressed shift, because it shifts the icon itself and would otherwise do so twice.
    if (icon_) DRAWICON(canvas, rect, t, style);
    if (BUTTONDOWN) {
      ++t.left;
      ++t.top;
    }
    if (isEnabled()) {
      // A text colour given to the control (the callbook page marks sources so) wins.
      const gui::Color idle = textColor() ? RGB2COLOR(*textColor()) : textColor_;
      canvas.setTextColor(lit() ? TEXTCOLORHOVER : idle);
      canvas.drawText(t, text, gui::DT_SINGLELINE);
    } else {
      // The highlight copy, one pixel lower and to the right, goes first so that the gray caption
      // lies on top and looks engraved.
      canvas.setTextColor(gui::sysColor(gui::COLOR_BTNHIGHLIGHT));
      gui::Rect lower{t.left + 1, t.top + 1, t.width, t.height};
      canvas.drawText(lower, text, gui::DT_SINGLELINE);
      canvas.setTextColor(gui::sysColor(gui::COLOR_GRAYTEXT));
      canvas.drawText(t, text, gui::DT_SINGLELINE);
    }
  } else if (icon_) {
    // An empty text rectangle at the middle lets the same placement rules serve an icon alone:
    // with W 80, a 16-pixel icon and default alignment, t.left goes from 41 to 50 and x is 32, the
    // exact centre.
    gui::Rect t{W / 2 + 1, H / 2 + 1, 0, 0};
    DRAWICON(canvas, rect, t, style);
  }
  canvas.restore();
}

void HOVERBUTTON::DRAWICON(gui::Canvas& canvas, gui::Rect rect, gui::Rect& t, std::uint32_t style) {
  canvas.save();
  const int H = rect.height;
  const int cx = ICONSIZE ? ICONSIZE->width : 0;
  const int cy = ICONSIZE ? ICONSIZE->height : 0;
  const std::uint32_t v = style & 0xC00;
  const std::uint32_t h = style & 0x300;
  auto ruleA = [&] {
    // An icon beside the caption is centred on the button for BS_VCENTER, otherwise on the
    // caption's own height.
    const int y = v == gui::BS_VCENTER ? (H - cy) / 2 : (t.top + t.bottom() - cy) / 2;
    return std::max(y, 2);
  };
  auto ruleB = [&] { return (t.left + t.right() - cx) / 2; };
  auto ruleC = [&](int y) { return SETINLIMITS(y, 2, H - cy - 2); };
  // Stays in force for an ICONALIGN outside 1 to 4, which leaves the caption where it was.
  int x = 4;
  int y = (H - cy) / 2;
  switch (ICONALIGN) {
    case 1:
      if (h == gui::BS_RIGHT) {
        x = t.left - (cx + 2);
      } else if (h == gui::BS_LEFT) {
        x = t.left;
        t.left += cx + 2;
      } else {
        // Moving the caption by half of icon plus gap keeps the pair centred. With W 80, tw 30 and
        // cx 16, t.left goes from 25 to 34 and x is 16, leaving 16 pixels on both sides.
        t.left += (cx + 2) / 2;
        x = t.left - (cx + 2);
      }
      y = ruleA();
      break;
    case 2:
      if (h == gui::BS_RIGHT)
        t.left -= cx + 2;
      else if (h != gui::BS_LEFT)
        t.left -= (cx + 2) / 2;
      // Read after the caption has moved, so the icon follows its new right end.
      x = t.right() + 2;
      y = ruleA();
      break;
    case 3:
      if (v == gui::BS_BOTTOM) {
        y = t.top - cy;
      } else if (v == gui::BS_TOP) {
        t.top += cy + 2;
        y = 2;
      } else {
        t.top += (cy + 2) / 2;
        y = t.top - cy;
      }
      x = ruleB();
      y = ruleC(y);
      break;
    case 4:
      if (v == gui::BS_BOTTOM) {
        t.top -= cy + 2;
        y = H - cy - 2;
      } else if (v == gui::BS_TOP) {
        y = t.bottom() + 2;
      } else {
        t.top -= (cy + 2) / 2;
        y = t.bottom();
      }
      x = ruleB();
      y = ruleC(y);
      break;
    default:
      break;
  }
  if (BUTTONDOWN) {
    ++x;
    ++y;
  }
  const gui::Rect place{x, y, cx, cy};
  auto plain = [&](const gui::Icon& icon) {
    const gui::Size own = icon.size();
    // A zero or unset side of ICONSIZE falls back to the icon's own size.
    canvas.drawIcon(icon, {x, y, cx ? cx : own.width, cy ? cy : own.height});
  };
  // Tested before lit(), so a disabled button under the mouse keeps its disabled icon.
  if (!isEnabled()) {
    if (iconDisabled_)
      plain(*iconDisabled_);
    else
      DRAWEMBOSSEDIMAGEEX(canvas, *icon_, place, true);
  } else if (lit()) {
    if (iconHover_)
      plain(*iconHover_);
    else
      DRAWCOLOREDIMAGEEX(canvas, *icon_, place, TEXTCOLORHOVER.value);
  } else {
    plain(*icon_);
  }
  canvas.restore();
}

}  // namespace framework
