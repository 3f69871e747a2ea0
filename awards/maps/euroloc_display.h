// EUROLOCDISPLAY: one drawing on the map program. The constructor opens the link (waits up to
// 10 s for the program to become ready, checks its version); then one of the locator map, the
// beam map of the search result and the beam line of the QSO being entered is drawn, and
// DESTROYVM closes the link. Failures are shown in error boxes owned by the calling window.
// GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "awards/maps/map_commands.h"
#include "awards/maps/map_squares.h"
#include "awards/maps/velmap_link.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace gui {
class Window;
}
namespace table {
class DbServer;
}
namespace settings {
struct VEL_DEFINITIONS;
}

namespace awards::maps {

// What a drawing takes from the map settings.
struct MapStyle {
  Symbol confirmed, worked;
  std::string confirmedColour, workedColour, beamColour;  // colour texts
  int width = 0;
  double ownLongitude = 0, ownLatitude = 0;  // in force (radio::ownPosition)
  bool ownKnown = false;  // the settings name a place (radio::knownOwnPosition); else no beams
};
MapStyle mapStyle(const settings::VEL_DEFINITIONS& d);

// How often and how long the opening asks whether the map program is ready.
inline constexpr int kReadyPolls = 100;
inline constexpr int kReadyPollMs = 100;

class EUROLOCDISPLAY : public xbase::Object {
 public:
  // Opens the link; `server` holds the records of a locator map (may be null for the beams).
  EUROLOCDISPLAY(gui::Window* owner, table::DbServer* server);
  ~EUROLOCDISPLAY() override;
  xbase::Symbol className() const override;

  bool GETREADY() const { return ready_; }
  // The version read at opening in hundredths (1020 for 10.2); 0 before.
  int version() const { return version_; }

  void SETDATESTART(xbase::Date date) { first_ = date; }
  void SETDATEEND(xbase::Date date) { last_ = date; }
  void SET_MODE(std::string_view mode) { mode_ = std::string(mode); }
  void SETBAND(int band) { band_ = band; }
  void SETHOMEQTH(int homeQth) { homeQth_ = homeQth; }

  // The squares of the server's records; `filter` applies date, band and mode (the home QTH
  // always applies). `labelMode` "2" writes the locator in every field. True when no step failed.
  bool DRAWEUROLOCATOR(bool filter, int x1, int y1, int x2, int y2, bool print,
                       std::string_view labelMode, bool count);
  // The entities of the search result of the program folder, from the own position (without
  // lines when the settings name no own place).
  bool DRAWSTRAHLEN(int x1, int y1, int x2, int y2, bool print, bool lines,
                    std::string_view labelMode);
  // From the own position to the current DX position ("D") or the current IOTA position; only
  // the far end's symbol when the settings name no own place.
  bool DRAWQSOSTRAHL(int x1, int y1, int x2, int y2, bool print, std::string_view labelMode,
                     std::string_view target);
  // Closes the link (Disconnect for a new map program); harmless after a failed opening.
  void DESTROYVM();
  // The message of a negative result code in an error box.
  void DISPVELMAPERROR(int code);

  // The drawings over worked-out data, for callers that have them already.
  bool drawSquares(const std::vector<SquareMark>& squares, const MapArea& area, bool print,
                   std::string_view labelMode, bool count);
  bool drawBeams(const std::vector<BeamTarget>& targets, const MapArea& area, bool print,
                 bool lines, std::string_view labelMode);
  bool drawQsoBeam(double longitude, double latitude, const MapArea& area, bool print,
                   std::string_view labelMode);

  LocatorFilter filter(bool apply) const;

 private:
  bool isReady();
  bool isNew() const { return version_ >= kOverlayVersion; }
  // ACTION_DRAW and the answer's number; a negative one is shown.
  int send(std::string_view command);
  void plain(std::string_view command);
  // The common opening and, for a new map program, the overlay of the drawing; false when the
  // drawing ends there.
  bool open(const MapArea& area, bool print, std::string_view labelMode);
  void closePrint(bool print);

  gui::Window* owner_;
  table::DbServer* server_;
  std::unique_ptr<VelMapLink> link_;
  bool ready_ = false;
  int version_ = 0;
  xbase::Date first_, last_;
  std::string mode_;
  int band_ = 0;
  int homeQth_ = 0;
};

void registerEuroLocDisplayClass();

}  // namespace awards::maps
