// The CDX reader over arbitrary bytes: single pages through the page decoder, and whole files
// through open, walks both ways, seeks and key counts, then key inserts and removes and the page
// check. Nothing may crash, read out of bounds or loop without end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "internal/cdx_cursor.h"
#include "internal/cdx_update.h"

using namespace table::cdx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t keyLength = 1 + data[0] % kMaxKeyLength;
  if (size >= 1 + kPageSize) {
    LeafNode leaf;
    decodeLeaf(data + 1, keyLength, ' ', &leaf);
    InteriorNode node;
    if (decodeInterior(data + 1, keyLength, &node) == Status::kOk)
      for (std::size_t i = 0; i < node.count; ++i) (void)node.child(i);
  }
  Status st;
  auto file = CdxFile::fromBytes(std::string(reinterpret_cast<const char*>(data), size), &st);
  if (!file) return 0;
  for (const TagInfo& tag : file->tags()) {
    for (KeyType type : {KeyType::kCharacter, KeyType::kNumeric}) {
      CdxCursor c(file.get(), tag, type);
      int steps = 0;
      for (bool ok = c.goTop(); ok && steps < 100000; ok = c.next()) ++steps;
      for (bool ok = c.goBottom(); ok && steps < 200000; ok = c.prev()) ++steps;
      if (steps >= 100000 && c.status() == Status::kOk) __builtin_trap();  // an endless walk
      CdxCursor s(file.get(), tag, type);
      s.seek("A", true);
      s.seek("M", false, true);
      s.keyCount(std::string_view("B"), std::string_view("T"));
    }
  }
  // Changes: a damaged tree fails them, a sound one takes them; the walk then still ends.
  for (const TagInfo& tag : file->tags()) {
    for (std::uint32_t i = 0; i < 40; ++i) {
      std::string key(tag.keyLength, static_cast<char>('A' + (i * 7) % 26));
      if (i % 3 == 2)
        file->removeKey(tag, KeyType::kCharacter, key, i - 2);
      else
        file->insertKey(tag, KeyType::kCharacter, key, i);
    }
    TagStats stats;
    checkTag(*file, tag, KeyType::kCharacter, &stats);
    CdxCursor c(file.get(), tag, KeyType::kCharacter);
    int steps = 0;
    for (bool ok = c.goTop(); ok && steps < 100000; ok = c.next()) ++steps;
    if (steps >= 100000 && c.status() == Status::kOk) __builtin_trap();
  }
  return 0;
}
