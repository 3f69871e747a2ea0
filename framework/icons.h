// The program's icon and bitmap resources as classes of the same name: making one loads the
// picture shipped under that name (resources.h), so code writes VELAICON where it needs the
// program icon. A picture that cannot be found or read gives an empty icon or bitmap, which the
// caller can test (gui::Bitmap::empty); nothing is raised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "framework/resources.h"
#include "platform/gui/bitmap.h"
#include "platform/xbase/symbol.h"

namespace framework {

// A resource name as a template argument.
template <std::size_t N>
struct ResourceName {
  constexpr ResourceName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT
  constexpr std::string_view view() const { return {text, N - 1}; }
  char text[N];
};

// An icon (Base gui::Icon) or bitmap (Base gui::Bitmap) holding the picture of resource `Name`,
// whose class name it carries.
template <ResourceName Name, typename Base>
class ResourcePicture : public Base {
 public:
  static constexpr std::string_view kName = Name.view();

  ResourcePicture() : Base(Base::fromFile(resourceImagePath(kName))) {}
  xbase::Symbol className() const override {
    static const xbase::Symbol name(kName);
    return name;
  }
};

// The program icon: the small icon of nearly every window (16 x 16).
using VELAICON = ResourcePicture<"VELAICON", gui::Icon>;
// The shell's icon (16 x 16).
using AVELAICON = ResourcePicture<"AVELAICON", gui::Icon>;
// The windows of radio links and online functions (32 x 32).
using INTERNETICON = ResourcePicture<"INTERNETICON", gui::Icon>;
// A tab image of the QSO entry window (32 x 32).
using VELINFO = ResourcePicture<"VELINFO", gui::Icon>;
// The grid tab and the form tab of the windows that show a table both ways (16 x 16 each).
using VELBROWSE = ResourcePicture<"VELBROWSE", gui::Icon>;
using VELFORM = ResourcePicture<"VELFORM", gui::Icon>;
// The toolbar strip of the browse-window menus: kToolbarStripCells pictures of 16 x 16.
using VELMARRIBBON = ResourcePicture<"VELMARRIBBON", gui::Bitmap>;
// The callbook CD's icon (16 x 16).
using CD = ResourcePicture<"CD", gui::Icon>;

// Registers the classes above for creation by class name (no arguments) as subclasses of ICON,
// and VELMARRIBBON of BITMAP, with their members by name. The start-up calls it once, after
// the window layer's classes.
void registerPictureClasses();

}  // namespace framework
