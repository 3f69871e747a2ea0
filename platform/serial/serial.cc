/*
 * Keeps the state of one serial port and carries it to the device through the line, port_io and
 * port_name functions. The setters for speed and format change members alone; setProtocol sends
 * them to the line, while read and write pass timeouts_ along on every call. The watcher works on
 * the same descriptor, so it is stopped before the descriptor closes and rearmed after reads and
 * purges. Recorded failures go through fail.
 */
#include "platform/serial/serial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/serial/port_name.h"

namespace serial {
namespace {

// 14400, 56000, 128000 and 256000 are accepted here, but termios has no constant for them, so
// setProtocol then fails with EINVAL. 230400 is refused here, yet getProtocol can take it over
// from the device.
constexpr std::uint32_t kBauds[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                    19200, 38400, 56000, 57600, 115200, 128000, 256000};

}  // namespace

// Unlike close, this does not purge the queues and records no failure.
Serial::~Serial() {
  watcher_.stop();
  if (fd_ >= 0) closeExclusive(fd_);
}

std::uint32_t Serial::setBaud(std::uint32_t baud) {
  if (std::find(std::begin(kBauds), std::end(kBauds), baud) != std::end(kBauds)) baud_ = baud;
  return baud_;
}

int Serial::setByteSize(int bits) {
  if (bits == 7 || bits == 8) byteSize_ = bits;
  return byteSize_;
}

int Serial::setParity(int parity) {
  if (parity >= 0 && parity <= 4) parity_ = parity;
  return parity_;
}

int Serial::setStopBits(int code) {
  if (code >= 0 && code <= 2) stopCode_ = code;
  return stopCode_;
}

// Returns false so that callers can record and return in one statement.
bool Serial::fail(int error, const char* text) {
  errorNumber_ = error;
  errorCode_ = std::to_string(error);
  errorDesc_ = text;
  return false;
}

int Serial::receiverPending() const {
  return fd_ >= 0 ? pendingBytes(fd_) : 0;
}

bool Serial::open(std::string_view name) {
  // A second open is refused and leaves the port already held untouched.
  if (fd_ >= 0) return fail(EBUSY, "CreateFile failed in Open.");
  int fd = openExclusive(name);
  if (fd < 0) return fail(errno, "CreateFile failed in Open.");
  fd_ = fd;
  // The kernel sizes its own queues; the requested sizes have nothing to set.
  if (!flush()) return false;
  // In field order: no gap limit, 500 ms per byte plus 1000 for reads, 1000 for writes. A read of
  // one byte thus waits up to 1500 ms.
  timeouts_ = {kMaxTimeout, 500, 1000, 0, 1000};
  // getProtocol overwrites the members with the device's settings, so the defaults have to be
  // assigned after it. Its use here is to fail on a device that has no line settings.
  if (!setTimeout() || !getProtocol()) return false;
  baud_ = 9600;
  parity_ = 0;
  byteSize_ = 8;
  stopCode_ = 0;
  return setProtocol();
}

bool Serial::close() {
  if (fd_ < 0) return false;
  // The watcher must end first: once closed, the descriptor number can be given to another file.
  // The purge then drops unsent output instead of letting it drain.
  watcher_.stop();
  purge(fd_);
  int rc = closeExclusive(fd_);
  // Cleared even when close reports an error, because Linux has released the descriptor by then
  // and a second close could hit another file.
  fd_ = -1;
  if (rc != 0) return fail(errno, "CloseHandle failed.");
  return true;
}

bool Serial::setProtocol() {
  if (fd_ < 0) return false;
  // Codes 1 and 2 both send two stop bits, so after setProtocol and getProtocol a 1 reads back as
  // 2.
  LineSettings s{baud_, byteSize_, static_cast<Parity>(parity_), stopCode_ == 0 ? 1 : 2};
  if (int e = applyLine(fd_, s)) return fail(e, "SetCommState failed in SetProtocol.");
  return true;
}

bool Serial::getProtocol() {
  if (fd_ < 0) return false;
  LineSettings s;
  if (int e = readLine(fd_, s)) return fail(e, "GetCommState failed in GetProtocol.");
  // A speed missing from the table decodes as 0, and the last known rate is kept.
  if (s.baud) baud_ = s.baud;
  byteSize_ = s.byteSize;
  parity_ = static_cast<int>(s.parity);
  stopCode_ = s.stopBits == 2 ? 2 : 0;
  return true;
}

bool Serial::flush() {
  return purgeWith(purge);
}

bool Serial::flushInput() {
  return purgeWith(purgeInput);
}

bool Serial::purgeWith(int (*how)(int)) {
  if (fd_ < 0) return fail(EBADF, "PurgeComm failed.");
  int e = how(fd_);
  // Rearmed before the error check, so it happens after a failed purge too.
  watcher_.rearm();
  if (e) return fail(e, "PurgeComm failed.");
  return true;
}

bool Serial::setTimeout() {
  if (fd_ < 0) return fail(EBADF, "SetCommTimeouts failed in SetTimeOut.");
  return true;  // the record is applied by every read and write
}

bool Serial::getTimeout() {
  if (fd_ < 0) return fail(EBADF, "GetCommTimeouts failed in GetTimeOut.");
  return true;
}

bool Serial::enableEvents(std::uint32_t mask) {
  // A watcher already running gives false without recording an error.
  if (watcher_.running()) return false;
  if (fd_ < 0) return fail(EBADF, "CreateThread failed in EnableEvent.");
  if (!watcher_.start(fd_, notify_, mask))
    return fail(EAGAIN, "CreateThread failed in EnableEvent.");
  return true;
}

std::size_t Serial::write(std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (fd_ < 0) {
    fail(EBADF, "WriteFile failed in Serial:Write.");
    return 0;
  }
  IoResult r = writeFor(fd_, bytes, timeouts_);
  // Bytes sent before the error are still counted in the return value.
  if (r.error) {
    fail(r.error, "WriteFile failed in Serial:Write.");
    return r.count;
  }
  // writeFor reports a time-out just as a short count, so it is recorded here as ETIMEDOUT.
  if (r.count < bytes.size()) fail(ETIMEDOUT, "Error writing to device.");
  return r.count;
}

std::string Serial::read(std::size_t n) {
  if (n == 0) return {};
  if (fd_ < 0) {
    fail(EBADF, "ReadFile failed in Serial:ReadCommBlock(2).");
    return {};
  }
  IoResult r = readFor(fd_, n, timeouts_);
  watcher_.rearm();
  // Bytes that arrived before the failure are still returned, so a non-empty result does not rule
  // out an error.
  if (r.error) fail(r.error, "ReadFile failed in Serial:ReadCommBlock(1).");
  // A short read is normal for CAT polling; the bytes that came are the answer.
  return std::move(r.bytes);
}

void Serial::setDtr(bool raised) {
  // Does nothing on a closed port, and a refusal by the device is not recorded.
  if (fd_ >= 0) setModemLine(fd_, TIOCM_DTR, raised);
}

void Serial::setRts(bool raised) {
  if (fd_ >= 0) setModemLine(fd_, TIOCM_RTS, raised);
}

}  // namespace serial
