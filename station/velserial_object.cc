/*
 * Makes one serial port usable by name, wrapping it in an object whose methods and properties are
 * entered in the class registry. Line settings pass through the port's setState, which takes all
 * four at once, so a setter for one of them reads the other three back from the port. Time-outs,
 * event mask and buffer sizes are instead written straight into the port's fields.
 * registerVelSerialClass has to run before an object can be made or reached by these names.
 */
#include "station/velserial_object.h"

#include <algorithm>
#include <string_view>

#include "platform/serial/port_name.h"
#include "platform/xbase/class_registry.h"

namespace station {

// Empty or zero arguments fall back to defaults: "" with baud 0 and bits 0 gives COM1 at 9600 with
// 8 bits. Parity and stop have no such fallback, and a zero there is passed on as a value. Without
// a window the port gets kNoHandle.
VELSERIAL::VELSERIAL(std::string portName, std::uint32_t baud, int parity, int bits, int stop,
                     gui::Window* notify)
    : port_(portName.empty() ? "COM1" : std::move(portName), baud ? baud : 9600, parity,
            bits ? bits : 8, stop, notify ? notify->handle() : gui::kNoHandle),
      notify_(notify) {}

xbase::Symbol VELSERIAL::className() const {
  static const xbase::Symbol name("VELSERIAL");
  return name;
}

// The text is made on each call from the port's error code and its present name. An error code of
// 0 gives an empty string, so a caller can test for that.
std::string VELSERIAL::OPENFAILURE() const {
  const int error = port_.openError();
  return error ? serial::openFailureText(error, port_.portName()) : std::string();
}

// The length is capped at what the string holds: of 5 bytes, a length of 3 sends 3 and a length of
// 10 sends 5. The view carries its size, so zero bytes inside the data do not shorten it, and
// nothing is copied here.
bool VELSERIAL::WRITEBUFFER(const std::string& bytes, std::uint32_t length) {
  return port_.writeString(
      std::string_view(bytes).substr(0, std::min<std::size_t>(length, bytes.size())));
}

// Unlike in the constructor, a 0 is not replaced by a default here; the same holds for SETBITS.
void VELSERIAL::SETBAUD(std::uint32_t baud) {
  port_.setState(baud, port_.parity(), port_.bits(), port_.stop());
}
// Mind the argument order of setState: baud, parity, bits, stop. The last three are handed over as
// plain numbers, so a swapped pair could compile unnoticed.
void VELSERIAL::SETBITS(int bits) {
  port_.setState(port_.baud(), port_.parity(), bits, port_.stop());
}
void VELSERIAL::SETPARITY(int parity) {
  port_.setState(port_.baud(), parity, port_.bits(), port_.stop());
}
void VELSERIAL::SETSTOP(int stop) {
  port_.setState(port_.baud(), port_.parity(), port_.bits(), stop);
}

// Window and handle are changed together, so that WINDOWTONOTIFY and the port refer to the same
// target. Null clears both. The handle is read once, at this call.
void VELSERIAL::SETWINDOWTONOTIFY(gui::Window* window) {
  notify_ = window;
  port_.notify(window ? window->handle() : gui::kNoHandle);
}

namespace {

// A read and write of one time-out field by name.
template <std::uint32_t serial::Timeouts::*Field>
void timeout(xbase::ClassDef<VELSERIAL>& def, std::string_view name) {
  // The field is a template argument, so the two lambdas need no capture and each instantiation is
  // bound to its own time-out. The assignment stores the number and does not call setState.
  def.access(name, [](VELSERIAL& s) { return s.port().timeouts.*Field; });
  def.assign(name, [](VELSERIAL& s, std::uint32_t v) { s.port().timeouts.*Field = v; });
}

}  // namespace

// A name with an access but no assign, such as ISOPEN or CTS, gets no setter here. A property that
// can be written needs both entries under the same name.
void registerVelSerialClass() {
  using S = VELSERIAL;
  using serial::Timeouts;
  // Kept in a variable because the time-out helper goes on adding to the same definition after the
  // chain.
  auto def = xbase::defineClass<S>("VELSERIAL");
  // The parameters follow the constructor's order, and its defaults apply to objects made by name
  // as well.
  def.factory([](std::string port, std::uint32_t baud, int parity, int bits, int stop,
                 gui::Window* notify) {
       // The caller receives shared ownership: the object lives as long as someone holds the
       // pointer.
       return std::make_shared<S>(std::move(port), baud, parity, bits, stop, notify);
     })
      .method("OPEN", &S::OPEN)
      .method("CLOSE", &S::CLOSE)
      .access("ISOPEN", &S::ISOPEN)
      .access("OPENFAILURE", &S::OPENFAILURE)
      .method("DESTROY", &S::DESTROY)
      .method("SETSTATE", &S::SETSTATE)
      .method("WRITESTRING", &S::WRITESTRING)
      .method("WRITEBUFFER", &S::WRITEBUFFER)
      .method("READSTRING", &S::READSTRING)
      .method("READBUFFER", &S::READBUFFER)
      .method("READFIXEDBUFFER", &S::READFIXEDBUFFER)
      .access("INBUFFERCOUNT", &S::INBUFFERCOUNT)
      .access("PORTNAME", &S::PORTNAME)
      .assign("PORTNAME", &S::SETPORTNAME)
      .access("COMMPORT", &S::COMMPORT)
      .assign("COMMPORT", &S::SETCOMMPORT)
      .access("COMMHANDLE", &S::COMMHANDLE)
      .access("BAUD", [](S& s) { return s.port().baud(); })
      .assign("BAUD", &S::SETBAUD)
      .access("BITS", [](S& s) { return s.port().bits(); })
      .assign("BITS", &S::SETBITS)
      .access("PARITY", [](S& s) { return s.port().parity(); })
      .assign("PARITY", &S::SETPARITY)
      .access("STOP", [](S& s) { return s.port().stop(); })
      .assign("STOP", &S::SETSTOP)
      .access("DTR", [](S& s) { return s.port().dtr(); })
      .assign("DTR", [](S& s, bool on) { s.port().setDtr(on); })
      .access("RTS", [](S& s) { return s.port().rts(); })
      .assign("RTS", [](S& s, bool on) { s.port().setRts(on); })
      .access("LINEBREAK", [](S& s) { return s.port().lineBreak(); })
      .assign("LINEBREAK", [](S& s, bool on) { s.port().setLineBreak(on); })
      .access("CTS", [](S& s) { return s.port().cts(); })
      .access("DSR", [](S& s) { return s.port().dsr(); })
      .access("CD", [](S& s) { return s.port().cd(); })
      .access("RING", [](S& s) { return s.port().ring(); })
      .access("EVENTMASK", [](S& s) { return s.port().eventMask; })
      .assign("EVENTMASK", [](S& s, std::uint32_t mask) { s.port().eventMask = mask; })
      .access("EVENTCHAR", &S::EVENTCHAR)
      .assign("EVENTCHAR", &S::SETEVENTCHAR)
      .access("RXBUFFERSIZE", [](S& s) { return s.port().rxBufferSize; })
      .assign("RXBUFFERSIZE", [](S& s, std::uint32_t n) { s.port().rxBufferSize = n; })
      .access("TXBUFFERSIZE", [](S& s) { return s.port().txBufferSize; })
      .assign("TXBUFFERSIZE", [](S& s, std::uint32_t n) { s.port().txBufferSize = n; })
      .access("WINDOWTONOTIFY", &S::WINDOWTONOTIFY)
      .assign("WINDOWTONOTIFY", &S::SETWINDOWTONOTIFY);
  // Each call adds a read and a write entry, so these five lines make ten. Field and name have to
  // be paired by hand, as the compiler cannot notice a mismatch.
  timeout<&Timeouts::readInterval>(def, "READINTERVALTIMEOUT");
  timeout<&Timeouts::readMultiplier>(def, "READTIMEOUTMULTIPLIER");
  timeout<&Timeouts::readConstant>(def, "READTIMEOUTCONSTANT");
  timeout<&Timeouts::writeMultiplier>(def, "WRITETIMEOUTMULTIPLIER");
  timeout<&Timeouts::writeConstant>(def, "WRITETIMEOUTCONSTANT");
}

}  // namespace station
