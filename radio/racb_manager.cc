#include "radio/racb_manager.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "framework/global_store.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/xbase/codepage.h"

namespace radio {
namespace {

// The manager file's two layouts: the record length and where the information text and the date
// stand (0: no such field).
struct ManagerLayout {
  std::size_t length;
  std::size_t infoAt, infoSize;
  std::size_t dateAt;
};
constexpr ManagerLayout kInfoLayout{53, 28, 15, 44};
constexpr ManagerLayout kDateLayout{37, 0, 0, 28};
constexpr std::size_t kCallSize = 13;
constexpr std::size_t kDateSize = 8;

// A length-prefixed text of at most `size` characters at `at` of `record`.
std::string prefixed(const std::string& record, std::size_t at, std::size_t size) {
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[at]), size);
  return xbase::cp1252ToUtf8(record.substr(at + 1, length));
}

}  // namespace

std::optional<RacbManager> readRacbManager(const std::string& file, int number) {
  if (number <= 0) return std::nullopt;
  // A folder, FIFO or device on the CD's path is no manager file, and is never waited on.
  const os::UniqueFd in = os::openRegularFile(file);
  if (!in.valid()) return std::nullopt;
  const auto readAt = [&](char* out, std::size_t size, std::size_t at) {
    return ::pread(in.get(), out, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  };
  char marker[4] = {};
  if (!readAt(marker, 4, 29)) return std::nullopt;
  const std::string_view kind(marker, 4);
  const ManagerLayout* layout = kind == "Info"   ? &kInfoLayout
                                : kind == "Date" ? &kDateLayout
                                                 : nullptr;
  if (!layout) return std::nullopt;
  std::string record(layout->length, '\0');
  if (!readAt(record.data(), record.size(), std::size_t(number) * layout->length))
    return std::nullopt;
  RacbManager m;
  m.manager = prefixed(record, 14, kCallSize);
  if (layout->infoAt) m.info = prefixed(record, layout->infoAt, layout->infoSize);
  m.date = prefixed(record, layout->dateAt, kDateSize);
  return m;
}

std::optional<RacbManager> racbManagerOnCd(double number) {
  if (!(number > 0 && number < 1e9)) return std::nullopt;
  const xbase::Value folder = framework::GETGLOBAL(xbase::Symbol("GCCD_PATH"));
  const std::string file =
      os::resolvePath((folder.isString() ? folder.asString() : std::string()) + "DATA\\QSLMGR.DAT");
  return readRacbManager(file, static_cast<int>(number));
}

}  // namespace radio
