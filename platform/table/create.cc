/*
 * Builds empty DBF tables and the field lists that describe them. The two structure readers turn
 * an array or a structure-extended table into FieldSpec lists and leave most checking to
 * createTable, which passes each spec through descriptorOf and lays out the header before it
 * touches a file. The files then follow in a fixed order: the table under a temporary name, the
 * swap over the target, removal of the old structural index, the memo file. Invalid structures
 * raise, while file failures are returned through error.
 */
#include "platform/table/create.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "internal/bag.h"
#include "internal/dbf_format.h"
#include "internal/dbf_header.h"
#include "internal/table_file.h"
#include "platform/os/errors.h"
#include "platform/os/file_ops.h"
#include "platform/table/orders.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/symbol.h"

namespace table {
namespace {

// Accepts capitals, digits and underscore with no digit in front, so it has to be given the
// spelling symbolSpelling returns: "cust_no" would fail here, "CUST_NO" passes.
bool validName(const std::string& name) {
  if (name.empty() || name.size() > dbf::kMaxFieldNameLength) return false;
  if (!(name[0] >= 'A' && name[0] <= 'Z') && name[0] != '_') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

FieldDescriptor descriptorOf(const FieldSpec& spec) {
  FieldDescriptor f;
  f.name = xbase::symbolSpelling(spec.name);
  f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(spec.type)));
  if (!validName(f.name))
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "create",
                     .text = "invalid field name: " + spec.name});
  int width = spec.width;
  // Stays 0 for types whose branch does not set it, so decimals given with C, D, L or M are
  // dropped without an error.
  int decimals = 0;
  switch (f.type) {
    case 'C':
      if (width < 1 || width > 65535)
        raiseTableError({.kind = xbase::ErrorKind::kArgument,
                         .operation = "create",
                         .text = "invalid width of " + f.name});
      break;
    case 'N':
    case 'F':
      decimals = spec.decimals;
      // With decimals, two places of the width go to the point and one digit before it: width 5
      // allows up to 3 decimals, as in 9.999, and width 2 allows none.
      if (width < 1 || width > static_cast<int>(dbf::kMaxNumericWidth) || decimals < 0 ||
          (decimals > 0 && decimals > width - 2))
        raiseTableError({.kind = xbase::ErrorKind::kArgument,
                         .operation = "create",
                         .text = "invalid width or decimals of " + f.name});
      break;
    case 'D':
    case 'T':
    case '@':  // other engines' stamps, so that their tables can be copied
      width = 8;
      break;
    case 'B':
      width = 8;
      decimals = spec.decimals;  // shown, not stored: other engines format by it
      break;
    case 'Y':
      width = 8;
      decimals = dbf::kCurrencyDecimals;  // other engines scale by this byte, as we do
      break;
    case 'L':
      width = 1;
      break;
    case 'M':
      width = 10;
      break;
    // A width outside 1 to 4 and 8 loses its decimals too: width 6 with 2 decimals ends as width 4
    // with 0.
    case 'I':
      // Other engines' scaled integers (1 to 8 bytes with decimals) keep their form when copied.
      if ((width >= 1 && width <= 4) || width == 8)
        decimals = spec.decimals;
      else
        width = 4;
      break;
    default:
      raiseTableError({.kind = xbase::ErrorKind::kArgument,
                       .operation = "create",
                       .text = "invalid type of " + f.name});
  }
  if (decimals < 0 || decimals > dbf::kMaxBinaryDecimals)
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "create",
                     .text = "invalid decimals of " + f.name});
  f.width = static_cast<std::uint32_t>(width);
  f.decimals = static_cast<std::uint8_t>(decimals);
  return f;
}

}  // namespace

