// Canvas: a GDI-like drawing surface in pixels, origin top-left, y down. Rectangles exclude their
// right and bottom edges, lines their last point, as GDI's do.
//
// The canvas keeps the drawing state (pen, brush, font, text and background colours, background
// mode, current point, clip region) and a save/restore stack of it. Drawing goes through the
// virtual primitives below: RecordingCanvas records each with its parameters and the state it
// drew with (tests), RasterCanvas paints pixels into an image, the back end paints on the
// screen. The composite primitives (edges, frame controls, focus rectangles, DrawText layout)
// have default forms built from the simple ones, so a surface only overrides what it does
// better.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/geometry.h"
#include "platform/gui/window_handle.h"

namespace gui {

// --- Flags, with their native values ---

// DrawText formats.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_HIDEPREFIX = 0x100000;

// DrawEdge edges and border flags.
constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_RECT = 0xF;
constexpr unsigned BF_MIDDLE = 0x800;
constexpr unsigned BF_SOFT = 0x1000;
constexpr unsigned BF_ADJUST = 0x2000;
constexpr unsigned BF_FLAT = 0x4000;
constexpr unsigned BF_MONO = 0x8000;

// DrawFrameControl types and states.
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFCS_BUTTONCHECK = 0x0;
constexpr unsigned DFCS_BUTTONRADIO = 0x4;
constexpr unsigned DFCS_BUTTONPUSH = 0x10;
constexpr unsigned DFCS_INACTIVE = 0x100;
constexpr unsigned DFCS_PUSHED = 0x200;
constexpr unsigned DFCS_CHECKED = 0x400;
constexpr unsigned DFCS_FLAT = 0x4000;

// Messages about painting that carry a canvas (in place of a device context).
// WM_CTLCOLOR*: wParam the canvas (Canvas*), lParam the control's handle; the owner sets the
// canvas's colours and answers a Brush* for the background, or 0 for the default.
constexpr std::uint32_t WM_CTLCOLOREDIT = 0x133;
constexpr std::uint32_t WM_CTLCOLORLISTBOX = 0x134;
constexpr std::uint32_t WM_CTLCOLORBTN = 0x135;
constexpr std::uint32_t WM_CTLCOLORSTATIC = 0x138;

// Owner drawing: WM_DRAWITEM's lParam points to a DrawItem, wParam is the control id.
constexpr unsigned ODT_MENU = 1;
constexpr unsigned ODT_LISTBOX = 2;
constexpr unsigned ODT_COMBOBOX = 3;
constexpr unsigned ODT_BUTTON = 4;
constexpr unsigned ODA_DRAWENTIRE = 0x1;
constexpr unsigned ODA_SELECT = 0x2;
constexpr unsigned ODA_FOCUS = 0x4;
constexpr unsigned ODS_SELECTED = 0x1;
constexpr unsigned ODS_GRAYED = 0x2;
constexpr unsigned ODS_DISABLED = 0x4;
constexpr unsigned ODS_CHECKED = 0x8;
constexpr unsigned ODS_FOCUS = 0x10;
constexpr unsigned ODS_DEFAULT = 0x20;

class Canvas;

struct DrawItem {
  unsigned ctlType = ODT_BUTTON;
  int ctlId = 0;
  int itemId = 0;
  unsigned itemAction = ODA_DRAWENTIRE;
  unsigned itemState = 0;    // ODS_*
  Handle item = kNoHandle;   // the control
  Canvas* canvas = nullptr;  // the control's canvas, valid during the message
  Rect rect;                 // the control's canvas area
};

// --- Regions: a set of pixels as disjoint rectangles ---

class Region {
 public:
  Region() = default;
  Region(Rect r);  // NOLINT: a rectangle is a region
  bool empty() const { return rects_.empty(); }
  bool contains(Point p) const;
  // The smallest rectangle holding the region; empty at (0,0) for an empty region.
  Rect bounds() const;
  const std::vector<Rect>& rects() const { return rects_; }
  void intersect(Rect r);
  void subtract(Rect r);
  void unite(Rect r);
  bool operator==(const Region&) const = default;

 private:
  std::vector<Rect> rects_;
};

// The inside of `r` within an edge drawn by drawEdge(r, edge, flags) (what BF_ADJUST leaves).
Rect edgeInterior(Rect r, unsigned edge, unsigned flags);
// Intersection of two rectangles; empty (width or height 0) when they do not meet.
Rect intersection(Rect a, Rect b);
// The largest rectangle of `image`'s proportions centred in `box` (a picture stretched with its
// aspect kept).
Rect fitKeepingAspect(Size image, Rect box);

enum class BackMode { kTransparent = 1, kOpaque = 2 };  // native TRANSPARENT, OPAQUE
enum class FillMode { kAlternate = 1, kWinding = 2 };
enum class StretchMode { kCopy, kHalftone };

// One line of laid-out text (DrawText): where it starts and which of its pixels are underlined
// for a mnemonic ("&x"); underlineWidth 0 for none.
struct TextLine {
  Point origin;  // top-left of the line's text
  std::string text;
  int width = 0;
  int underlineX = 0;  // canvas x of the underlined character
  int underlineWidth = 0;
  bool operator==(const TextLine&) const = default;
};

// A picture to draw: `source` part of `image` stretched into `dest`.
struct ImageDraw {
  std::shared_ptr<const Image> image;
  std::string name;  // where it came from (a path), for records
  Rect dest;
  Rect source;
  StretchMode mode = StretchMode::kCopy;
  bool transparent = false;  // blend by alpha (icons); bitmaps copy
};

class Canvas {
 public:
  explicit Canvas(Size size);
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The drawing surface's size.
  Size size() const { return size_; }

