// The medium formatter over the host's UDisks2 service on D-Bus.
#pragma once

#include <memory>
#include <string>

#include "platform/os/medium_format.h"

namespace gui::qt {

// A formatter that asks UDisks2 on the system bus, or on the bus at `busAddress` when one is given
// (tests run a private bus). It refuses a device UDisks2 hints as a system device or whose drive is
// not removable, unmounts the medium, formats it FAT ("vfat", zeros written first unless quick)
// with the label it had when that was FAT, and mounts it again where the system mounts it.
std::shared_ptr<os::MediumFormatter> makeUDisksFormatter(std::string busAddress = {});

}  // namespace gui::qt
