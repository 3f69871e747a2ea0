/*
 * Reads and writes the table of maps and the memo file that holds their pictures. The two are tied
 * by MAP_PTR, four raw bytes with the picture's block number, low byte first, while numbers inside
 * the memo file have the high byte first. readMaps yields that number as MapRecord::picture, and
 * exportMapPicture takes it to copy the picture out. writeMaps lays the pictures out first, as the
 * records need their block numbers.
 */
#include "data/ref_maps.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "data/table_server.h"
#include "platform/os/regular_file.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

constexpr std::string_view kTable = "velmaps.dbf";
constexpr std::string_view kMemo = "velmaps.fpt";

// The memo file's layout: a 512-byte header (next free block at 0, block size at 6, both
// big-endian), then blocks; a memo starts a block with its type and length (big-endian).
namespace fpt {
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kBlockSizeOffset = 6;
constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::uint32_t kTypePicture = 0;
std::uint32_t getBE32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t getBE16(const unsigned char* p) {
  return std::uint32_t{p[0]} << 8 | p[1];
}
// The value 300 is written as the bytes 0, 0, 1, 44.
void putBE32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
// Rounds up and counts the 8-byte block header: 100 bytes in blocks of 64 give (8 + 100 + 63) / 64
// = 2. The block size must not be 0.
std::uint64_t blocksFor(std::uint64_t size, std::uint32_t blockSize) {
  return (kBlockHeaderSize + size + blockSize - 1) / blockSize;
}
// The first block wholly behind the header: block 8 for a size of 64, block 1 for a size of 1024.
std::uint64_t firstDataBlock(std::uint32_t blockSize) {
  return (kHeaderSize + blockSize - 1) / blockSize;
}
}  // namespace fpt

// A folder that is given must end with its separator, since file names are appended directly.
std::string folderOr(std::string_view folder) {
  return folder.empty() ? programFolder() : std::string(folder);
}

// The bytes 44, 1, 0, 0 give 300. Missing bytes of a shorter input count as 0.
std::uint32_t littleEndian(std::string_view bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
    v |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return v;
}

std::string littleEndianBytes(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// The memo file holds every map picture; far more than any set of maps needs is not read.
constexpr std::size_t kMaxMapsMemo = std::size_t{1} << 30;

// The memo file whole; a folder, FIFO or device in its place is refused with the reason.
bool readMapsMemo(const std::string& path, std::string& bytes, std::string* reason = nullptr) {
  std::optional<std::string> read = os::readRegularFile(path, kMaxMapsMemo);
  if (!read) {
    // errno is read straight after the failed call, before another call can change it.
    if (reason) *reason = os::regularFileMessage(path, errno);
    return false;
  }
  bytes = std::move(*read);
  return true;
}

}  // namespace

std::string mapsTablePath(std::string_view folder) {
  return folderOr(folder) + std::string(kTable);
}

std::vector<MapRecord> readMaps(std::string_view folder) {
  std::vector<MapRecord> maps;
  table::WorkArea area;
  xbase::Error error;
  if (!area.tryUse(mapsTablePath(folder), {}, {.shared = true, .readOnly = true}, &error))
    return maps;
  const int ptr = area.fieldPos("MAP_PTR");
  // Natural order, deleted records too: entry n of the lists is record n.
  for (std::uint32_t n = 1; n <= area.lastRec(); ++n) {
    area.goTo(n);
    MapRecord m;
    // The name keeps its full field width of 8, while the title loses its trailing blanks.
    m.name = xbase::PADR(area.fieldGet("MAPNAME").asString(), 8);
    m.title = xbase::TRIM(area.fieldGet("MAPTITLE").asString());
    // Read raw because the field holds a binary number; conversion as text could change its bytes.
    m.picture = littleEndian(area.fieldGetRaw(ptr));
    m.lo1 = area.fieldGet("LO1").asNumber();
    m.lo2 = area.fieldGet("LO2").asNumber();
    m.la1 = area.fieldGet("LA1").asNumber();
    m.la2 = area.fieldGet("LA2").asNumber();
    maps.push_back(std::move(m));
  }
  area.close();
  return maps;
}

bool mapCovers(const MapRecord& map, double lon, double lat) {
  // Longitude and latitude both 0 stand for a position that is not known, so no map covers it.
  if (lon == 0 && lat == 0) return false;
  // Map bounds are compared as stored, on a scale from 0 to 360 eastward: -10 becomes 350. A map
  // from 350 to 20 has lo2 below lo1 and crosses zero, so either bound is enough: 355 and 10 are
  // covered, 100 is not.
  if (lon < 0) lon += 360;
  const bool longitude =
      map.lo2 < map.lo1 ? map.lo1 <= lon || map.lo2 >= lon : map.lo1 <= lon && map.lo2 >= lon;
  // A bound of 0 marks a map whose latitudes were never set.
  const bool latitude = map.la1 != 0 && map.la2 != 0 && map.la1 <= lat && map.la2 >= lat;
  return longitude && latitude;
}