  // --- State ---
  const Pen& pen() const { return state_.pen; }
  void setPen(const Pen& pen) { state_.pen = pen; }
  const Brush& brush() const { return state_.brush; }
  void setBrush(const Brush& brush) { state_.brush = brush; }
  const Font& font() const { return state_.font; }
  void setFont(const Font& font) { state_.font = font; }
  Color textColor() const { return state_.textColor; }
  void setTextColor(Color c) { state_.textColor = c; }
  Color backColor() const { return state_.backColor; }
  void setBackColor(Color c) { state_.backColor = c; }
  BackMode backMode() const { return state_.backMode; }
  void setBackMode(BackMode m) { state_.backMode = m; }
  Point currentPoint() const { return state_.current; }
  void moveTo(Point p) { state_.current = p; }

  // The pixels drawing may touch; the whole surface unless clipped.
  const Region& clip() const { return state_.clip; }
  // Clipping narrows the region (intersect, exclude) or replaces it (setClip, within the surface).
  virtual void setClip(const Region& region);
  virtual void intersectClip(Rect r);
  virtual void excludeClip(Rect r);
  // Pushes the whole state; restore() brings back the last pushed one and returns false when
  // nothing was saved.
  virtual void save();
  virtual bool restore();
  int saveDepth() const { return int(saved_.size()); }

  // --- Lines and shapes: outlines with the pen, interiors with the brush ---
  // A line from the current point to `p`, which becomes the current point.
  void lineTo(Point p);
  virtual void line(Point from, Point to) = 0;
  virtual void polyline(std::span<const Point> points);
  virtual void rectangle(Rect r) = 0;
  virtual void roundRect(Rect r, Size corner) = 0;
  virtual void ellipse(Rect r) = 0;
  virtual void polygon(std::span<const Point> points, FillMode mode = FillMode::kAlternate) = 0;

  // --- Fills with a given brush (no outline) ---
  virtual void fillRect(Rect r, const Brush& brush) = 0;
  // A one-pixel frame inside `r`.
  virtual void frameRect(Rect r, const Brush& brush);
  virtual void fillRegion(const Region& region, const Brush& brush);

  // --- 3-D primitives ---
  // Raised and sunken borders of one or two pixels along the sides `flags` names, in the system
  // button colours; BF_MIDDLE fills the inside with the face colour, BF_ADJUST shrinks `r` to it.
  virtual void drawEdge(Rect& r, unsigned edge, unsigned flags);
  // A standard control face; only DFC_BUTTON with DFCS_BUTTONPUSH (raised, or sunken when
  // DFCS_PUSHED) and the check/radio boxes are drawn.
  virtual void drawFrameControl(Rect r, unsigned type, unsigned state);
  // The dotted focus frame.
  virtual void drawFocusRect(Rect r);

  // --- Text, in the current font, text colour and background mode ---
  // The size of `text` in `font`: the headless metric unless the surface measures itself.
  virtual Size measure(const Font& font, std::string_view text) const;
  Size textExtent(std::string_view text) const { return measure(state_.font, text); }
  // One line of text with its top-left at `p` (rotated by the font's escapement about `p`).
  virtual void textOut(Point p, std::string_view text) = 0;
  // Text laid out in `r` by `format` (DT_*): lines broken at CR LF (unless DT_SINGLELINE) and,
  // with DT_WORDBREAK, at blanks to fit the width; aligned left, centred or right; a single line
  // centred or bottom-aligned vertically; "&x" underlines x and "&&" shows "&" unless
  // DT_NOPREFIX. Clipped to `r` unless DT_NOCLIP. With DT_CALCRECT nothing is drawn and `r`
  // becomes the rectangle the text needs. Returns the text's height.
  virtual int drawText(Rect& r, std::string_view text, unsigned format);
  // The layout drawText uses, in the current font.
  std::vector<TextLine> layoutText(Rect r, std::string_view text, unsigned format) const;

  // --- Pictures ---
  virtual void drawImage(const ImageDraw& draw) = 0;
  void drawBitmap(const Bitmap& bitmap, Point at);
  // The whole bitmap stretched into `dest`, or into the part of it with the bitmap's
  // proportions when `keepAspect`.
  void stretchBitmap(const Bitmap& bitmap, Rect dest, bool keepAspect = false,
                     StretchMode mode = StretchMode::kCopy);
  // The icon stretched to `dest`, with its transparency.
  void drawIcon(const Icon& icon, Rect dest);

 protected:
  struct State {
    Pen pen;
    Brush brush;
    Font font;
    Color textColor;  // black
    Color backColor = RGB(255, 255, 255);
    BackMode backMode = BackMode::kOpaque;
    Point current;
    Region clip;
  };
  const State& state() const { return state_; }

 private:
  Size size_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace gui
