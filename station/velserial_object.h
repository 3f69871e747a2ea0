// VELSERIAL by name: the serial port object of the packet terminal and the serial rotor links,
// over the platform's port class. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/window.h"
#include "platform/serial/velserial.h"
#include "platform/xbase/value.h"

namespace station {

class VELSERIAL : public xbase::Object {
 public:
  // Port name, baud, parity code, data bits, stop-bit code and the window told of received
  // data; missing values are "COM1", 9600, 0, 8, 0 and none.
  VELSERIAL(std::string portName, std::uint32_t baud, int parity, int bits, int stop,
            gui::Window* notify);
  xbase::Symbol className() const override;

  bool OPEN() { return port_.open(); }
  // The device's answer to the line settings.
  bool SETSTATE(std::uint32_t baud, int parity, int bits, int stop) {
    return port_.setState(baud, parity, bits, stop);
  }
  void CLOSE() { port_.close(); }
  // The bytes as they are; false for an empty text or a closed port.
  bool WRITESTRING(const std::string& bytes) { return port_.writeString(bytes); }
  void DESTROY() { port_.destroy(); }

  serial::VelSerial& port() { return port_; }

 private:
  serial::VelSerial port_;
};

}  // namespace station