bool exportMapPicture(std::uint32_t block, const std::string& target, std::string_view folder) {
  std::string memo;
  if (!readMapsMemo(folderOr(folder) + std::string(kMemo), memo) || memo.size() < fpt::kHeaderSize)
    return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(memo.data());
  const std::uint64_t blockSize = fpt::getBE16(bytes + fpt::kBlockSizeOffset);
  // The product is formed in 64 bits, so a large block number cannot wrap round to a valid offset.
  const std::uint64_t start = block * blockSize;
  // The test for 0 comes first because firstDataBlock divides by the block size. The last test
  // ensures that the 8-byte block header can be read.
  if (blockSize == 0 || block < fpt::firstDataBlock(std::uint32_t(blockSize)) ||
      start + fpt::kBlockHeaderSize > memo.size())
    return false;
  const std::uint64_t length = fpt::getBE32(bytes + start + 4);
  // Written as a subtraction, which cannot go below 0 after the check above.
  if (length > memo.size() - start - fpt::kBlockHeaderSize) return false;
  // Opened only after all checks, so a bad block number leaves an existing target as it was. A
  // failed open or write shows in the stream state returned below.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(memo.data() + start + fpt::kBlockHeaderSize, std::streamsize(length));
  return bool(out.flush());
}

// The folder is used as given, with its separator; unlike in the reading functions, an empty one
// does not mean the program folder.
bool writeMaps(std::string_view folder, const std::vector<MapSource>& maps, std::string* error) {
  const std::string dir(folder);
  xbase::Error e;
  // The memo field makes the memo file; the pictures are reached through MAP_PTR.
  if (!table::createTable(dir + std::string(kTable),
                          {{"MAPNAME", 'C', 8},
                           {"MAPTITLE", 'C', 30},
                           {"MAP_PTR", 'C', 4},
                           {"LO1", 'N', 8, 3},
                           {"LO2", 'N', 8, 3},
                           {"LA1", 'N', 8, 3},
                           {"LA2", 'N', 8, 3},
                           {"MAPNOTE", 'M', 10}},
                          &e)) {
    if (error) *error = e.description;
    return false;
  }
  std::string memo;
  // Stays the message when the file can be read but is shorter than its header.
  std::string reason = "no memo file";
  if (!readMapsMemo(dir + std::string(kMemo), memo, &reason) || memo.size() < fpt::kHeaderSize) {
    if (error) *error = reason;
    return false;
  }
  // Keeps the header made by createTable, and with it the block size; everything after it is laid
  // out anew.
  memo.resize(fpt::kHeaderSize);
  auto* header = reinterpret_cast<unsigned char*>(memo.data());
  const std::uint32_t blockSize = fpt::getBE16(header + fpt::kBlockSizeOffset);
  std::uint32_t next = std::uint32_t(fpt::firstDataBlock(blockSize));
  std::vector<std::uint32_t> blocks;
  for (const MapSource& m : maps) {
    blocks.push_back(next);
    // Fills with zeros up to the start of the block, so that the picture lies exactly where its
    // number points.
    memo.resize(std::size_t(next) * blockSize);
    unsigned char head[fpt::kBlockHeaderSize];
    fpt::putBE32(head, fpt::kTypePicture);
    fpt::putBE32(head + 4, std::uint32_t(m.picture.size()));
    memo.append(reinterpret_cast<const char*>(head), sizeof head);
    memo.append(m.picture);
    // With blocks of 64 the first picture starts at block 8, byte 512; if it has 100 bytes it
    // takes two blocks and the next starts at 10.
    next += std::uint32_t(fpt::blocksFor(m.picture.size(), blockSize));
  }
  memo.resize(std::size_t(next) * blockSize);
  // The header's next free block is set once the total is known. The address is taken afresh
  // because the resizes may have moved the buffer, leaving `header` dangling.
  fpt::putBE32(reinterpret_cast<unsigned char*>(memo.data()), next);
  {
    // The inner scope closes the memo file before the table is opened below.
    std::ofstream out(dir + std::string(kMemo), std::ios::binary | std::ios::trunc);
    out.write(memo.data(), std::streamsize(memo.size()));
    if (!out.flush()) {
      if (error) *error = "cannot write the memo file";
      return false;
    }
  }
  table::WorkArea area;
  if (!area.tryUse(dir + std::string(kTable), {}, {.shared = false}, &e)) {
    if (error) *error = e.description;
    return false;
  }
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const MapSource& m = maps[i];
    area.append();
    area.fieldPut("MAPNAME", xbase::Value(m.name));
    area.fieldPut("MAPTITLE", xbase::Value(m.title));
    // blocks[i] belongs to maps[i], as both follow the order of the list. Written raw, the
    // counterpart of fieldGetRaw in readMaps.
    area.fieldPutRaw(area.fieldPos("MAP_PTR"), littleEndianBytes(blocks[i]));
    area.fieldPut("LO1", xbase::Value(m.lo1));
    area.fieldPut("LO2", xbase::Value(m.lo2));
    area.fieldPut("LA1", xbase::Value(m.la1));
    area.fieldPut("LA2", xbase::Value(m.la2));
  }
  area.close();
  return true;
}

}  // namespace data
