/*
 * Turns text commands from an automation client into a map that is shown in a window or printed. A
 * command enters through MapProgram::call, passes through action into the MapDocument, and the
 * event that comes back decides between showing and printing. Showing copies the document into the
 * window, which paints, saves and prints from that copy, so later commands leave it unchanged
 * until the next show. The window reference is shared by the whole process, so several MapProgram
 * objects draw into the same window. registerMapProgram must run before a client can create the
 * adapter by its ProgID.
 */
#include "awards/maps/program/map_program.h"

#include <cctype>

#include "awards/maps/program/map_output.h"
#include "awards/maps/program/map_painter.h"
#include "awards/maps/velmap_link.h"
#include "framework/icons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/report/pdf_output.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"

namespace awards::maps::program {
namespace {

using xbase::Value;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int number(const Value& v) {
  if (v.isNumber()) return static_cast<int>(v.asNumber());
  if (v.isString()) return static_cast<int>(xbase::VAL(v.asString()));
  return 0;
}

std::string pdfPath() {
  return report::pdfPathFor("VELMAP.PRN");
}

// Lives as long as the process and may therefore refer to a window already closed. Read it through
// mapWindow(), which checks for that.
xbase::ObjectRef& shownWindow() {
  static xbase::ObjectRef window;
  return window;
}

// Reuses the open window, so a second map replaces the first and keeps the place and size the
// operator gave it. The rectangle is set only for a new window.
void show(const MapDocument& doc) {
  VELMAPWINDOW* w = mapWindow();
  if (!w) {
    auto created = gui::create<VELMAPWINDOW>(nullptr);
    w = created.get();
    shownWindow() = xbase::ObjectRef::checked(*w);
    w->setRect({40, 40, 820, 640});
  }
  // The document goes in before the window is shown, so that it does not come up with the previous
  // map or none.
  w->setDocument(doc);
  w->show(gui::SW_SHOWNORMAL);
}

}  // namespace

VELMAPWINDOW::VELMAPWINDOW(gui::Window* owner)
    : chart::GDataWindow(owner), coast_(Coastlines::shipped()) {
  setCaption("VelMap");
  setIcon(framework::VELAICON());
  auto menu = std::make_shared<gui::Menu>();
  // Held by reference because the two items below are attached to this popup. Their symbols equal
  // the method names registered in registerMapProgram, and both sides have to be renamed together.
  gui::MenuItem& file =
      menu->addPopup(nullptr, 1, xbase::Symbol("_VELMAPFILE"), {0, lang::pick("&Datei", "&File")});
  menu->addItem(&file, 2, xbase::Symbol("_VELMAPSAVEPNG"),
                {0, lang::pick("Als &PNG speichern...", "Save as &PNG...")});
  menu->addItem(&file, 3, xbase::Symbol("_VELMAPPRINT"), {0, lang::pick("&Drucken", "&Print")});
  setMenu(menu);
}

xbase::Symbol VELMAPWINDOW::className() const {
  static const xbase::Symbol name("VELMAPWINDOW");
  return name;
}

void VELMAPWINDOW::setDocument(MapDocument doc) {
  // Must precede paintNew, since expose paints from doc_.
  doc_ = std::move(doc);
  paintNew();
}

// The base class paints first and the map then covers the whole surface. `area` does not limit the
// map, which is painted in full at each call.
void VELMAPWINDOW::expose(gui::Canvas& canvas, gui::Rect area) {
  chart::GDataWindow::expose(canvas, area);
  paintMap(doc_, *coast_, canvas);
}

bool VELMAPWINDOW::SAVEPNG(const std::string& path) {
  const gui::Rect r = canvasArea();
  // A side of zero is raised to one pixel, so a canvas of 0 by 300 is saved as 1 by 300.
  return saveMapPng(doc_, *coast_, {std::max(r.width, 1), std::max(r.height, 1)}, path);
}

void VELMAPWINDOW::_VELMAPSAVEPNG() {
  gui::FileDialog dialog(this, true, "VelMap");
  dialog.fileName = "velmap.png";
  dialog.filters = {{"*.png", "PNG"}};
  // Leaves silently when the dialog is cancelled, the name is empty or the file was saved. The
  // order matters: SAVEPNG runs only once there is a name, and only its failure reaches the
  // message.
  if (!dialog.show() || dialog.fileName.empty() || SAVEPNG(dialog.fileName)) return;
  // A folder without write permission or a full disk: the operator must not take the map as
  // saved.
  gui::messageBox(this,
                  lang::pick("Die Datei " + dialog.fileName + " konnte nicht geschrieben werden.",
                             "The file " + dialog.fileName + " could not be written."),
                  "VelMap", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

void VELMAPWINDOW::_VELMAPPRINT() {
  std::string reason;
  // Prints the window's own copy and tells the operator why it failed; a print started by a
  // command answers "-2" instead.
  if (!printMap(doc_, *coast_, pdfPath(), &reason)) report::reportPrintFailure(this, reason);
}

VELMAPWINDOW* mapWindow() {
  // An empty reference and a closed window both give null, which makes show() create a new window.
  auto* w = dynamic_cast<VELMAPWINDOW*>(shownWindow().get());
  return w && w->alive() ? w : nullptr;
}

Value MapProgram::get(std::string_view property) {
  // Names are compared in upper case, so "Ready" and "READY" are the same property.
  const std::string name = upper(property);
  if (name == "READY") return -1;  // in process: ready at once
  if (name == "CLIENTNAME") return clientName_;
  if (name == "STATION") return station_;
  if (name == "CLIENTNR") return clientNr_;
  if (name == "CALLBACKMASK") return callbackMask_;
  if (name == "CALLBACKOBJECT") return {};
  ipc::raiseAutomationError("Get", "Unknown property " + std::string(property));
}

void MapProgram::put(std::string_view property, const Value& value) {
  const std::string name = upper(property);
  // Writes to these two are accepted and dropped: Ready still reads -1 and CallbackObject still
  // reads empty.
  if (name == "READY" || name == "CALLBACKOBJECT") return;
  if (name == "CLIENTNAME") {
    // A value that is not a string clears the text instead of raising an error.
    clientName_ = value.isString() ? value.asString() : std::string();
  } else if (name == "STATION") {
    station_ = value.isString() ? value.asString() : std::string();
  } else if (name == "CLIENTNR") {
    clientNr_ = number(value);
  } else if (name == "CALLBACKMASK") {
    callbackMask_ = number(value);
  } else {
    ipc::raiseAutomationError("Put", "Unknown property " + std::string(property));
  }
}

Value MapProgram::call(std::string_view method, std::vector<Value>& args) {
  const std::string name = upper(method);
  if (name == "DISCONNECT") return {};
  // Action takes exactly one string. The error has to end the call here, because args[0] is read
  // as a string below.
  if (name != "ACTION" || args.size() != 1 || !args[0].isString())
    ipc::raiseAutomationError("Call", "Unknown method " + std::string(method));
  std::string answer = action(args[0].asString());
  args[0] = answer;  // the argument is passed by reference and carries the answer too
  return answer;
}

std::string MapProgram::action(std::string_view command) {
  // Commands are matched in their exact case, unlike the member names, and this one never reaches
  // the document.
  if (command == "GetVer") return std::string(kMapProgramVersion);
  MapEvent event = MapEvent::kNone;
  const int result = doc_.apply(command, event);
  if (event == MapEvent::kShow) show(doc_);
  // Prints the adapter's document, not the window's copy. A failed print replaces the document's
  // own result code, so the client gets "-2" even where apply returned success.
  if (event == MapEvent::kPrint && !printMap(doc_, *Coastlines::shipped(), pdfPath())) return "-2";
  return std::to_string(result);
}

// Gives the names that get, put and call understand for clients that use numeric ids. An id not
// listed gives nullopt.
std::optional<std::string> MapProgram::memberOf(std::int32_t dispid) const {
  switch (static_cast<std::uint32_t>(dispid)) {
    case 0x60030006:
      return "Action";
    case 0x6003000B:
      return "Disconnect";
    case 0x68030004:
      return "Ready";
    case 0x68030000:
      return "ClientName";
    case 0x68030005:
      return "Station";
    case 0x68030003:
      return "ClientNr";
    case 0x68030001:
      return "CallbackMask";
    case 0x68030002:
      return "CallbackObject";
  }
  return std::nullopt;
}

void registerMapProgram() {
  // Being static, the ProgID is registered once however often the function runs. Each object made
  // by the factory starts with its own empty document.
  static ipc::ProgIdRegistration registration(std::string(kMapProgId),
                                              [] { return std::make_unique<MapProgram>(); });
  using W = VELMAPWINDOW;
  xbase::defineClass<W>("VELMAPWINDOW")
      .inherits("GDATAWINDOW")
      .method("SAVEPNG", &W::SAVEPNG)
      .method("_VELMAPSAVEPNG", &W::_VELMAPSAVEPNG)
      .method("_VELMAPPRINT", &W::_VELMAPPRINT);
}

}  // namespace awards::maps::program
