#include "cluster/cluster_classes.h"

#include "cluster/packetdde.h"

namespace cluster {

void registerClusterClasses() {
  registerPacketDdeClasses();
}

}  // namespace cluster