bool createTable(std::string_view file, const std::vector<FieldSpec>& fields, xbase::Error* error) {
  if (fields.empty() || fields.size() > dbf::kMaxFields)
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "create",
                     .text = "a table needs 1 to 255 fields"});
  DbfHeader header;
  std::set<std::string> names;
  for (const auto& spec : fields) {
    header.fields.push_back(descriptorOf(spec));
    // Names are compared in the spelling descriptorOf produced, not as the caller wrote them.
    if (!names.insert(header.fields.back().name).second)
      raiseTableError({.kind = xbase::ErrorKind::kArgument,
                       .operation = "create",
                       .text = "duplicate field name " + header.fields.back().name});
  }
  // Decides both the version byte and, at the end, whether a memo file is made; the two must
  // agree, since readers expect a memo file from that byte.
  bool memo = header.hasMemoFields();
  header.version = memo ? dbf::kFoxProMemo : dbf::kDbase3;
  header.language = dbf::kLanguage1252;
  header.lastUpdate = xbase::DATE();
  // Has to run after all fields are in the header and before the length test, which reads the
  // recordLength it works out.
  layoutFields(header);
  if (header.recordLength > dbf::kMaxRecordLength)
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "create",
                     .text = "record longer than 65535 bytes"});

  std::string path = tablePath(file);
  std::string bytes = buildDbfHeader(header);
  bytes.push_back(static_cast<char>(dbf::kEofMark));
  // Written beside the target and renamed over it: a failure never leaves half a table.
  std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  // The process id in the name, as in cust.dbf.4711.tmp, keeps two processes creating the same
  // table out of each other's temporary file; O_TRUNC empties one left behind under the same id.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return failTableError(error, {.kind = xbase::ErrorKind::kCreateFailed,
                                  .operation = "create",
                                  .text = std::strerror(errno),
                                  .file = path,
                                  .osCode = os::windowsError(errno, temp)});
  // A short write counts as failure, and the data is synced before the rename so that the target
  // name does not come to stand for contents not yet on disk.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fdatasync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even when the write
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return failTableError(error, {.kind = xbase::ErrorKind::kCreateFailed,
                                  .operation = "create",
                                  .text = "table cannot be written",
                                  .file = path,
                                  .osCode = os::win::kDiskFull});
  }
  if (int code = os::replaceFile(temp, path, ""); code != 0) {
    ::unlink(temp.c_str());
    return failTableError(
        error,
        {.kind = xbase::ErrorKind::kCreateFailed,
         .operation = "create",
         .text = code == os::win::kSharingViolation ? "table in use" : "table cannot be replaced",
         .file = path,
         .osCode = code});
  }
  // A structural index left from an earlier table of this name would open with the new one and
  // index records it does not have.
  if (std::string bag = structuralBagPath(path); !bag.empty() && os::fileExists(bag)) {
    // The new table is already in place here, so a false return from this step or the memo step
    // does not mean that the old table is still there.
    if (int code = os::deleteNativeFile(bag); code != 0)
      return failTableError(error, {.kind = xbase::ErrorKind::kCreateFailed,
                                    .operation = "create",
                                    .text = "old index file cannot be deleted",
                                    .file = bag,
                                    .osCode = code});
  }
  if (memo) {
    std::string memoPath = memoPathFor(path, MemoKind::kFpt);
    if (!memoFactory().create || !memoFactory().create(memoPath, MemoKind::kFpt))
      return failTableError(error, {.kind = xbase::ErrorKind::kCreateFailed,
                                    .operation = "create",
                                    .text = "memo file cannot be created",
                                    .file = memoPath,
                                    .osCode = os::lastError().code});
  }
  return true;
}

// Checks the shape of the rows; names, type letters and widths are judged later by createTable,
// which also refuses the empty list an empty array gives.
std::vector<FieldSpec> structureFromArray(const xbase::Array& rows) {
  std::vector<FieldSpec> out;
  for (const auto& row : rows.items()) {
    if (!row.isArray() || row.asArray().size() < 3)
      raiseTableError({.kind = xbase::ErrorKind::kArgument,
                       .operation = "create",
                       .text = "structure rows are {name, type, width, decimals}"});
    const auto& r = row.asArray();
    if (!r.at(1).isString() || !r.at(2).isString() || r.at(2).asString().empty() ||
        !r.at(3).isNumber())
      raiseTableError({.kind = xbase::ErrorKind::kArgument,
                       .operation = "create",
                       .text = "structure rows are {name, type, width, decimals}"});
    // The first character of the type text decides, so "Numeric" reads as N. Fractions are cut off
    // (10.7 gives 10), and a fourth element that is absent or not a number means 0 decimals.
    FieldSpec spec{r.at(1).asString(), r.at(2).asString()[0], static_cast<int>(r.at(3).asNumber()),
                   r.size() >= 4 && r.at(4).isNumber() ? static_cast<int>(r.at(4).asNumber()) : 0};
    out.push_back(std::move(spec));
  }
  return out;
}

// Walks the table with goTop and skip, so the caller's position is lost and the work area ends at
// end of file.
std::vector<FieldSpec> structureFromTable(WorkArea& structure) {
  int name = structure.fieldPos("FIELD_NAME"), type = structure.fieldPos("FIELD_TYPE");
  int len = structure.fieldPos("FIELD_LEN"), dec = structure.fieldPos("FIELD_DEC");
  if (!name || !type || !len || !dec)
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "create",
                     .text = "not a structure-extended table"});
  auto trimmed = [](std::string s) {
    s.resize(xbase::trimRight(s).size());
    std::size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
  };
  std::vector<FieldSpec> out;
  for (structure.goTop(); !structure.eof(); structure.skip()) {
    FieldSpec spec;
    spec.name = trimmed(structure.fieldGet(name).asString());
    std::string t = trimmed(structure.fieldGet(type).asString());
    // A blank type becomes a space, which descriptorOf later rejects, so the bad row is not
    // dropped silently.
    spec.type = t.empty() ? ' ' : t[0];
    spec.width = static_cast<int>(structure.fieldGet(len).asNumber());
    spec.decimals = static_cast<int>(structure.fieldGet(dec).asNumber());
    // A long C width is split over both fields: 300 is stored as FIELD_LEN 44 and FIELD_DEC 1, and
    // 44 + 256 * 1 gives 300 back. Lower-case c is tested as well, since the type is capitalised
    // later, in descriptorOf.
    if ((spec.type == 'C' || spec.type == 'c') && spec.decimals != 0) {
      spec.width += 256 * spec.decimals;
      spec.decimals = 0;
    }
    out.push_back(std::move(spec));
  }
  return out;
}

}  // namespace table
