/*
 * Loads a land mask and shorelines from one binary file and answers whether a position is land.
 * The loader walks the bytes front to back through a cursor that remembers a failure, so a cut-off
 * file is noticed by the checks of ok() and gives no map at all. The program folder's copy is
 * shared by its callers under a lock.
 */
#include "awards/maps/program/coastlines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/os/folders.h"
#include "platform/os/regular_file.h"

namespace awards::maps::program {
namespace {

// The shipped map is a quarter of a megabyte; a file far larger is no map of ours.
constexpr std::size_t kMaxCoastlines = std::size_t(16) << 20;

// Reads little-endian numbers from a byte buffer; fails once past its end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::uint32_t number(int size) {
    // A failed read gives 0 and leaves the position alone; ok_ stays false from then on.
    if (pos_ + size > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    std::uint32_t n = 0;
    for (int i = 0; i < size; ++i)
      n |= std::uint32_t(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    return n;
  }
  bool magic(const char* text) {
    const std::size_t n = std::strlen(text);
    ok_ = ok_ && bytes_.size() >= n && std::memcmp(bytes_.data(), text, n) == 0;
    pos_ = n;
    return ok_;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::shared_ptr<const Coastlines> Coastlines::read(const std::string& path) {
  // A folder, FIFO or device of that name is no map, and is never waited on.
  const std::optional<std::string> text = os::readRegularFile(path, kMaxCoastlines);
  if (!text) return nullptr;
  Reader r(*text);
  if (!r.magic("VMC1")) return nullptr;
  auto c = std::make_shared<Coastlines>();
  c->width_ = static_cast<int>(r.number(2));
  c->height_ = static_cast<int>(r.number(2));
  c->land_.assign(std::size_t(c->width_) * c->height_, false);
  for (int row = 0; row < c->height_ && r.ok(); ++row) {
    // Runs alternate, water first, so a row that starts with land opens with a run of 0: 0, 3, 2
    // is three land cells, then two of water.
    const std::uint32_t runs = r.number(2);
    std::size_t cell = std::size_t(row) * c->width_, end = cell + c->width_;
    for (std::uint32_t i = 0; i < runs && r.ok(); ++i) {
      const std::size_t length = r.number(2);
      // Without this, fill_n could write into the next row or past the mask.
      if (cell + length > end) return nullptr;
      if (i % 2 == 1) std::fill_n(c->land_.begin() + cell, length, true);
      cell += length;
    }
  }
  const std::uint32_t lines = r.number(4);
  for (std::uint32_t i = 0; i < lines && r.ok(); ++i) {
    std::vector<Point> line(r.number(2));
    for (Point& p : line) {
      // The cast restores the sign: 47536 becomes -18000, which is 180 W.
      p.longitude = static_cast<std::int16_t>(r.number(2));
      p.latitude = static_cast<std::int16_t>(r.number(2));
    }
    c->lines_.push_back(std::move(line));
  }
  if (!r.ok() || c->width_ == 0 || c->height_ == 0) return nullptr;
  return c;
}

std::shared_ptr<const Coastlines> Coastlines::shipped() {
  static std::mutex mutex;
  static std::shared_ptr<const Coastlines> loaded;
  std::lock_guard lock(mutex);
  // A failed read is not kept, so the next call tries the file again.
  if (!loaded) {
    loaded = read(os::programFolder() + "/coastlines.vmc");
    if (!loaded) return std::make_shared<Coastlines>();
  }
  return loaded;
}

bool Coastlines::land(double longitude, double latitude) const {
  if (empty()) return false;
  // Both longitude forms meet here: 190 and -170 each become 10.
  longitude = std::fmod(longitude + 180.0, 360.0);
  if (longitude < 0) longitude += 360.0;
  // Latitude -90 gives y = height_, which the clamp brings back to the last row.
  const int x = std::min(width_ - 1, static_cast<int>(longitude / 360.0 * width_));
  const int y = std::clamp(static_cast<int>((90.0 - latitude) / 180.0 * height_), 0, height_ - 1);
  return land_[std::size_t(y) * width_ + x];
}

}  // namespace awards::maps::program
