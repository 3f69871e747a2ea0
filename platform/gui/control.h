// The common base of the standard controls: a child window with a control id, a style word, a
// font, text and background colours, and notifications to its owner as WM_COMMAND
// (id | code << 16, lParam the control's handle), from which the owner's default procedure
// raises the typed control events (window.h).
//
// A control is made hidden like every window; show it (or let the layout builder) before input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/canvas.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace gui {

class Control : public Window {
 public:
  // A child of `owner` with control id `id` and the style bits of its class.
  Control(Window* owner, int id, std::uint32_t style = 0);

  std::uint32_t style() const { return style_; }
  bool hasStyle(std::uint32_t bits) const { return (style_ & bits) == bits; }
  virtual void setStyle(std::uint32_t style) { style_ = style; }

  // The group-start flag: a control that begins a group (radio buttons, Tab order groups).
  bool groupStart() const { return groupStart_; }
  void setGroupStart(bool on) { groupStart_ = on; }

  // The font handle given by WM_SETFONT (font_handle.h); kDefaultFont for the default font.
  FontHandle font() const { return font_; }
  void setFont(FontHandle font, bool redraw = true);
  // Packed colours (red in bits 0-7); nothing for the system's colour.
  std::optional<std::uint32_t> textColor() const { return textColor_; }
  void setTextColor(std::optional<std::uint32_t> color);
  std::optional<std::uint32_t> background() const { return background_; }
  void setBackground(std::optional<std::uint32_t> color);

  // How often the control was asked to repaint itself (a redraw, a colour or font change).
  int repaints() const { return repaints_; }
  void invalidate() { ++repaints_; }

  // WM_SETTEXT repaints; WM_SETFONT / WM_GETFONT, WM_GETTEXT / WM_GETTEXTLENGTH (wParam the
  // buffer's size in bytes, lParam the buffer; the text is cut at a character boundary and ends
  // with NUL), and a click giving the focus to a control that takes it.
  std::int64_t dispatch(const Message& m) override;

 protected:
  // Sends WM_COMMAND with `code` to the owner.
  void notifyOwner(std::uint32_t code);
  // Whether a click gives this control the focus.
  virtual bool focusOnClick() const { return true; }
  // WM_GETTEXT's text; the caption unless the control keeps its text otherwise.
  virtual std::string windowText() const { return caption(); }

 private:
  std::uint32_t style_;
  bool groupStart_ = false;
  FontHandle font_ = kDefaultFont;
  std::optional<std::uint32_t> textColor_;
  std::optional<std::uint32_t> background_;
  int repaints_ = 0;
};

// The record of WM_DRAWITEM (lParam points to it; wParam is the control id): an owner-drawn
// control asks its owner to paint it.

// The text a message's lParam points to ("" for none).
std::string messageText(std::int64_t lParam);
// Whether two item values are the same: texts without trailing blanks, others by value.
bool sameItemValue(const xbase::Value& a, const xbase::Value& b);

// Copies `text` into a native text buffer of `size` bytes as WM_GETTEXT does; returns the bytes
// copied (without the NUL).
std::int64_t copyToBuffer(const std::string& text, std::uint64_t size, std::int64_t buffer);

}  // namespace gui
