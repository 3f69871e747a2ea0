// Window layouts as data: a static table of control rows per window, built by one generic
// builder.
//
// Positions and sizes are in dialog units of the 8-point dialog font, top-left. They become
// pixels by fixed base units (4 horizontal units = 6 px, 8 vertical units = 13 px; each
// coordinate rounded half up), the same on every screen, so a layout is placed alike headless and
// on the back end.
//
// The builder creates each control through the class registry by its class name, with
// (owner, control id), in ascending id order (equal ids in table order): creation order is the
// z-order and the default tab order. Per control it then sets, in this order: name symbol,
// caption, geometry, style (tab stop, group start, class bits), font, colours, field spec,
// picture, text limit, hyperlabel (when its row has a description or help context), enable
// state, and shows it unless its row marks it hidden.
//
// Owner-alignment codes: the low byte is 0x80; the high byte holds four 2-bit fields, from the
// highest bits down: left, top, width, height. 0 keeps the dimension, 1 moves or grows it by the
// owner's change in size, 3 scales it in the ratio of the owner's current to its designed
// canvas size (2 counts as 0). A code whose low byte is not 0x80 keeps the control in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/font_handle.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/geometry.h"
#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"

namespace gui {

// --- Dialog units ---
int dluToPixelsX(int dlu);
int dluToPixelsY(int dlu);
// Each coordinate converted by itself (left and width by X, top and height by Y).
Rect dluToPixels(Rect dlu);
Size dluToPixels(Size dlu);

// --- Owner alignment ---
struct OwnerAlignment {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const OwnerAlignment&) const = default;
};
// The four fields of `code`; all 0 when the low byte is not 0x80.
OwnerAlignment decodeOwnerAlignment(std::uint16_t code);
// `design` (pixels, laid out for an owner canvas of `designCanvas`) placed for an owner canvas
// of `canvas` by `code`. Scaled values are rounded half up; a design size of 0 does not scale.
Rect alignRect(Rect design, std::uint16_t code, Size designCanvas, Size canvas);

// --- Specs ---
// A font of a layout row; an empty face means the window's font.
struct FontSpec {
  std::string_view face = {};
  int points = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
};

// The field a control edits: type letter, width and decimals; type 0 for none.
struct FieldSpecRef {
  char type = 0;
  int width = 0;
  int decimals = 0;
};

struct ControlSpec {
  std::string_view className = {};  // a registered class: "SINGLELINEEDIT", "PUSHBUTTON", ...
  std::string_view name = {};       // name symbol: hyperlabel name, dispatch key and field name
  int id = 0;
  Rect dlu = {};  // top-left position and size in dialog units
  // The caption: language text `textId` when it is loaded, else `caption`.
  int textId = 0;
  std::string_view caption = {};
  // Window styles (WS_TABSTOP, WS_GROUP, WS_DISABLED) and the class's bits in the low word
  // (ES_, BS_, SS_, LBS_, CBS_): a button's, fixed text's or combo box's kind bits replace the
  // class's own when given; other bits are added to them.
  std::uint32_t style = 0;
  bool hidden = false;
  FontSpec font = {};
  std::optional<std::uint32_t> textColor = {};   // packed; none: the system's
  std::optional<std::uint32_t> background = {};  // packed; none: the system's
  FieldSpecRef field = {};
  std::string_view picture = {};
  int textLimit = 0;
  std::uint16_t ownerAlignment = 0;
  // The tooltip: language text `tooltipId` when it is loaded, else `tooltip`.
  int tooltipId = 0;
  std::string_view tooltip = {};
  std::string_view description = {};
  std::string_view helpContext = {};
};

struct LayoutSpec {
  std::string_view name;  // resource name, matched without regard to case
  Size dlu;               // canvas size in dialog units
  int textId = 0;         // caption as in ControlSpec
  std::string_view caption = {};
  FontSpec font = {};  // empty face: the dialog font
  std::span<const ControlSpec> controls = {};
};

// Layouts by resource name, for windows that name theirs ("QsoImport_vo"). Registering a name
// again replaces the entry. REQUIRES: the layout table outlives the registry entry (static
// tables).
void registerLayout(const LayoutSpec& spec);
// The layout registered as `name` in any letter case; null when none.
const LayoutSpec* findLayout(std::string_view name);
// The fonts a layout gives its window and controls, each once, as the built layout makes them;
// the dialog font where the layout names none is not among them.
std::vector<Font> layoutFonts(const LayoutSpec& spec);

// The controls a layout made in a window, with what the layout says of each beyond the control
// itself. The controls belong to the window; a control destroyed since is skipped.
class Layout {
 public:
  struct Entry {
    Handle control = kNoHandle;
    int id = 0;
    xbase::Symbol name;
    xbase::Symbol className;
    Rect design;  // pixels
    std::uint16_t ownerAlignment = 0;
    std::string tooltip;
    std::string description;
    std::string helpContext;
  };

  Layout() = default;
  // Builds the layout table into `owner` (see the top of this file); does not size or caption the
  // owner. Raises std::invalid_argument for a class name that is not registered or makes no window
  // (a fault of the table, not of the data).
  Layout(Window& owner, const LayoutSpec& spec);

  const LayoutSpec* spec() const { return spec_; }
  // The owner's designed canvas size in pixels.
  Size designSize() const { return designSize_; }
  // The caption the layout table gives the window.
  std::string caption() const;
  const std::vector<Entry>& entries() const { return entries_; }
  // The live controls in creation order.
  std::vector<Window*> controls() const;
  // The live control of name / id; null when none.
  Window* control(xbase::Symbol name) const;
  Window* control(int id) const;
  const Entry* entry(const Window& control) const;
  // Places every control for an owner canvas of `canvas` by its owner-alignment code.
  void align(Size canvas) const;
  // Adds a control the window made itself, to be aligned with the rest (OWNERALIGNMENT write);
  // its current place in its owner's current canvas counts.
  void addAligned(Window& control, std::uint16_t code);

 private:
  const LayoutSpec* spec_ = nullptr;
  Size designSize_;
  std::vector<Entry> entries_;     // creation order
  std::vector<SharedFont> fonts_;  // its controls' fonts: their handles find them while it lives
};

}  // namespace gui
