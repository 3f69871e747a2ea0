#include "framework/resources.h"

#include <unistd.h>

#include <array>
#include <cstdint>

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

namespace framework {

std::string imageFolder() {
  return os::programFolder() + "images/";
}

std::string resourceImagePath(std::string_view name) {
  if (!os::isSafeFileName(name)) return "";
  std::string file(name);
  for (char& c : file) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  // resolvePath matches the spelling on disk without regard to case.
  std::string path = os::resolvePath(imageFolder() + file + ".png");
  return os::fileExists(path) ? path : "";
}

std::optional<ImageSize> pngSize(const std::string& path) {
  // Signature (8 bytes), then the IHDR chunk: length, type, width and height big-endian.
  static constexpr std::array<unsigned char, 16> kHead = {
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::array<unsigned char, 24> bytes{};
  // A folder, FIFO or device of that name is no picture, and is never waited on.
  const os::UniqueFd in = os::openRegularFile(path);
  std::size_t got = 0;
  while (in.valid() && got < bytes.size()) {
    const ssize_t n = ::read(in.get(), bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += std::size_t(n);
  }
  if (got < bytes.size()) return std::nullopt;
  for (std::size_t i = 0; i < kHead.size(); ++i) {
    if (bytes[i] != kHead[i]) return std::nullopt;
  }
  auto word = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
  };
  const std::uint32_t width = word(16), height = word(20);
  // PNG limits both to 2^31 - 1; zero is invalid.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return ImageSize{int(width), int(height)};
}

std::optional<ImageRect> stripCell(int position, int cells, int cellSize) {
  if (position < 1 || position > cells) return std::nullopt;
  return ImageRect{(position - 1) * cellSize, 0, cellSize, cellSize};
}

}  // namespace framework
