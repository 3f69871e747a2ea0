/*
 * Seeds a word generator from the key and XORs its output over a copy of the text.
 */
#include "platform/os/crypt.h"

#include <cstdint>

namespace os {
namespace {

// splitmix64: a small generator whose every output bit depends on every seed bit.
std::uint64_t nextWord(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t seedOf(std::string_view key) {
  std::uint64_t h = 0xCBF29CE484222325ULL;  // FNV-1a
  // The unsigned type keeps key bytes above 0x7F from being sign-extended into the upper bits of
  // h.
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001B3ULL;
  }
  return h ^ key.size();
}

}  // namespace

std::string CRYPT(std::string_view text, std::string_view key) {
  std::string out(text);
  std::uint64_t state = seedOf(key);
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // One word serves eight bytes, lowest first: byte 10 uses bits 16 to 23 of the second word.
    if (i % 8 == 0) word = nextWord(state);
    out[i] =
        static_cast<char>(static_cast<unsigned char>(out[i]) ^ ((word >> (8 * (i % 8))) & 0xFF));
  }
  return out;
}

}  // namespace os
