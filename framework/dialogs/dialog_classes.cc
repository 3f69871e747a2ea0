#include "framework/dialogs/dialog_classes.h"

#include "framework/dialogs/dlgbitmap.h"
#include "framework/dialogs/dlgcolors.h"
#include "framework/dialogs/dlgprogress.h"
#include "framework/dialogs/splashscreen.h"
#include "framework/dialogs/velabout.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace framework {

namespace {

using xbase::Value;

void defineColours() {
  xbase::defineClass<DLGCOLORS_VO>("DLGCOLORS_VO").inherits("DLGWINDOW");
  xbase::defineClass<DLGCOLORS>("DLGCOLORS")
      .inherits("DLGCOLORS_VO")
      .factory([](gui::Window* owner) { return gui::create<DLGCOLORS>(owner).get(); })
      .method("SETZEFARBEN",
              [](DLGCOLORS& d, std::uint32_t tr, std::uint32_t br, std::uint32_t tg,
                 std::uint32_t bg, std::uint32_t tb, std::uint32_t bb) {
                d.SETZEFARBEN({tr, br, tg, bg, tb, bb});
              })
      .method("PSHCOLOR", &DLGCOLORS::PSHCOLOR)
      .method("PSHOK", &DLGCOLORS::PSHOK);
}

// BMPPOINTS: pairs {x, y}; anything else in the array is skipped.
std::vector<gui::Point> pointsOf(const xbase::Array& pairs) {
  std::vector<gui::Point> points;
  for (const Value& pair : pairs.items()) {
    if (!pair.isArray() || pair.asArray().size() < 2) continue;
    const std::vector<Value>& p = pair.asArray().items();
    if (p[0].isNumber() && p[1].isNumber())
      points.push_back(gui::Point{int(p[0].asNumber()), int(p[1].asNumber())});
  }
  return points;
}

void defineMap() {
  using T = DLGBITMAP;
  xbase::defineClass<DLGBITMAP_VO>("DLGBITMAP_VO").inherits("DIALOGWINDOW");
  xbase::defineClass<T>("DLGBITMAP")
      .inherits("DLGBITMAP_VO")
      .factory([](gui::Window* owner, Value title) {
        const std::string text = title.isString() ? title.asString() : std::string();
        return gui::create<T>(owner, title.isString() ? &text : nullptr).get();
      })
      .assign("BITMAP", [](T& d, std::string path) { d.setBitmap(std::move(path)); })
      .assign("BMPTITEL", [](T& d, std::string title) { d.setTitle(title); })
      .assign("X1", &T::setX1)
      .assign("Y1", &T::setY1)
      .assign("X2", &T::setX2)
      .assign("Y2", &T::setY2)
      .assign("SETSHOWMODE", &T::setLineMode)
      .assign("BMPPOINTS", [](T& d, xbase::Array points) { d.setPoints(pointsOf(points)); })
      .assign("EIGLG", &T::setOwnX)
      .assign("EIGBR", &T::setOwnY)
      .assign("SETKREISMODE", &T::setMarkersOnly)
      .method("DRAWDXCC", [](T& d) { d.invalidate(); });
}

void defineSplashAndAbout() {
  xbase::defineClass<SPLASHSCREEN>("SPLASHSCREEN")
      .inherits("DIALOGWINDOW")
      .factory([](gui::Window* owner) { return gui::create<SPLASHSCREEN>(owner).get(); })
      .method("SHOW",
              [](SPLASHSCREEN& s, Value command) {
                s.Show(command.isNumber() ? int(command.asNumber()) : gui::SW_SHOWNORMAL);
              })
      .method("TIMER", [](SPLASHSCREEN& s) { s.timer(SPLASHSCREEN::kTimerId); });
  xbase::defineClass<VELABOUT_VO>("VELABOUT_VO").inherits("DATADIALOG");
  xbase::defineClass<VELABOUT>("VELABOUT")
      .inherits("VELABOUT_VO")
      .factory([](gui::Window* owner, Value, table::DbServer* server) {
        return gui::create<VELABOUT>(owner, server).get();
      })
      .method("VX_PB", &VELABOUT::VX_PB);
}

}  // namespace

void registerDialogClasses() {
  using xbase::defineClass;
  defineClass<DLGPROGRESS_VO>("DLGPROGRESS_VO").inherits("DLGWINDOW");
  defineClass<DLGPROGRESS>("DLGPROGRESS")
      .inherits("DLGPROGRESS_VO")
      .factory([](gui::Window* owner) { return gui::create<DLGPROGRESS>(owner).get(); })
      .access("COUNT", &DLGPROGRESS::count)
      .assign("COUNT", &DLGPROGRESS::setCount)
      .access("PERCENT", &DLGPROGRESS::percent)
      .assign("PERCENT", &DLGPROGRESS::setPercent)
      .assign("CANCEL", &DLGPROGRESS::setCancel)
      .method("UPDATEBAR", &DLGPROGRESS::UPDATEBAR)
      .method("UPDATEBOTH", &DLGPROGRESS::UPDATEBOTH)
      .method("UPDATETEXT", &DLGPROGRESS::UPDATETEXT)
      .method("PSHCANCEL", &DLGPROGRESS::PSHCANCEL);
  defineColours();
  defineMap();
  defineSplashAndAbout();
}

}  // namespace framework
