// The line of an open serial device: speed and character format on termios, the modem lines and
// the receive queue. Every call returns 0 on success or the errno of the failure.
#pragma once

#include <termios.h>

#include <cstdint>

namespace serial {

enum class Parity { kNone = 0, kOdd = 1, kEven = 2, kMark = 3, kSpace = 4 };

struct LineSettings {
  std::uint32_t baud = 9600;
  int byteSize = 8;  // 7 or 8
  Parity parity = Parity::kNone;
  int stopBits = 1;  // 1 or 2; one and a half is sent as two
  bool operator==(const LineSettings&) const = default;
};

// Whether termios has a constant for the speed (the Windows-only 14400, 56000, 128000 and 256000
// have none, so a line cannot be set to them).
bool hasSpeed(std::uint32_t baud);

// The termios fields for the settings on top of `t`, in raw mode (no echo, no line editing, no
// translation; VMIN 1 so a non-blocking read tells an empty queue from a hang-up); false for a
// speed or size termios cannot express.
bool encodeLine(const LineSettings& settings, termios& t);
// The settings a termios record holds; speeds without a listed rate read as 0.
LineSettings decodeLine(const termios& t);

// Puts the device in raw mode (no echo, no line editing, no translation, reads not blocking on
// VMIN) with the settings.
int applyLine(int fd, const LineSettings& settings);
// The settings in force; speeds and formats outside LineSettings read as the nearest it holds.
int readLine(int fd, LineSettings& settings);

// Raises or lowers DTR or RTS (TIOCM_DTR, TIOCM_RTS).
int setModemLine(int fd, int line, bool raised);
// The modem status bits (TIOCM_*); 0 on devices without modem lines.
int modemLines(int fd);
// Sends a break while `on` holds.
int setBreak(int fd, bool on);

// Bytes waiting in the receive queue; 0 when the question fails.
int pendingBytes(int fd);
// Drops what waits in both directions.
int purge(int fd);
// Discards what was received and not read; output still on its way is left to go.
int purgeInput(int fd);

}  // namespace serial
