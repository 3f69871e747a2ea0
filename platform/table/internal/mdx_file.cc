/*
 * Reads the tag list of an MDX file and builds matching in-memory orders for a read-only table.
 * attachMdx() resolves the path, gets the tags from readMdxTags(), compiles their key expressions,
 * then walks the table once and collects one key per tag from each record it can read. The sorted
 * key lists become a CDX image in memory, opened as the file of a new bag. Failures are reported
 * through fill(), and the area receives the bag only in the last step, so an earlier failure
 * attaches nothing.
 */
#include "internal/mdx_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "internal/bag.h"
#include "internal/cdx_builder.h"
#include "internal/locks.h"
#include "internal/order_maintenance.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/os/paths.h"
#include "platform/os/unique_fd.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

constexpr std::size_t kFileHeaderSize = 2048;  // the first four pages
constexpr std::size_t kPage = 512;
constexpr std::size_t kTagsInUseOffset = 28;
constexpr std::size_t kTagTableOffset = 544;
constexpr std::size_t kTagEntrySize = 32;
constexpr std::size_t kMaxTags = (kFileHeaderSize - kTagTableOffset) / kTagEntrySize;  // 47
// Tag table entry.
constexpr std::size_t kEntryNameOffset = 4;
constexpr std::size_t kEntryNameSize = 11;
constexpr std::size_t kEntryFormatOffset = 15;
constexpr std::size_t kEntryTypeOffset = 20;
constexpr std::uint8_t kFormatDescending = 0x08;
// Tag header.
constexpr std::size_t kHeaderKeyLengthOffset = 12;
constexpr std::size_t kHeaderUniqueOffset = 23;
constexpr std::size_t kHeaderKeyExprOffset = 24;
constexpr std::size_t kHeaderKeyExprSize = 220;

// Puts the number together byte by byte, so neither the host's byte order nor the alignment of p
// matters.
std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool fill(xbase::Error* error, xbase::ErrorKind kind, std::string text, const std::string& path,
          int osCode = 0) {
  return failTableError(error, {.kind = kind,
                                .operation = "index",
                                .text = std::move(text),
                                .file = path,
                                .osCode = osCode,
                                .subsystem = "DBFMDX"});
}

// Reads all n bytes or fails: a short read goes on from where it stopped, an interrupted one is
// repeated, and the end of the file before n bytes counts as failure.
bool readAt(int fd, unsigned char* out, std::size_t n, std::uint64_t at) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd, out + done, n - done, static_cast<off_t>(at + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    done += static_cast<std::size_t>(r);
  }
  return true;
}

// Drops trailing blanks, then adds ".mdx" only when the last path component has no dot. The search
// starts after the last slash of either kind, so "data.v1/cust" becomes "data.v1/cust.mdx"
// although its folder name has a dot.
std::string mdxPath(std::string_view name) {
  std::string n(name);
  n.resize(xbase::trimRight(n).size());
  auto slash = n.find_last_of("/\\");
  if (n.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) n += ".mdx";
  return tablePath(n, ".mdx");
}

}  // namespace

// Checks each value before using it as a size or offset, since the file's content decides where
// the next read goes. Any damage found on the way empties the whole list, so a caller never gets
// only some of the tags.
bool readMdxTags(const std::string& path, std::vector<MdxTag>* tags, xbase::Error* error) {
  tags->clear();
  os::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0)
    return fill(error, xbase::ErrorKind::kOpenFailed, "index file cannot be opened", path,
                errno == ENOENT ? 2 : 5);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  auto damaged = [&](const char* why) {
    tags->clear();
    return fill(error, xbase::ErrorKind::kCorrupt, std::string("index file is damaged: ") + why,
                path);
  };
  unsigned char header[kFileHeaderSize];
  if (size < kFileHeaderSize || !readAt(fd.get(), header, sizeof header, 0))
    return damaged("too short");
  std::size_t inUse = le16(header + kTagsInUseOffset);
  // Keeps the loop inside the header buffer: the entry after the 47th would start at 544 + 47 * 32
  // = 2048, just past its end.
  if (inUse > kMaxTags) return damaged("tag count");
  for (std::size_t i = 0; i < inUse; ++i) {
    const unsigned char* entry = header + kTagTableOffset + i * kTagEntrySize;
    MdxTag tag;
    const char* name = reinterpret_cast<const char*>(entry + kEntryNameOffset);
    // A name that fills all 11 bytes has no NUL after it, so the length is bounded by the field.
    tag.name.assign(name, strnlen(name, kEntryNameSize));
    tag.name.resize(xbase::trimRight(tag.name).size());
    if (tag.name.empty() || tag.name.size() > cdx::kMaxTagName) return damaged("tag name");
    tag.keyType = static_cast<char>(entry[kEntryTypeOffset]);
    if (tag.keyType != 'C' && tag.keyType != 'N' && tag.keyType != 'D') return damaged("key type");
    tag.descending = entry[kEntryFormatOffset] & kFormatDescending;
    // Multiplied in 64 bits, as a 32-bit page number times 512 can exceed 32 bits. Page 4 gives
    // 2048, the first offset past the file header; lower pages are refused, and the whole page
    // must lie within the file.
    std::uint64_t at = std::uint64_t{le32(entry)} * kPage;
    if (at < kFileHeaderSize || at + kPage > size) return damaged("tag header page");
    unsigned char th[kPage];
    if (!readAt(fd.get(), th, sizeof th, at)) return damaged("tag header");
    tag.keyLength = le16(th + kHeaderKeyLengthOffset);
    if (tag.keyLength == 0 || tag.keyLength > cdx::kMaxKeyLength) return damaged("key length");
    tag.unique = th[kHeaderUniqueOffset] != 0;
    const char* text = reinterpret_cast<const char*>(th + kHeaderKeyExprOffset);
    std::size_t length = strnlen(text, kHeaderKeyExprSize);
    // A length of 220 means that no NUL was found in the field, so the longest expression accepted
    // has 219 bytes.
    if (length == 0 || length == kHeaderKeyExprSize) return damaged("key expression");
    tag.keyExpr.assign(text, length);
    tags->push_back(std::move(tag));
  }
  return true;
}

