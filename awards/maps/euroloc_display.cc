#include "awards/maps/euroloc_display.h"

#include "framework/global_store.h"
#include "framework/waits.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/numbers.h"
#include "radio/locator.h"
#include "radio/own_position.h"
#include "settings/settings.h"

namespace awards::maps {

MapStyle mapStyle(const settings::VEL_DEFINITIONS& d) {
  const radio::OwnPosition own = radio::ownPosition(d.DEF_LOC, d.DEF_EIGLG, d.DEF_EIGBR);
  const bool known = radio::knownOwnPosition(d.DEF_LOC, d.DEF_EIGLG, d.DEF_EIGBR).has_value();
  return {.confirmed = symbolOf(d.DEF_EL_CFMD),
          .worked = symbolOf(d.DEF_EL_WRKD),
          .confirmedColour = colourText(d.DEF_EL_CCLR),
          .workedColour = colourText(d.DEF_EL_WCLR),
          .beamColour = colourText(d.DEF_EL_QCLR),
          .width = d.DEF_EL_WIDTH,
          .ownLongitude = own.longitude,
          .ownLatitude = own.latitude,
          .ownKnown = known};
}

namespace {

void errorBox(gui::Window* owner, const std::string& text) {
  gui::messageBox(owner, text, "Error", gui::MB_OK | gui::MB_ICONHAND);
}

double globalNumber(const char* name) {
  const xbase::Value v = framework::GETGLOBAL(xbase::Symbol(name));
  return v.isNumber() ? v.asNumber() : 0;
}

}  // namespace

EUROLOCDISPLAY::EUROLOCDISPLAY(gui::Window* owner, table::DbServer* server)
    : owner_(owner), server_(server), link_(std::make_unique<VelMapLink>()) {
  if (!link_->created()) {
    errorBox(owner_, lang::text(2140));
    return;
  }
  // The map program may take a while to start; window messages go on meanwhile.
  int ready = link_->Ready();
  for (int poll = 0; ready != -1 && poll < kReadyPolls; ++poll) {
    framework::waitMs(kReadyPollMs);
    gui::processPending();
    ready = link_->Ready();
  }
  if (ready != -1) {
    errorBox(owner_, lang::text(2139));
    link_->DESTROYOLEOBJECT();
    return;
  }
  link_->setClientName("VELMAR");
  version_ = versionHundredths(link_->ACTION_DRAW("GetVer"));
  if (version_ < kOldestVersion) {
    errorBox(owner_, lang::text(2138));
    link_->DESTROYOLEOBJECT();
    return;
  }
  ready_ = true;
}

EUROLOCDISPLAY::~EUROLOCDISPLAY() = default;

xbase::Symbol EUROLOCDISPLAY::className() const {
  static const xbase::Symbol name("EUROLOCDISPLAY");
  return name;
}

LocatorFilter EUROLOCDISPLAY::filter(bool apply) const {
  return {.apply = apply,
          .first = xbase::DTOS(first_),
          .last = xbase::DTOS(last_),
          .mode = mode_,
          .band = band_,
          .homeQth = homeQth_};
}

bool EUROLOCDISPLAY::isReady() {
  return link_->created() && link_->Ready() == -1;
}

int EUROLOCDISPLAY::send(std::string_view command) {
  const int n = static_cast<int>(xbase::VAL(link_->ACTION_DRAW(command)));
  if (n < 0) DISPVELMAPERROR(n);
  return n;
}

void EUROLOCDISPLAY::plain(std::string_view command) {
  link_->Action(command);
}

void EUROLOCDISPLAY::DISPVELMAPERROR(int code) {
  errorBox(owner_, resultMessage(code));
}

bool EUROLOCDISPLAY::open(const MapArea& area, bool print, std::string_view labelMode) {
  if (print && isReady()) link_->ACTION_DRAW("StartPrint:2");
  bool failed = false;
  if (isReady()) {
    if (isNew()) {
      plain("overlay:-1");
      plain("overlay:-2");
    }
    failed = send(mapSectionCommand(area)) < 0;
  }
  if (!isNew() && !failed && isReady()) failed = send(gridCommand(area, labelMode)) < 0;
  if (failed) return false;
  if (isNew()) {
    plain("overlay:-1");
    plain("overlay:-2");
    plain("overlay:2");
  }
  return true;
}

void EUROLOCDISPLAY::closePrint(bool print) {
  if (print && isReady()) link_->ACTION_DRAW("StopPrint");
}

bool EUROLOCDISPLAY::DRAWEUROLOCATOR(bool filter, int x1, int y1, int x2, int y2, bool print,
                                     std::string_view labelMode, bool count) {
  std::vector<SquareMark> squares;
  if (server_) squares = locatorSquares(server_->area(), this->filter(filter));
  return drawSquares(squares, {x1, y1, x2, y2}, print, labelMode, count);
}

bool EUROLOCDISPLAY::drawSquares(const std::vector<SquareMark>& squares, const MapArea& area,
                                 bool print, std::string_view labelMode, bool count) {
  const MapStyle style = mapStyle(settings::definitions());
  const std::string width = std::to_string(style.width);
  if (!open(area, print, labelMode)) return false;
  bool failed = false;
  int confirmed = 0, worked = 0;
  for (const SquareMark& s : squares) {
    const std::string command =
        s.confirmed ? figureCommand(s.square, style.confirmed, style.confirmedColour, width)
                    : figureCommand(s.square, style.worked, style.workedColour, width);
    if (!isReady() || send(command) < 0) {
      failed = true;
      break;
    }
    ++(s.confirmed ? confirmed : worked);
  }
  const std::string confirmedText = "Confirmed Locators: " + std::to_string(confirmed);
  const std::string workedText = "Worked Locators: " + std::to_string(worked);
  const auto captions = [&] {
    if (!count) return;
    if (isReady())
      link_->ACTION_DRAW(textCommand(area.x1, area.y2 - 1, style.confirmedColour, confirmedText));
    if (isReady())
      link_->ACTION_DRAW(textCommand(area.x1, area.y2 - 3, style.workedColour, workedText));
  };
  if (isNew()) {
    if (!failed && isReady()) failed = send(gridCommand(area, labelMode)) < 0;
    captions();
    plain("overlay:0");
    plain("overlay:2," + confirmedText + ", " + workedText);
    plain("overlay:0");
    if (send("drawmap:") < 0) failed = true;
  } else {
    captions();
  }
  closePrint(print);
  return !failed;
}

bool EUROLOCDISPLAY::DRAWSTRAHLEN(int x1, int y1, int x2, int y2, bool print, bool lines,
                                  std::string_view labelMode) {
  return drawBeams(searchBeamTargets(os::programFolder() + "/"), {x1, y1, x2, y2}, print, lines,
                   labelMode);
}

bool EUROLOCDISPLAY::drawBeams(const std::vector<BeamTarget>& targets, const MapArea& area,
                               bool print, bool lines, std::string_view labelMode) {
  const MapStyle style = mapStyle(settings::definitions());
  if (!open(area, print, labelMode)) return false;
  bool failed = false;
  const auto step = [&](const std::string& command) {
    if (!isReady() || send(command) < 0) failed = true;
    return !failed;
  };
  // Without a place of its own a beam would start at 0 N 0 E: the entities' symbols only.
  const bool beams = lines && style.ownKnown;
  for (const BeamTarget& t : targets) {
    if (beams && !step(lineCommand(style.ownLongitude, style.ownLatitude, t.longitude, t.latitude,
                                   style.beamColour, style.width)))
      break;
    if (!step(figureCommand(t.square, style.confirmed, style.beamColour, "1"))) break;
  }
  if (isNew()) {
    if (!failed && isReady()) failed = send(gridCommand(area, labelMode)) < 0;
    plain("overlay:0");
    plain("overlay:2,Worked DXCCs: " + std::to_string(targets.size()));
    plain("overlay:0");
    if (send("drawmap:") < 0) failed = true;
  }
  closePrint(print);
  return !failed;
}

bool EUROLOCDISPLAY::DRAWQSOSTRAHL(int x1, int y1, int x2, int y2, bool print,
                                   std::string_view labelMode, std::string_view target) {
  const bool dx = target == "D";
  return drawQsoBeam(globalNumber(dx ? "GNDXLAENGE" : "GNIOTALAENGE"),
                     globalNumber(dx ? "GNDXBREITE" : "GNIOTABREITE"), {x1, y1, x2, y2}, print,
                     labelMode);
}

bool EUROLOCDISPLAY::drawQsoBeam(double longitude, double latitude, const MapArea& area, bool print,
                                 std::string_view labelMode) {
  const MapStyle style = mapStyle(settings::definitions());
  const std::string ownSquare = radio::MAKE_LOC(style.ownLongitude, style.ownLatitude);
  const std::string targetSquare = radio::MAKE_LOC(longitude, latitude);
  if (longitude > 180) longitude -= 360;
  if (!open(area, print, labelMode)) return false;
  // Without a place of its own the line would start at 0 N 0 E: only the far end is drawn.
  bool failed = style.ownKnown &&
                (!isReady() || send(lineCommand(style.ownLongitude, style.ownLatitude, longitude,
                                                latitude, style.beamColour, style.width)) < 0);
  if (!failed && style.ownKnown)
    failed =
        !isReady() || send(figureCommand(ownSquare, style.confirmed, style.beamColour, "1")) < 0;
  // The far end's symbol is shown when it fails but spoils nothing.
  if (!failed && isReady())
    send(figureCommand(targetSquare, style.confirmed, style.beamColour, "1"));
  if (isNew()) {
    if (!failed && isReady()) failed = send(gridCommand(area, labelMode)) < 0;
    plain("overlay:0");
    if (send("drawmap:") < 0) failed = true;
  }
  closePrint(print);
  return !failed;
}

void EUROLOCDISPLAY::DESTROYVM() {
  if (!link_->created()) return;
  if (isNew()) xbase::callOrNil([&] { link_->Disconnect(); });
  link_->DESTROYOLEOBJECT();
}

void registerEuroLocDisplayClass() {
  using D = EUROLOCDISPLAY;
  xbase::defineClass<D>("EUROLOCDISPLAY")
      .constructor<gui::Window*, table::DbServer*>()
      .access("GETREADY", &D::GETREADY)
      .assign("SETDATESTART", &D::SETDATESTART)
      .assign("SETDATEEND", &D::SETDATEEND)
      .assign("SET_MODE", &D::SET_MODE)
      .assign("SETBAND", &D::SETBAND)
      .assign("SETHOMEQTH", &D::SETHOMEQTH)
      .method("DRAWEUROLOCATOR", &D::DRAWEUROLOCATOR)
      .method("DRAWSTRAHLEN", &D::DRAWSTRAHLEN)
      .method("DRAWQSOSTRAHL", &D::DRAWQSOSTRAHL)
      .method("DESTROYVM", &D::DESTROYVM)
      .method("DISPVELMAPERROR", &D::DISPVELMAPERROR);
}

}  // namespace awards::maps
