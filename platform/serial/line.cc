/*
 * Translates between LineSettings and termios and wraps the calls on an open serial descriptor.
 * applyLine reads the device's record, lets encodeLine change it and writes it back; readLine goes
 * the other way through decodeLine. Both directions look speeds up in kSpeeds. modemLines and
 * pendingBytes return the value itself, so their 0 can mean either nothing there or a failed call.
 */
#include "platform/serial/line.h"

#include <sys/ioctl.h>

#include <cerrno>

namespace serial {
namespace {

struct Speed {
  std::uint32_t baud;
  speed_t constant;
};

constexpr Speed kSpeeds[] = {
    {110, B110},     {300, B300},     {600, B600},       {1200, B1200},
    {2400, B2400},   {4800, B4800},   {9600, B9600},     {19200, B19200},
    {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

// Takes errno at once, so no other call may come between the system call and this one.
int result(int rc) {
  return rc == 0 ? 0 : errno;
}

}  // namespace

bool hasSpeed(std::uint32_t baud) {
  for (const Speed& s : kSpeeds) {
    if (s.baud == baud) return true;
  }
  return false;
}

// An unknown speed or size is refused before t is touched. cfmakeraw must come ahead of the size
// and parity bits, since it sets 8 bits without parity itself.
bool encodeLine(const LineSettings& settings, termios& t) {
  const Speed* speed = nullptr;
  for (const Speed& s : kSpeeds) {
    if (s.baud == settings.baud) speed = &s;
  }
  if (!speed || (settings.byteSize != 7 && settings.byteSize != 8)) return false;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  // cfmakeraw leaves several of these bits alone; a PARODD or CSTOPB from an earlier setting would
  // otherwise survive into the new one.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= settings.byteSize == 7 ? CS7 : CS8;
  switch (settings.parity) {
    case Parity::kNone:
      break;
    case Parity::kOdd:
      t.c_cflag |= PARENB | PARODD;
      break;
    case Parity::kEven:
      t.c_cflag |= PARENB;
      break;
    // With CMSPAR the parity bit is constant, and PARODD then selects mark (1) over space (0).
    case Parity::kMark:
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case Parity::kSpace:
      t.c_cflag |= PARENB | CMSPAR;
      break;
  }
  if (settings.stopBits >= 2) t.c_cflag |= CSTOPB;
  // Software flow control would take the XON and XOFF bytes out of binary data.
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 1;  // with O_NONBLOCK an empty queue reads EAGAIN, so 0 means hung up
  t.c_cc[VTIME] = 0;
  return cfsetispeed(&t, speed->constant) == 0 && cfsetospeed(&t, speed->constant) == 0;
}

LineSettings decodeLine(const termios& t) {
  LineSettings settings;
  // The output speed stands for both directions, as encodeLine sets them alike.
  speed_t constant = cfgetospeed(&t);
  settings.baud = 0;
  for (const Speed& s : kSpeeds) {
    if (s.constant == constant) settings.baud = s.baud;
  }
  // Sizes of 5 and 6 bits also read as 8, since LineSettings holds just 7 or 8.
  settings.byteSize = (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
  if (!(t.c_cflag & PARENB)) {
    settings.parity = Parity::kNone;
  } else if (t.c_cflag & CMSPAR) {
    settings.parity = (t.c_cflag & PARODD) ? Parity::kMark : Parity::kSpace;
  } else {
    settings.parity = (t.c_cflag & PARODD) ? Parity::kOdd : Parity::kEven;
  }
  settings.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
  return settings;
}

int applyLine(int fd, const LineSettings& settings) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return errno;
  if (!encodeLine(settings, t)) return EINVAL;
  // TCSANOW makes the change at once, without waiting for queued output to leave at the old speed.
  return result(tcsetattr(fd, TCSANOW, &t));
}

int readLine(int fd, LineSettings& settings) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return errno;
  settings = decodeLine(t);
  return 0;
}

int setModemLine(int fd, int line, bool raised) {
  // These requests touch just the bits in line, so changing DTR leaves RTS as it was.
  return result(ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &line));
}

int modemLines(int fd) {
  int bits = 0;
  return ioctl(fd, TIOCMGET, &bits) == 0 ? bits : 0;
}

int setBreak(int fd, bool on) {
  return result(ioctl(fd, on ? TIOCSBRK : TIOCCBRK));
}

int pendingBytes(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

int purge(int fd) {
  return result(tcflush(fd, TCIOFLUSH));
}

int purgeInput(int fd) {
  return result(tcflush(fd, TCIFLUSH));
}

}  // namespace serial
