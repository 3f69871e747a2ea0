// The tool bar (TOOLBAR): flat, image-only buttons, each with an image number, a command id, a
// tooltip and a style, laid out left to right; separators between groups; and child controls
// placed on it like on any window (their ORIGIN counts up from the bar's bottom edge).
//
// Images come from the framework's standard set (by the framework's image number) or from the
// bar's image strip (by 1-based cell position, the VELMARRIBBON strip unless set otherwise).
// A click on an enabled button sends WM_COMMAND(id, 0) with no control to the bar's owner, so
// the owner raises the menu item of that id as a menu choice would; a grey item then does
// nothing there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/imagelist.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

class ToolBar : public Window {
 public:
  enum class ImageSource { kStandard, kStrip };
  struct Button {
    int image = 0;
    int commandId = 0;
    std::string tooltip;
    ImageSource source = ImageSource::kStandard;
    int style = 1;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
    bool hidden = false;
  };
  static constexpr int kButtonWidth = 23;
  static constexpr int kButtonHeight = 22;
  static constexpr int kSeparatorWidth = 8;
  // The bar's height, which windows read to place what lies below it.
  static constexpr int kHeight = kButtonHeight + 4;

  explicit ToolBar(Window* owner, int id = 0);
  xbase::Symbol className() const override;

  // The strip that kStrip images index: the VELMARRIBBON strip of 132 cells of 16 x 16.
  const std::shared_ptr<ImageList>& strip() const { return strip_; }
  // The strip a bar starts with.
  static std::shared_ptr<ImageList> standardStrip();
  void setStrip(std::shared_ptr<ImageList> strip) { strip_ = std::move(strip); }

  // Appends a button; its index.
  int appendButton(int image, int commandId, std::string tooltip,
                   ImageSource source = ImageSource::kStandard, int style = 1);
  int appendSeparator();
  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  const Button& button(int index) const { return buttons_.at(index); }
  // The index of the first button with the command id; -1 when none.
  int commandToIndex(int commandId) const;
  bool enableButton(int commandId, bool on = true);
  // A bar that follows its owner's menu shows a button grey while the owner's menu item of its
  // command, or a pop-up above that item, is grey (a window menu's toolbar); an id the menu does
  // not hold follows the button alone.
  bool followsOwnerMenu = false;
  // Whether the button at `index` is enabled now: its own state and, for a bar that follows
  // its owner's menu, that of its item. False out of range.
  bool buttonEnabled(int index) const;
  bool checkButton(int commandId, bool on = true);
  bool hideButton(int commandId, bool hide = true);
  // The tooltip of the button with the command id; "" when none.
  std::string tipText(int commandId) const;

  // The button's rectangle in the canvas (top-left); empty for a hidden one or out of range.
  Rect buttonRect(int index) const;
  // The button at a top-left canvas point; -1 when none.
  int buttonAt(Point p) const;
  // Presses the button as a click does; false when it is a separator, hidden or disabled.
  bool click(int index);

  std::int64_t dispatch(const Message& m) override;

 private:
  Button* byCommand(int commandId);

  std::vector<Button> buttons_;
  std::shared_ptr<ImageList> strip_;
};

}  // namespace gui
