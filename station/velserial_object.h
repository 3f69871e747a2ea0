// VELSERIAL by name: the serial port object of the packet terminal and the serial rotor links,
// over the platform's port class. Failures come back as false, 0 or "", never raised. GUI
// thread only.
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
  // data; missing values are "COM1", 9600, 0, 8, 0 and none. The port stays closed.
  VELSERIAL(std::string portName, std::uint32_t baud, int parity, int bits, int stop,
            gui::Window* notify);
  xbase::Symbol className() const override;

  bool OPEN() { return port_.open(); }
  void CLOSE() { port_.close(); }
  bool ISOPEN() const { return port_.isOpen(); }
  // Why the last OPEN failed, in words for the operator; "" when it did not fail.
  std::string OPENFAILURE() const;
  // Releases the port; later calls find none, and destruction does not release it again.
  void DESTROY() { port_.destroy(); }
  // The device's answer to the line settings.
  bool SETSTATE(std::uint32_t baud, int parity, int bits, int stop) {
    return port_.setState(baud, parity, bits, stop);
  }

  // The bytes as they are; false for an empty text or a closed port.
  bool WRITESTRING(const std::string& bytes) { return port_.writeString(bytes); }
  // The first `length` bytes of `bytes` (all of them when it is shorter).
  bool WRITEBUFFER(const std::string& bytes, std::uint32_t length);
  // Every waiting byte, NULs included; "" without a read when nothing waits.
  std::string READSTRING() { return port_.readString(); }
  // Up to `length` bytes as a text: at once with what waits, or within the time-outs.
  std::string READBUFFER(std::uint32_t length) { return port_.readBuffer(length); }
  std::string READFIXEDBUFFER(std::uint32_t length) { return port_.readFixedBuffer(length); }
  int INBUFFERCOUNT() const { return port_.inBufferCount(); }

  std::string PORTNAME() const { return port_.portName(); }
  void SETPORTNAME(std::string name) { port_.setPortName(std::move(name)); }
  // The number after "COM", 0 when it is none; a write names "COM" + the number.
  int COMMPORT() const { return port_.commPort(); }
  void SETCOMMPORT(int number) { port_.setCommPort(number); }
  // The device's handle while open, else -1.
  int COMMHANDLE() const { return port_.deviceHandle(); }

  // Each line value written alone keeps the other three.
  void SETBAUD(std::uint32_t baud);
  void SETBITS(int bits);
  void SETPARITY(int parity);
  void SETSTOP(int stop);

  // The one-character text of the event character's code; a write takes the first character
  // of the text ("" gives code 0) and returns it.
  std::string EVENTCHAR() const { return std::string(1, static_cast<char>(port_.eventChar())); }
  void SETEVENTCHAR(const std::string& text) { port_.setEventChar(text); }

  gui::Window* WINDOWTONOTIFY() const { return notify_; }
  void SETWINDOWTONOTIFY(gui::Window* window);

  serial::VelSerial& port() { return port_; }

 private:
  serial::VelSerial port_;
  gui::Window* notify_;
};

// Registers VELSERIAL and its members by name.
void registerVelSerialClass();

}  // namespace station
