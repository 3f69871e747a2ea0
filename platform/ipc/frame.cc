/*
 * Turns frames into bytes and bytes back into frames. The encoder writes a four-byte little-endian
 * payload size, then the operation, the field count and each field behind its own length.
 * FrameReader collects bytes in one buffer, and next() moves start_ past a frame only after
 * checking it whole; the first malformed one sets broken_, which nothing here clears.
 */
#include "platform/ipc/frame.h"

namespace ipc {
namespace {

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
  return v;
}

}  // namespace

const std::string& Frame::field(std::size_t i) const {
  static const std::string empty;
  return i < fields.size() ? fields[i] : empty;
}

std::string encode(const Frame& frame) {
  if (frame.fields.size() > kMaxFields) return {};
  std::string payload;
  payload += static_cast<char>(frame.op);
  payload += static_cast<char>(frame.fields.size());
  for (const std::string& f : frame.fields) {
    putU32(payload, static_cast<std::uint32_t>(f.size()));
    payload += f;
  }
  if (payload.size() > kMaxFrame) return {};
  std::string out;
  // The size leaves out its own four bytes: a request with fields A, B and 1 has a payload of 2 +
  // 3 * (4 + 1) = 17 bytes and goes out as 21.
  putU32(out, static_cast<std::uint32_t>(payload.size()));
  return out + payload;
}

bool FrameReader::ready() const {
  if (broken_ || buffered() < 4) return false;
  std::uint32_t size = getU32(buffer_, start_);
  // An impossible size counts as ready, so that the caller runs next(), which marks the stream
  // broken.
  return size < 2 || size > kMaxFrame || buffered() >= 4 + size;
}

std::optional<Frame> FrameReader::next() {
  if (broken_ || buffered() < 4) return std::nullopt;
  std::uint32_t size = getU32(buffer_, start_);
  if (size < 2 || size > kMaxFrame) {
    broken_ = true;
    return std::nullopt;
  }
  if (buffered() < 4 + size) return std::nullopt;
  std::size_t at = start_ + 4;
  std::size_t end = at + size;
  Frame frame;
  auto op = static_cast<unsigned char>(buffer_[at]);
  std::size_t count = static_cast<unsigned char>(buffer_[at + 1]);
  at += 2;
  bool ok = op >= 1 && op <= static_cast<unsigned char>(Op::kMember) && count <= kMaxFields;
  for (std::size_t i = 0; ok && i < count; ++i) {
    if (end - at < 4) {
      ok = false;
      break;
    }
    std::uint32_t length = getU32(buffer_, at);
    at += 4;
    // Compared with what is left, since at + length could wrap where size_t has 32 bits.
    if (length > end - at) {
      ok = false;
      break;
    }
    frame.fields.push_back(buffer_.substr(at, length));
    at += length;
  }
  if (!ok || at != end) {
    broken_ = true;
    return std::nullopt;
  }
  frame.op = static_cast<Op>(op);
  start_ = end;
  // Erasing waits until more than half is used: at 70000 of 100000 bytes it moves 30000 to drop
  // 70000.
  if (start_ > 65536 && start_ * 2 > buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return frame;
}

}  // namespace ipc