std::string productionMdxPath(const std::string& tablePath) {
  return companionPath(tablePath, ".mdx");
}

// The keys are computed afresh from the table, so the tag list supplies only names, expressions,
// types, lengths and flags. The vectors keys and builds run in parallel: index i means the same
// tag in both.
bool attachMdx(WorkArea& area, std::string_view name, xbase::Error* error) {
  std::string path = name.empty() ? productionMdxPath(area.path()) : mdxPath(name);
  if (!area.used() || !area.readOnly())
    return fill(error, xbase::ErrorKind::kOpenFailed, "an MDX index needs a read-only table", path);
  // Reached when no name was given and the table has no production index; the table's own path
  // then goes into the error.
  if (path.empty())
    return fill(error, xbase::ErrorKind::kOpenFailed, "index file not found", area.path(), 2);
  std::vector<MdxTag> tags;
  if (!readMdxTags(path, &tags, error)) return false;

  TableFile& table = *area.file();
  auto schema = schemaOf(table.header(), area.alias());
  std::vector<xbase::Expression> keys;
  std::vector<cdx::TagBuild> builds;
  for (const MdxTag& tag : tags) {
    auto key =
        xbase::tryCompile(xbase::cp1252ToUtf8(tag.keyExpr), xbase::CompileOptions{schema.get()});
    if (!key.ok())
      return fill(error, xbase::ErrorKind::kCorrupt,
                  "key cannot be compiled: " + tag.name + ": " + key.error->description, path);
    cdx::KeyType type = cdx::keyTypeOfShape(tag.keyType);
    // Only character keys keep the length stored in the tag header; numeric and date keys take the
    // fixed length of the CDX form they are built in.
    std::size_t length = type == cdx::KeyType::kCharacter ? tag.keyLength : cdx::kNumericKeyLength;
    keys.push_back(key.expression);
    builds.push_back({{tag.name, tag.keyExpr, "", tag.unique, tag.descending, type, length},
                      cdx::KeyList(length)});
  }
  // Taken once before the scan, so the orders cover records 1 to count.
  std::uint32_t count = table.refreshCount();
  std::vector<char> buffer(table.recordLength());
  RecordView view(schema, &table.header(), table.codePage(), table.memo());
  // An error raised while a key is evaluated, or by the type check below, ends the scan and comes
  // back as `failed` instead of leaving this function.
  auto failed = xbase::trapError([&] {
    for (std::uint32_t r = 1; r <= count; ++r) {
      if (!table.readRecord(r, buffer.data())) continue;
      view.view(buffer.data(), r);
      for (std::size_t i = 0; i < builds.size(); ++i) {
        const auto& spec = builds[i].spec;
        xbase::Value v = keys[i].evaluate(xbase::Context{&view});
        // Checked for each record, because an expression's result type is known only once it is
        // evaluated. Character tags have no such check here.
        if ((spec.type == cdx::KeyType::kNumeric && !v.isNumber()) ||
            (spec.type == cdx::KeyType::kDate && !v.isDate()))
          raiseTableError({.kind = xbase::ErrorKind::kTypeError,
                           .text = "key type does not match the tag",
                           .subsystem = "DBFMDX"});
        builds[i].keys.add(keyBytes(v, spec.type, spec.keyLength), r);
      }
    }
  });
  if (failed)
    return fill(error, xbase::ErrorKind::kCorrupt,
                "key cannot be evaluated: " + failed->description, path);
  // Keys were added in record order, so they are sorted before the index is built from them.
  for (auto& b : builds) b.keys.sort();
  std::string bytes;
  cdx::Status st = cdx::buildCdx(builds, &bytes);
  if (st != cdx::Status::kOk)
    return fill(error, xbase::ErrorKind::kOpenFailed, "index cannot be built", path);
  auto bag = std::make_unique<Bag>();
  bag->path = path;
  bag->generation = bagGeneration(path);
  bag->file = cdx::CdxFile::fromBytes(std::move(bytes), &st);
  if (!bag->file) return fill(error, xbase::ErrorKind::kOpenFailed, "index cannot be built", path);
  // Held like any attached bag: it cannot be erased meanwhile.
  bag->hold = os::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // The lock belongs to the descriptor, not to this temporary Locks object, so it stays until
  // bag->hold is closed.
  if (bag->hold.get() >= 0) Locks(bag->hold.get()).lockOpen(false);
  resetOrders(*bag);
  area.attachBag(std::move(bag), false);
  return true;
}

}  // namespace table
