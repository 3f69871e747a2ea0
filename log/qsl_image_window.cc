/*
 * Shows one QSL card picture in a child window of the shell and lets the radio code reach that
 * window without holding a pointer to it. The constructor records the window in a file-level
 * pointer and registers it with the shell, then asks the entry window's first tab page for its
 * callsign and passes that to DISPLAYQSLIMAGE. The finder installed by defineQslImageViewer
 * answers from the same pointer, and a picture set through SETFILENAME is drawn by expose. Closing
 * takes back both registrations, so defineQslImageViewer has to run before a lookup can succeed.
 */
#include "log/qsl_image_window.h"

#include "framework/icons.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/desktop.h"
#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/window_pos.h"
#include "shell/winshell.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr gui::LayoutSpec kQslImageLayout{.name = "QSLIMAGE_VO",
                                          .dlu = {200, 130},
                                          .caption = "QSL Image",
                                          .font = {.face = "MS Shell Dlg", .points = 8}};

// Set by the constructor and cleared by forget, queryClose or the destructor, each only while it
// still names that window, so closing an older viewer cannot wipe out a newer one.
QSLIMAGE* openViewer = nullptr;

}  // namespace

QSLIMAGE_VO::QSLIMAGE_VO(gui::Window* owner) : GDataWindow(owner, &kQslImageLayout) {
  setCaption(std::string(kQslImageLayout.caption));
  setIcon(framework::VELAICON());
}

xbase::Symbol QSLIMAGE_VO::className() const {
  static const Symbol name("QSLIMAGE_VO");
  return name;
}

QSLIMAGE::QSLIMAGE(gui::Window* owner, std::string picture)
    : QSLIMAGE_VO(owner), file_(std::move(picture)) {
  setFrameStyle(true, false);
  setCaption("QSL Image");
  // Set before the callsign lookup below, because DISPLAYQSLIMAGE finds this window through open()
  // while the constructor is still running.
  openViewer = this;
  if (framework::ShellServices* shell = framework::shellServicesOf(owner))
    shell->REGISTERCHILD(*this);
  // The station the QSO entry window holds, as the callsign analysis left it.
  auto* host = dynamic_cast<shell::WINSHELL*>(owner);
  if (gui::Window* entry = host ? host->GETCHILD(Symbol("CALLINPUT")) : nullptr) {
    const Value pages = xbase::hasAccess(*entry, Symbol("GETTABPAGES"))
                            ? xbase::get(*entry, Symbol("GETTABPAGES"))
                            : Value();
    // The array counts from 1, so a non-empty array is all that at(1) needs.
    const Value first =
        pages.isArray() && !pages.asArray().empty() ? pages.asArray().at(1) : Value();
    if (auto* page = first.objectAs<gui::Window>())
      if (xbase::hasMethod(*page, Symbol("GET_CSAVECALL"))) {
        try {
          radio::DISPLAYQSLIMAGE(xbase::send(*page, Symbol("GET_CSAVECALL")).asString());
        } catch (...) {
          // An image table that cannot be read ends the window unmade: nothing may still
          // name it.
          forget();
          // An exception leaving a constructor means ~QSLIMAGE does not run, so the pointer has to
          // be cleared here and not there.
          throw;
        }
      }
  }
}

QSLIMAGE::~QSLIMAGE() {
  if (openViewer == this) openViewer = nullptr;
}

void QSLIMAGE::forget() {
  if (framework::ShellServices* shell = framework::shellServicesOf(owner()))
    shell->UNREGISTERCHILD(*this);
  if (openViewer == this) openViewer = nullptr;
}

xbase::Symbol QSLIMAGE::className() const {
  static const Symbol name("QSLIMAGE");
  return name;
}

QSLIMAGE* QSLIMAGE::open() {
  return openViewer;
}

void QSLIMAGE::SETFILENAME(const std::string& file) {
  // Stored before the repaint, since expose reads file_ to know what to draw.
  file_ = file;
  paintNew();
}

void QSLIMAGE::expose(gui::Canvas& canvas, gui::Rect area) {
  QSLIMAGE_VO::expose(canvas, area);
  // The image folder is kept as the editor writes it, ending in a backslash, and an index
  // carried over from Windows may spell a file in other letters than the disk does.
  if (chart::Graphics* g = graphics(); g && !file_.empty())
    g->paintBmpDirect(0, 0, g->getDeviceWidth(), g->getDeviceHeight(), os::resolvePath(file_));
}

bool QSLIMAGE::queryClose() {
  if (framework::ShellServices* shell = framework::shellServicesOf(owner()))
    shell->UNREGISTERCHILD(*this);
  settings::SAVEWINCOORD(*this, "QslImage");
  // Without this the shell would keep the _QSLIMAGE event as it was while the viewer was open.
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner()))
    shell->enableEvent(Symbol("_QSLIMAGE"), true);
  if (openViewer == this) openViewer = nullptr;
  return true;
}

void defineQslImageViewer() {
  gui::registerLayout(kQslImageLayout);
  xbase::defineClass<QSLIMAGE_VO>("QSLIMAGE_VO").inherits("GDATAWINDOW");
  xbase::defineClass<QSLIMAGE>("QSLIMAGE")
      .inherits("QSLIMAGE_VO")
      .factory([](gui::Window* owner, Value picture) {
        // A picture argument that is not a string becomes the empty path, which expose treats as
        // nothing to draw.
        return gui::create<QSLIMAGE>(owner, picture.isString() ? picture.asString() : "").get();
      })
      .method("SETFILENAME", [](QSLIMAGE& w, Value file) { w.SETFILENAME(file.asString()); })
      .method("QUERYCLOSE", [](QSLIMAGE& w) { return w.queryClose(); });
  radio::setQslImageWindowFinder([]() -> radio::QslImageDisplay* { return QSLIMAGE::open(); });
}

}  // namespace logbook
