#include "browse/colour_classes.h"

#include "browse/colour_dialog.h"
#include "browse/context_menus.h"
#include "browse/matrix_colour_dialog.h"
#include "browse/window_menus.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace browse {

namespace {

using Pair = std::array<std::uint32_t, 6>;

template <typename Dialog>
auto setFbColor() {
  return [](Dialog& d, std::uint32_t tr, std::uint32_t br, std::uint32_t tg, std::uint32_t bg,
            std::uint32_t tb, std::uint32_t bb) {
    d.SETFBCOLOR(Pair{tr, br, tg, bg, tb, bb});
  };
}

void defineGridColourDialog() {
  using T = K_BROWSERCOLOR;
  xbase::defineClass<K_BROWSERCOLOR_VO>("K_BROWSERCOLOR_VO").inherits("DATADIALOG");
  xbase::defineClass<T>("K_BROWSERCOLOR")
      .inherits("K_BROWSERCOLOR_VO")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .assign("SETINI", [](T& d, std::string file) { d.SETINI(std::move(file)); })
      .assign("SETSECTION", [](T& d, std::string section) { d.SETSECTION(std::move(section)); })
      .assign("SETWINDOW", &T::SETWINDOW)
      .assign("SETFREEZE", &T::SETFREEZE)
      .method("READINI", &T::READINI)
      .method("ENABLEQSLCONTROLS", &T::ENABLEQSLCONTROLS)
      .method("SETFBCOLOR", setFbColor<T>())
      .method("KFREEZEPB", &T::KFREEZEPB)
      .method("KNORMALPB", &T::KNORMALPB)
      .method("KCURSORPB", &T::KCURSORPB)
      .method("KSELCELLPB", &T::KSELCELLPB)
      .method("KRECEIVEDQSLPB", &T::KRECEIVEDQSLPB)
      .method("KNORECEIVEDQSLPB", &T::KNORECEIVEDQSLPB)
      .method("KFCSAVEPB", &T::KFCSAVEPB);
}

void defineMatrixColourDialog() {
  using T = K_BRWMATRIXCOLOR;
  xbase::defineClass<K_BRWMATRIXCOLOR_VO>("K_BRWMATRIXCOLOR_VO").inherits("DATADIALOG");
  xbase::defineClass<T>("K_BRWMATRIXCOLOR")
      .inherits("K_BRWMATRIXCOLOR_VO")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .assign("SETINI", [](T& d, std::string file) { d.SETINI(std::move(file)); })
      .assign("SETSECTION", [](T& d, std::string section) { d.SETSECTION(std::move(section)); })
      .assign("SETWINDOW", &T::SETWINDOW)
      .method("READINI", &T::READINI)
      .method("SETFBCOLOR", setFbColor<T>())
      .method("KCONFIRMEDPB", &T::KCONFIRMEDPB)
      .method("KWORKEDPB", &T::KWORKEDPB)
      .method("KNEWPB", &T::KNEWPB)
      .method("KFCSAVEPB", &T::KFCSAVEPB);
}

template <typename Menu>
void defineMenu(std::string_view name) {
  xbase::defineClass<Menu>(name).inherits("MENU").template constructor<>();
}

}  // namespace

void registerBrowseColourClasses() {
  defineGridColourDialog();
  defineMatrixColourDialog();
  defineMenu<BBROWSERMENU>("BBROWSERMENU");
  defineMenu<BBROWSERCOUNTYMENU>("BBROWSERCOUNTYMENU");
  defineMenu<BBROWSERPOSTPONEMENU>("BBROWSERPOSTPONEMENU");
  defineMenu<BBROWSERMATRIXMENU>("BBROWSERMATRIXMENU");
  defineMenu<BBROWSERMATRIXMODEMENU>("BBROWSERMATRIXMODEMENU");
  defineMenu<QSO_UPDATE_MENU>("QSO_UPDATE_MENU");
  defineMenu<QSL_STATUS_MENU>("QSL_STATUS_MENU");
  defineMenu<VEL_EDIT_MENU>("VEL_EDIT_MENU");
}

}  // namespace browse
