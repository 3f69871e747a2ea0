/*
 * Enters the picture classes in the class registry under their resource names. The registered
 * parent, ICON or BITMAP, follows at compile time from the C++ base, and the factory makes a new
 * picture for each request.
 */
#include "framework/icons.h"

#include <memory>
#include <type_traits>

#include "platform/xbase/class_registry.h"

namespace framework {
namespace {

template <typename T>
void definePicture() {
  constexpr bool kIsIcon = std::is_base_of_v<gui::Icon, T>;
  xbase::defineClass<T>(T::kName).inherits(kIsIcon ? "ICON" : "BITMAP").factory([] {
    return std::make_shared<T>();
  });
}

}  // namespace

void registerPictureClasses() {
  definePicture<VELAICON>();
  definePicture<AVELAICON>();
  definePicture<INTERNETICON>();
  definePicture<VELINFO>();
  definePicture<VELBROWSE>();
  definePicture<VELFORM>();
  definePicture<VELMARRIBBON>();
  definePicture<CD>();
}

}  // namespace framework
