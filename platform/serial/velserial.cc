/*
 * Runs one serial port: the settings are kept in the object and reach the device in open() or, on
 * an open port, in setState(). Reads that go to the device rearm the watcher afterwards, so that
 * bytes left over are told again. The watcher's thread uses the same descriptor, so it is stopped
 * before the descriptor is closed.
 */
#include "platform/serial/velserial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>

#include "platform/serial/line.h"
#include "platform/serial/port_name.h"

namespace serial {
namespace {

std::atomic<std::uint64_t> nextHandle{1};

// Only a stored 2 gives two stop bits: (9600, 0, 8, 1) becomes 9600 baud, 8 bits, parity 0, one
// stop bit.
LineSettings settingsOf(std::uint32_t baud, int parity, int bits, int stop) {
  return {baud, bits, static_cast<Parity>(parity), stop == 2 ? 2 : 1};
}

}  // namespace

VelSerial::VelSerial(std::string portName, std::uint32_t baud, int parity, int bits, int stop,
                     gui::Handle notify)
    : windowToNotify(notify),
      portName_(std::move(portName)),
      baud_(baud),
      parity_(parity),
      bits_(bits),
      stop_(stop),
      handle_(nextHandle++) {}

VelSerial::~VelSerial() {
  destroy();
}

void VelSerial::destroy() {
  close();
  handle_ = 0;
}

bool VelSerial::open() {
  if (handle_ == 0) return false;
  if (fd_ >= 0) return true;
  int fd = openExclusive(portName_);
  if (fd < 0) {
    openError_ = errno;
    return false;
  }
  // fd_ is set only once the line is accepted, so a refusal leaves the port closed; e holds the
  // cause before the clean-up call.
  if (int e = applyLine(fd, settingsOf(baud_, parity_, bits_, stop_)); e != 0) {
    closeExclusive(fd);
    openError_ = e;
    return false;
  }
  openError_ = 0;
  fd_ = fd;
  if (windowToNotify != gui::kNoHandle) watcher_.start(fd_, windowToNotify, eventMask);
  return true;
}

void VelSerial::close() {
  if (fd_ < 0) return;
  // stop() joins the thread first; otherwise it could poll a number the system has already given
  // to another file.
  watcher_.stop();
  closeExclusive(fd_);
  fd_ = -1;
}

void VelSerial::notify(gui::Handle window) {
  windowToNotify = window;
  if (!isOpen()) return;
  // start() refuses while a thread exists, so the old one must end first. The new one counts from
  // 0 and so tells the new window of bytes already waiting.
  watcher_.stop();
  if (window != gui::kNoHandle) watcher_.start(fd_, window, eventMask);
}

bool VelSerial::setState(std::uint32_t baud, int parity, int bits, int stop) {
  if (isOpen() && applyLine(fd_, settingsOf(baud, parity, bits, stop)) != 0) return false;
  baud_ = baud;
  parity_ = parity;
  bits_ = bits;
  stop_ = stop;
  return true;
}

int VelSerial::commPort() const {
  // substr(3) would throw on a name shorter than three characters. "COM12" runs 1, then 1 * 10 + 2
  // = 12.
  if (portName_.size() < 4) return 0;
  int n = 0;
  for (char c : std::string_view(portName_).substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool VelSerial::writeString(std::string_view bytes) {
  if (bytes.empty() || !isOpen()) return false;
  IoResult r = writeFor(fd_, bytes, timeouts);
  return r.error == 0 && r.count == bytes.size();
}

std::string VelSerial::readString() {
  int n = inBufferCount();
  // With 20000 bytes waiting, one call takes 16384 and leaves 3616.
  return n > 0 ? readBuffer(std::min(static_cast<std::size_t>(n), kReadSlice)) : std::string();
}

std::string VelSerial::readBuffer(std::size_t n) {
  if (!isOpen()) return {};
  // These values make the read return at once with what is waiting, whatever the port's own
  // time-outs say.
  Timeouts now{kMaxTimeout, 0, 0, 0, 0};
  std::string bytes = readFor(fd_, n, now).bytes;
  watcher_.rearm();
  return bytes;
}

std::string VelSerial::readFixedBuffer(std::size_t n) {
  if (!isOpen()) return {};
  std::string bytes = readFor(fd_, n, timeouts).bytes;
  watcher_.rearm();
  return bytes;
}

int VelSerial::inBufferCount() const {
  return isOpen() ? pendingBytes(fd_) : 0;
}

void VelSerial::setDtr(bool raised) {
  dtr_ = raised;
  if (isOpen()) setModemLine(fd_, TIOCM_DTR, raised);
}

void VelSerial::setRts(bool raised) {
  rts_ = raised;
  if (isOpen()) setModemLine(fd_, TIOCM_RTS, raised);
}

void VelSerial::setLineBreak(bool on) {
  break_ = on;
  if (isOpen()) setBreak(fd_, on);
}

// Gives the masked bit, not 1, so callers compare with 0; a closed port shows the input as off.
int VelSerial::modemBit(int bit) const {
  return isOpen() ? (modemLines(fd_) & bit) : 0;
}
bool VelSerial::cts() const {
  return modemBit(TIOCM_CTS) != 0;
}
bool VelSerial::dsr() const {
  return modemBit(TIOCM_DSR) != 0;
}
bool VelSerial::cd() const {
  return modemBit(TIOCM_CAR) != 0;
}
bool VelSerial::ring() const {
  return modemBit(TIOCM_RNG) != 0;
}

}  // namespace serial
