// The wire format of the DDE and automation stand-ins: length-prefixed frames of an operation and
// up to kMaxFields text fields. A frame is at most kMaxFrame bytes; a peer that sends more, or a
// frame whose fields do not add up, has broken the conversation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ipc {

enum class Op : std::uint8_t {
  kConnect = 1,  // topic
  kRequest,      // topic, item, "1" for a hot link else "0"
  kPoke,         // topic, item, data
  kExecute,      // topic, command
  kUpdate,       // topic, item, data: pushed to the holders of a hot link
  kOk,
  kData,   // text
  kError,  // kind as decimal text
  kDisconnect,
  // Automation: one conversation is one object.
  kCreate,  // ProgID
  kGet,     // property
  kPut,     // property, value
  kCall,    // method, arguments
  kMember,  // dispatch id as decimal text
};

struct Frame {
  Op op = Op::kOk;
  std::vector<std::string> fields;
  // The field `i`, "" when the frame has fewer.
  const std::string& field(std::size_t i) const;
};

// The largest poke (data) a server takes; the names around it get a little room on top.
constexpr std::size_t kMaxData = 64 * 1024;
constexpr std::size_t kMaxFrame = kMaxData + 4096;
constexpr std::size_t kMaxFields = 8;

// The bytes of `frame`; "" when it is larger than kMaxFrame or has too many fields.
std::string encode(const Frame& frame);

// Takes bytes as they arrive and hands out whole frames.
class FrameReader {
 public:
  void append(const char* data, std::size_t size) { buffer_.append(data, size); }
  // The next whole frame; nothing while incomplete or once broken.
  std::optional<Frame> next();
  bool broken() const { return broken_; }
  // Whether next() has something to say without more bytes: a whole frame or a broken stream.
  bool ready() const;
  std::size_t buffered() const { return buffer_.size() - start_; }

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // where the next frame begins in buffer_
  bool broken_ = false;
};

}  // namespace ipc
