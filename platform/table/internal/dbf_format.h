// The DBF table format in one place: header and field-descriptor layout, version and
// language-driver bytes, and the little-endian encodings every other file of the engine uses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace table::dbf {

// Header: 32 bytes, then one 32-byte descriptor per field, then kFieldTerminator. Visual FoxPro
// tables add a 263-byte back link after the terminator (counted in the header length).
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kFieldDescriptorSize = 32;
inline constexpr std::size_t kVfpBacklinkSize = 263;
inline constexpr std::uint8_t kFieldTerminator = 0x0D;
inline constexpr std::uint8_t kEofMark = 0x1A;

// Header offsets.
inline constexpr std::size_t kVersionOffset = 0;
inline constexpr std::size_t kUpdateYearOffset = 1;     // years since 1900, then month, day
inline constexpr std::size_t kRecordCountOffset = 4;    // uint32
inline constexpr std::size_t kHeaderLengthOffset = 8;   // uint16
inline constexpr std::size_t kRecordLengthOffset = 10;  // uint16
inline constexpr std::size_t kTableFlagsOffset = 28;
inline constexpr std::uint8_t kStructuralIndexFlag = 0x01;  // in the table flags: has a CDX
inline constexpr std::size_t kLanguageOffset = 29;

// Field-descriptor offsets.
inline constexpr std::size_t kFieldNameSize = 11;  // up to 10 characters, NUL-padded
inline constexpr std::size_t kFieldTypeOffset = 11;
inline constexpr std::size_t kFieldDisplacementOffset = 12;  // uint32, FoxPro writes it
inline constexpr std::size_t kFieldLengthOffset = 16;
inline constexpr std::size_t kFieldDecimalsOffset = 17;  // for C: high byte of the length
inline constexpr std::size_t kFieldFlagsOffset = 18;

inline constexpr std::size_t kMaxFields = 255;
inline constexpr std::size_t kMaxFieldNameLength = 10;
inline constexpr std::size_t kMaxRecordLength = 65535;
inline constexpr std::size_t kMaxNumericWidth = 20;
// Decimals of binary numbers (I, B, Y): beyond 18 a scaled 64-bit integer holds no digit.
inline constexpr int kMaxBinaryDecimals = 18;
inline constexpr int kCurrencyDecimals = 4;  // Y fields: an integer of ten-thousandths

// Version bytes read; we write kDbase3 (no memo) and kFoxProMemo (FPT memo).
inline constexpr std::uint8_t kDbase3 = 0x03;
inline constexpr std::uint8_t kDbase3Memo = 0x83;  // DBT memo
inline constexpr std::uint8_t kDbase4Memo = 0x8B;  // DBT memo, dBase IV blocks
inline constexpr std::uint8_t kFoxProMemo = 0xF5;  // FPT memo
inline constexpr std::uint8_t kVisualFoxPro = 0x30;
inline constexpr std::uint8_t kVisualFoxProAutoInc = 0x31;

// Language-driver byte.
inline constexpr std::uint8_t kLanguageUnmarked = 0x00;
inline constexpr std::uint8_t kLanguage437 = 0x01;
inline constexpr std::uint8_t kLanguage850 = 0x02;
inline constexpr std::uint8_t kLanguage1252 = 0x03;  // what we write
inline constexpr std::uint8_t kLanguage1252Alt = 0x57;

// Deletion byte of a record.
inline constexpr char kLive = ' ';
inline constexpr char kDeleted = '*';

// Reserved lock offsets, far beyond any real data so foreign readers are never blocked.
inline constexpr std::int64_t kLockBase = std::int64_t{1} << 62;
inline constexpr std::int64_t kOpenMarkerOffset = kLockBase;        // shared or exclusive open
inline constexpr std::int64_t kWriterMarkerOffset = kLockBase + 1;  // held by writable opens
inline constexpr std::int64_t kAppendLockOffset = kLockBase + 2;    // serialises appends
inline constexpr std::int64_t kRecordLockBase = kLockBase + (std::int64_t{1} << 32);
inline constexpr std::int64_t kRecordLockSpan = std::int64_t{1} << 32;  // FLOCK covers it all

inline std::uint16_t get16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace table::dbf
