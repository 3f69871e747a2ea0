#include "station/velserial_object.h"

namespace station {

VELSERIAL::VELSERIAL(std::string portName, std::uint32_t baud, int parity, int bits, int stop,
                     gui::Window* notify)
    : port_(portName.empty() ? "COM1" : std::move(portName), baud ? baud : 9600, parity,
            bits ? bits : 8, stop, notify ? notify->handle() : gui::kNoHandle) {}

xbase::Symbol VELSERIAL::className() const {
  static const xbase::Symbol name("VELSERIAL");
  return name;
}

}  // namespace station
