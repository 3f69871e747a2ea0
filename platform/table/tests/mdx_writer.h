// dBase IV production indexes written byte by byte after the published layout, for tests of the
// read-only MDX reader and of the tables that use it.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace table::testing {

struct TagDef {
  const char* name;
  const char* key;
  char type;
  int keyLength;
  bool unique = false;
  bool descending = false;
};

inline void put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
inline void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// An MDX with 1024-byte blocks: the file header in pages 0-3, then per tag a header block and an
// empty root leaf block.
inline std::string mdxBytes(const std::vector<TagDef>& tags) {
  const std::size_t pages = 4 + 4 * tags.size();
  std::string b(pages * 512, '\0');
  b[0] = 2;  // version
  b[1] = 124, b[2] = 5, b[3] = 17;
  b.replace(4, 3, "MGR");
  put16(b, 20, 2);     // pages per block
  put16(b, 22, 1024);  // block size
  b[24] = 1;           // production index
  b[25] = 48;
  b[26] = 32;
  put16(b, 28, static_cast<unsigned>(tags.size()));
  put32(b, 32, static_cast<std::uint32_t>(pages));
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const TagDef& t = tags[i];
    std::uint32_t headerPage = static_cast<std::uint32_t>(4 + 4 * i), rootPage = headerPage + 2;
    std::size_t e = 544 + 32 * i;
    put32(b, e, headerPage);
    b.replace(e + 4, std::strlen(t.name), t.name);
    b[e + 15] = t.descending ? 0x08 : 0x00;
    b[e + 19] = 0x02;
    b[e + 20] = t.type;
    std::size_t h = headerPage * 512;
    put32(b, h, rootPage);
    put32(b, h + 4, 4);
    b[h + 9] = t.type;
    put16(b, h + 12, static_cast<unsigned>(t.keyLength));
    int item = (t.keyLength + 4 + 3) / 4 * 4;
    put16(b, h + 14, static_cast<unsigned>((1024 - 8) / item));
    put16(b, h + 18, static_cast<unsigned>(item));
    b[h + 23] = t.unique ? 0x40 : 0x00;
    b.replace(h + 24, std::strlen(t.key), t.key);
  }
  return b;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace table::testing
