#include "station/station_classes.h"

#include <memory>

#include "platform/xbase/class_registry.h"
#include "station/dde_servers.h"
#include "station/station_pickers.h"
#include "station/velserial_object.h"

namespace station {

void registerStationClasses() {
  xbase::defineClass<VELSERIAL>("VELSERIAL")
      .factory([](std::string port, std::uint32_t baud, int parity, int bits, int stop,
                  gui::Window* notify) {
        return std::make_shared<VELSERIAL>(std::move(port), baud, parity, bits, stop, notify);
      })
      .method("OPEN", &VELSERIAL::OPEN)
      .method("SETSTATE", &VELSERIAL::SETSTATE)
      .method("CLOSE", &VELSERIAL::CLOSE)
      .method("DESTROY", &VELSERIAL::DESTROY);

  // The two servers share their start and end under a base of their own.
  xbase::defineClass<StationDdeServer>("VELDDESERVER")
      .method("INITTOPICS", &StationDdeServer::INITTOPICS)
      .method("DESTROY", &StationDdeServer::DESTROY);
  using Q = VELQSXERSERVER;
  xbase::defineClass<Q>("VELQSXERSERVER")
      .inherits("VELDDESERVER")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<Q>(owner, std::move(service));
      })
      .assign("SETQRG", &Q::SETQRG)
      .assign("SETMODE", &Q::SETMODE)
      .assign("SETSMETER", &Q::SETSMETER);
  using R = VELROTORSERVER;
  xbase::defineClass<R>("VELROTORSERVER")
      .inherits("VELDDESERVER")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<R>(owner, std::move(service));
      })
      .assign("SETGRAD", &R::SETGRAD);
  registerPickerClasses();
}

}  // namespace station
