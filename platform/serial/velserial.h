// VELSERIAL: the port class of the packet terminal and the serial rotor links. All calls come
// from the GUI thread; while open with a window to notify, a watcher posts WM_COMMNOTIFY to it
// when data arrive (the terminal looks at the message number alone).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/window_handle.h"
#include "platform/serial/port_io.h"
#include "platform/serial/watcher.h"

namespace serial {

class VelSerial {
 public:
  // The stop value is the stored setting: 0 and 1 mean one stop bit, 2 two.
  explicit VelSerial(std::string portName = "COM1", std::uint32_t baud = 9600, int parity = 0,
                     int bits = 8, int stop = 0, gui::Handle notify = gui::kNoHandle);
  ~VelSerial();
  VelSerial(const VelSerial&) = delete;
  VelSerial& operator=(const VelSerial&) = delete;

  // The library's handle of the port object: not 0 from construction until destroy.
  std::uint64_t commHandle() const { return handle_; }
  // The operating system's handle of the open device; -1 while closed.
  int deviceHandle() const { return fd_; }
  // Closes and gives the handle up; later calls find no port. A second call does nothing.
  void destroy();

  bool open();  // the result is isOpen()
  // The errno that made the last open fail, 0 after one that worked.
  int openError() const { return openError_; }
  void close();
  bool isOpen() const { return handle_ != 0 && fd_ >= 0; }

  // Line settings, applied at once when open. False when the device refuses them.
  bool setState(std::uint32_t baud, int parity, int bits, int stop);
  const std::string& portName() const { return portName_; }
  void setPortName(std::string name) { portName_ = std::move(name); }
  // The number after "COM" ("COM12" gives 12, anything else 0); setting 3 names "COM3".
  int commPort() const;
  void setCommPort(int number) { portName_ = "COM" + std::to_string(number); }
  std::uint32_t baud() const { return baud_; }
  int parity() const { return parity_; }
  int bits() const { return bits_; }
  int stop() const { return stop_; }

  // Exactly the bytes, no terminator; false for an empty text or a closed port.
  bool writeString(std::string_view bytes);
  // The waiting bytes, NULs included, at most kReadSlice of them (the rest waits for the next
  // call, and the watcher tells of it again); "" without a read when nothing waits.
  static constexpr std::size_t kReadSlice = 16384;
  std::string readString();
  // Up to n waiting bytes; readFixed waits (within the time-outs) for all n.
  std::string readBuffer(std::size_t n);
  std::string readFixedBuffer(std::size_t n);
  int inBufferCount() const;

  void setDtr(bool raised);
  void setRts(bool raised);
  void setLineBreak(bool on);
  bool dtr() const { return dtr_; }
  bool rts() const { return rts_; }
  bool lineBreak() const { return break_; }
  bool cts() const;
  bool dsr() const;
  bool cd() const;
  bool ring() const;

  std::uint32_t eventMask = EV_RXCHAR;
  // The code of the first character; "" gives 0.
  void setEventChar(std::string_view text) {
    eventChar_ = text.empty() ? 0 : static_cast<unsigned char>(text.front());
  }
  int eventChar() const { return eventChar_; }
  // Queue sizes are the kernel's; what was asked for is read back.
  std::uint32_t rxBufferSize = 4096;
  std::uint32_t txBufferSize = 4096;
  // Each field is written on its own; the others keep their values.
  Timeouts timeouts;
  gui::Handle windowToNotify = gui::kNoHandle;
  // Sets windowToNotify; an open port tells the new window from now on.
  void notify(gui::Handle window);

 private:
  int modemBit(int bit) const;

  std::string portName_;
  std::uint32_t baud_;
  int parity_;
  int bits_;
  int stop_;
  std::uint64_t handle_;  // 0 once destroyed
  int fd_ = -1;           // the open device
  int openError_ = 0;
  bool dtr_ = false;
  bool rts_ = false;
  bool break_ = false;
  int eventChar_ = 0;
  Watcher watcher_;
};

}  // namespace serial
