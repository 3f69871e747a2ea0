// Reads and writes on a non-blocking device descriptor, bounded by the port's time-out record
// (the Windows COMMTIMEOUTS fields, in milliseconds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace serial {

constexpr std::uint32_t kMaxTimeout = 0xFFFFFFFF;

struct Timeouts {
  std::uint32_t readInterval = 0;    // longest gap between two bytes; 0 and kMaxTimeout: none
  std::uint32_t readMultiplier = 0;  // per requested byte, added to readConstant
  std::uint32_t readConstant = 0;    // a total of 0: no time limit for the whole read
  std::uint32_t writeMultiplier = 0;
  std::uint32_t writeConstant = 0;
  bool operator==(const Timeouts&) const = default;
};

struct IoResult {
  std::string bytes;      // what was read
  std::size_t count = 0;  // what was written
  int error = 0;  // errno of a failure; a time-out is no failure, it only shortens the result
};

// Up to n bytes. Returns at once with what waits when readInterval is kMaxTimeout and both read
// totals are 0; otherwise waits until n bytes have arrived, the total time has passed or the
// gap between two bytes exceeded readInterval. A hang-up of the device ends the read with EIO.
IoResult readFor(int fd, std::size_t n, const Timeouts& t);
// All of data unless writeMultiplier * size + writeConstant milliseconds (when not 0) pass first.
IoResult writeFor(int fd, std::string_view data, const Timeouts& t);

}  // namespace serial
