// The map program of our own: an automation adapter registered in the process under the map
// program's ProgID, ready at once, answering "GetVer" with 10.2 and every other command of
// docs/map_program.md with its result code. The bare "drawmap:" shows the finished map in the
// map window; "StopPrint" after "StartPrint:2" prints it. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "awards/maps/program/coastlines.h"
#include "awards/maps/program/map_document.h"
#include "platform/chart/gdatawindow.h"
#include "platform/ipc/automation.h"

namespace awards::maps::program {

// VELMAPWINDOW: the finished map, drawn anew at every size; its menu saves it as PNG.
class VELMAPWINDOW : public chart::GDataWindow {
 public:
  explicit VELMAPWINDOW(gui::Window* owner);
  xbase::Symbol className() const override;

  void setDocument(MapDocument doc);
  const MapDocument& document() const { return doc_; }
  void expose(gui::Canvas& canvas, gui::Rect area) override;

  // The map at the window's size as a PNG file; false when it cannot be written.
  bool SAVEPNG(const std::string& path);
  // Asks for the file name first.
  void _VELMAPSAVEPNG();
  void _VELMAPPRINT();

 private:
  MapDocument doc_;
  std::shared_ptr<const Coastlines> coast_;
};

// The map window of the program: the one shown last while it is open, else null.
VELMAPWINDOW* mapWindow();

class MapProgram : public ipc::AutomationObject {
 public:
  xbase::Value get(std::string_view property) override;
  void put(std::string_view property, const xbase::Value& value) override;
  xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) override;
  std::optional<std::string> memberOf(std::int32_t dispid) const override;

  // The command's answer as Action gives it.
  std::string action(std::string_view command);
  const MapDocument& document() const { return doc_; }

 private:
  MapDocument doc_;
  std::string clientName_, station_;
  int clientNr_ = 0, callbackMask_ = 0;
};

// Registers the adapter under the map program's ProgID for the life of the process, and the
// map window's class.
void registerMapProgram();

}  // namespace awards::maps::program
