/*
 * Enters the station-control classes in the class registry, so that other windows can make them
 * and call their methods by name. The two DDE servers are described here, on top of a common base
 * entry that has no factory of its own; the remaining classes are entered by the register
 * functions of their own modules. A new class needs its call in registerStationClasses before it
 * can be made by name.
 */
#include "station/station_classes.h"

#include <memory>

#include "platform/xbase/class_registry.h"
#include "station/cat/catcontrol.h"
#include "station/dde_servers.h"
#include "station/editors/equipment_editor.h"
#include "station/links/hrd_link.h"
#include "station/links/rigctld_link.h"
#include "station/links/trx_manager_link.h"
#include "station/mixw_client.h"
#include "station/rotor_client.h"
#include "station/station_pickers.h"
#include "station/transceiver/transceiver.h"
#include "station/velserial_object.h"

namespace station {

void registerStationClasses() {
  registerVelSerialClass();

  // The two servers share their start and end under a base of their own.
  xbase::defineClass<StationDdeServer>("VELDDESERVER")
      .method("INITTOPICS", &StationDdeServer::INITTOPICS)
      .method("DESTROY", &StationDdeServer::DESTROY)
      .method("UPDATETOPIC", &StationDdeServer::UPDATETOPIC);
  using Q = VELQSXERSERVER;
  // Through VELDDESERVER, defined just above, INITTOPICS, DESTROY and UPDATETOPIC need no entries
  // of their own here.
  xbase::defineClass<Q>("VELQSXERSERVER")
      .inherits("VELDDESERVER")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<Q>(owner, std::move(service));
      })
      // The entry window calls them; the contract also lets them be assigned.
      .assign("SETQRG", &Q::SETQRG)
      .method("SETQRG", &Q::SETQRG)
      .assign("SETMODE", &Q::SETMODE)
      .method("SETMODE", &Q::SETMODE)
      .assign("SETSMETER", &Q::SETSMETER)
      .method("SETSMETER", &Q::SETSMETER);
  using R = VELROTORSERVER;
  xbase::defineClass<R>("VELROTORSERVER")
      .inherits("VELDDESERVER")
      .factory([](gui::Window* owner, std::string service) {
        return std::make_shared<R>(owner, std::move(service));
      })
      .assign("SETGRAD", &R::SETGRAD)
      .method("SETGRAD", &R::SETGRAD);
  // These functions keep the names and methods next to the classes they describe;
  // registerPickerClasses also enters the equipment tables.
  cat::registerCatControlClass();
  registerRotorClientClass();
  registerMixwClientClass();
  registerPickerClasses();
  editors::registerEditorClasses();
  transceiver::registerTransceiverClasses();
  links::registerTrxManagerClass();
  links::registerRigctldClass();
  links::registerHamRadioDeluxeClass();
}

}  // namespace station
