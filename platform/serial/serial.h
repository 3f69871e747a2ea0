// SERIAL: the port class the CAT link uses. All calls come from the GUI thread; only the watcher
// (ENABLEEVENTS) runs on a thread of its own and reaches the GUI thread by posting.
//
// Every failure the class records sets errorCode() to the errno (as decimal text) and
// errorDescription() to a fixed text; both keep their values until the next recorded failure,
// a success never clears them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/window_handle.h"
#include "platform/serial/line.h"
#include "platform/serial/port_io.h"
#include "platform/serial/watcher.h"

namespace serial {

class Serial {
 public:
  static constexpr std::uint32_t kDefaultQueueSize = 4096;

  // `notify` receives the watcher's messages; kNoHandle: nobody is told.
  explicit Serial(gui::Handle notify = gui::kNoHandle) : notify_(notify) {}
  // Stops a running watcher. The owner is expected to CLOSE first; a descriptor still held is
  // closed here as a last resort so the device is never leaked.
  ~Serial();
  Serial(const Serial&) = delete;
  Serial& operator=(const Serial&) = delete;

  // Property writes return the value held afterwards: a refused value leaves the old one. Line
  // values take effect at the next setProtocol, time-outs at the next setTimeout, queue sizes at
  // the next open.
  std::uint32_t setBaud(std::uint32_t baud);  // 110 ... 256000, the Windows list
  int setByteSize(int bits);                  // 7 or 8
  int setParity(int parity);                  // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int setStopBits(int code);                  // 0 one, 1 one and a half, 2 two
  std::uint32_t baud() const { return baud_; }
  int byteSize() const { return byteSize_; }
  int parity() const { return parity_; }
  int stopBits() const { return stopCode_; }
  Timeouts& timeouts() { return timeouts_; }
  std::uint32_t transmitBufferSize = kDefaultQueueSize;
  std::uint32_t receiveBufferSize = kDefaultQueueSize;

  const std::string& errorCode() const { return errorCode_; }
  const std::string& errorDescription() const { return errorDesc_; }
  int errorNumber() const { return errorNumber_; }
  // Bytes waiting; 0 when closed.
  int receiverPending() const;
  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }

  // Opens `name` (see devicePath) exclusively and sets it up: queues, flush, time-outs (interval
  // none, 500 ms per byte + 1000 ms read, 1000 ms write), then 9600 baud 8N1. The first failing
  // step ends it; once the device was opened it stays held until close.
  bool open(std::string_view name);
  // Stops the watcher, flushes and closes. False, nothing recorded, when not open.
  bool close();
  bool setProtocol();
  bool getProtocol();
  bool flush();
  // Discards pending input only, so a command just written still reaches the line.
  bool flushInput();
  bool setTimeout();
  bool getTimeout();
  bool enableEvents(std::uint32_t mask);
  bool disableEvents() { return watcher_.stop(); }
  // The count written; 0 on failure. An empty string writes nothing and records nothing.
  std::size_t write(std::string_view bytes);
  // Up to n bytes within the read time-outs; "" for n 0 without touching the port.
  std::string read(std::size_t n = 1);
  void setDtr(bool raised);
  void setRts(bool raised);

 private:
  bool fail(int error, const char* text);
  bool purgeWith(int (*how)(int));

  gui::Handle notify_;
  int fd_ = -1;  // the open device, -1 when none
  std::uint32_t baud_ = 9600;
  int byteSize_ = 8;
  int parity_ = 0;
  int stopCode_ = 0;
  Timeouts timeouts_;  // as last set or read
  int errorNumber_ = 0;
  std::string errorCode_ = "0";
  std::string errorDesc_;
  Watcher watcher_;
};

}  // namespace serial
