/*
 * Turns one matrix cell into a conditional index over the log and makes that index the server's
 * order. A row of the kind table supplies both the key as expression text and the widths from
 * which native functions compute the same key and test a record, so the two forms have to agree
 * byte for byte. selectCell detaches the log's index and drops the old list before it builds the
 * new one, and sets the scope only once the new order is active. The temporary folder's name is
 * state shared by the whole process and guarded by a mutex.
 */
#include "qso/pages/qslmatrixselect_index.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "data/log_location.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/strings.h"

namespace qso {
namespace {

using xbase::Value;

// The text twin of qslLetter(): R becomes E, and a blank or unlisted letter becomes J. A change to
// one has to be made in the other.
constexpr std::string_view kLetter =
    "if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))";
// The key text uses MODE unpadded, so this has to equal the field's stored width for text and
// native key to match.
constexpr int kIndexModeWidth = 8;

// A field of the reference, cut or padded to `width`.
struct Part {
  std::string_view field;
  int width;
};

// The parts stand in the order in which the head joins its fields, since both forms of the key
// have to concatenate alike.
struct Kind {
  std::string_view word;
  std::string_view head;  // the reference as the key text writes it
  std::string_view band;  // the band as the key text writes it
  Part parts[2];
  int partCount;
};

// SQR reads the same field as LOCATOR but keeps four characters, so JO62QM and JO62AA share the
// reference JO62. DOK joins two fields into 17 characters, the DXCC starting at the 13th.
constexpr Kind kIndexKinds[] = {
    {"DXCC", "DXCC", "STR(BAND)", {{"DXCC", 5}}, 1},
    {"CALLSIGN", "CALLSIGN", "STR(BAND)", {{"CALLSIGN", 10}}, 1},
    {"WPX", "WPX", "STR(BAND)", {{"WPX", 5}}, 1},
    {"WAZ", "ZONE", "STR(BAND)", {{"ZONE", 2}}, 1},
    {"WAS", "USSTATE", "STR(BAND)", {{"USSTATE", 2}}, 1},
    {"IOTA", "IOTA", "STR(BAND)", {{"IOTA", 5}}, 1},
    {"DOK", "DOK+DXCC", "Str(BAND)", {{"DOK", 12}, {"DXCC", 5}}, 2},
    {"LOCATOR", "LOCATOR", "STR(BAND)", {{"LOCATOR", 6}}, 1},
    {"SQR", "LEFT(LOCATOR,4)", "STR(BAND)", {{"LOCATOR", 4}}, 1},
    {"WAE", "WAE", "STR(BAND)", {{"WAE", 5}}, 1},
};

const Kind* kindOf(std::string_view word) {
  for (const Kind& k : kIndexKinds)
    if (k.word == word) return &k;
  return nullptr;
}

// STR(BAND) of the three-place field.
std::string bandText(double band) {
  // From these limits on, rounding gives four characters ("1000", "-100"), which would shift the
  // rest of the key; asterisks keep the width at three. Band 20 gives " 20".
  if (band >= 999.5 || band <= -99.5) return "***";
  char text[8];
  std::snprintf(text, sizeof text, "%3.0f", band);
  return text;
}

// A value that is no string counts as empty text; the later padding turns it into blanks, so the
// key length stays constant.
std::string indexTextOf(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// Reads the fields of one kind from a record; the field positions are looked up once per
// schema, since every record of a build shares one.
class KindReader {
 public:
  explicit KindReader(const Kind& kind) : kind_(kind) {}

  // The reference, band and mode text, and the card letter of `record`.
  std::string reference(const xbase::RecordBinding& record) {
    resolve(record.schema());
    std::string out;
    for (int i = 0; i < kind_.partCount; ++i) {
      const std::string text = field(record, parts_[std::size_t(i)]);
      const int width = kind_.parts[i].width;
      out += xbase::PADR(text, width);
    }
    return out;
  }
  // A missing BAND field or a value that is no number reads as band 0.
  double band(const xbase::RecordBinding& record) {
    resolve(record.schema());
    const Value& v = band_ >= 0 ? record.field(band_) : nil_;
    return v.isNumber() ? v.asNumber() : 0;
  }
  std::string mode(const xbase::RecordBinding& record) {
    resolve(record.schema());
    return xbase::PADR(field(record, mode_), kIndexModeWidth);
  }
  char letter(const xbase::RecordBinding& record) {
    resolve(record.schema());
    return qslLetter(field(record, eqsl_));
  }

 private:
  // Schemas are told apart by address. A record of another schema renews all positions, and a
  // field that is not found stays negative and reads as empty.
  void resolve(const xbase::Schema& schema) {
    if (&schema == schema_) return;
    schema_ = &schema;
    for (int i = 0; i < kind_.partCount; ++i)
      parts_[std::size_t(i)] = schema.find(xbase::Symbol(kind_.parts[i].field));
    band_ = schema.find(xbase::Symbol("BAND"));
    mode_ = schema.find(xbase::Symbol("MODE"));
    eqsl_ = schema.find(xbase::Symbol("EQSL"));
  }
  static std::string field(const xbase::RecordBinding& record, int index) {
    return index >= 0 ? indexTextOf(record.field(index)) : std::string();
  }

  // Refers to a row of the static kind table, so readers may outlive the call that made them.
  const Kind& kind_;
  const xbase::Schema* schema_ = nullptr;  // the schema the positions below belong to
  int parts_[2] = {-1, -1};
  int band_ = -1, mode_ = -1, eqsl_ = -1;
  Value nil_;
};

std::mutex folderMutex;
std::string folderMade;  // the private folder once made; removed at exit

void removePrivateFolder() {
  std::error_code ignored;
  if (!folderMade.empty()) std::filesystem::remove_all(folderMade, ignored);
}

}  // namespace

std::string cellKeyExpression(std::string_view kind, bool byMode) {
  const Kind* k = kindOf(kind);
  if (!k) return {};
  std::string text = std::string(k->head) + "+" + std::string(k->band);
  if (byMode) text += "+MODE";
  return text + "+" + std::string(kLetter);
}

// Each part is cut out by its 1-based position and padded by itself. A DOK key of 12 characters or
// fewer therefore gets a blank DXCC part.
std::string cellKey(std::string_view kind, std::string_view key) {
  const Kind* k = kindOf(kind);
  if (!k) return std::string(key);
  std::string out;
  int start = 1;
  for (int i = 0; i < k->partCount; ++i) {
    const int width = k->parts[i].width;
    out += xbase::PADR(xbase::SUBSTR(key, start, width), width);
    start += width;
  }
  return out;
}

char qslLetter(std::string_view eqsl) {
  const char c = eqsl.empty() ? ' ' : eqsl.front();
  if (c == 'N' || c == 'J' || c == 'E') return c;
  return c == 'R' ? 'E' : 'J';
}

// Copies of the returned function share one reader and its looked-up positions. A DXCC record DL
// on band 20 with card R gives DL padded to five, then " 20", then E: nine characters.
table::KeyFunction cellKeyFunction(std::string_view kind, bool byMode) {
  const Kind* k = kindOf(kind);
  if (!k) return {};
  auto reader = std::make_shared<KindReader>(*k);
  return [reader, byMode](const xbase::RecordBinding& record) {
    std::string key = reader->reference(record) + bandText(reader->band(record));
    if (byMode) key += reader->mode(record);
    key += reader->letter(record);
    return Value(std::move(key));
  };
}

// All values are copied out of the cell, so the predicate does not depend on the caller's object
// staying alive.
table::RecordPredicate cellCondition(const MatrixCell& cell) {
  const Kind* k = kindOf(cell.kind);
  if (!k) return {};
  auto reader = std::make_shared<KindReader>(*k);
  const std::string key = cellKey(cell.kind, cell.key);
  // An absent partner stays empty instead of being padded; as blanks it would match the QSOs that
  // have no reference.
  const std::string partner =
      cell.partner.empty() ? std::string() : cellKey(cell.kind, cell.partner);
  const std::string mode = xbase::PADR(cell.mode, kIndexModeWidth);
  const double band = cell.band;
  const bool byMode = cell.byMode;
  return [=](const xbase::RecordBinding& record) {
    if (reader->band(record) != band) return false;
    if (byMode && reader->mode(record) != mode) return false;
    const std::string reference = reader->reference(record);
    return reference == key || (!partner.empty() && reference == partner);
  };
}

std::string privateTempFolder() {
  std::lock_guard<std::mutex> lock(folderMutex);
  // A folder deleted while the program runs is replaced by a new one.
  if (!folderMade.empty() && std::filesystem::is_directory(folderMade)) return folderMade;
  std::string pattern = os::tempFolder() + "velmar-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  // Taken before the name is overwritten, so the exit handler is registered once; it removes
  // whichever folder is current by then.
  const bool first = folderMade.empty();
  folderMade = pattern + "/";
  if (first) std::atexit(removePrivateFolder);
  return folderMade;
}

bool selectCell(table::DbServer& log, const MatrixCell& cell, const std::string& bag) {
  if (!log.used()) return false;
  log.clearScope();
  // Detached, the log's own orders cannot follow anything done through this server.
  log.area().closeIndex(data::logIndexPath());
  dropCellList(bag);
  const table::KeyFunction key = cellKeyFunction(cell.kind, cell.byMode);
  // An unknown kind is noticed only after the log's index is detached and the old list deleted, so
  // the server falls back to record order.
  if (!key) {
    log.setOrder(Value(0.0));
    log.goTop();
    return false;
  }
  table::OrderSpec spec(std::string(kCellListTag), cellKeyExpression(cell.kind, cell.byMode));
  spec.key = key;
  spec.condition = cellCondition(cell);
  if (table::createOrder(log.area(), bag, spec) != table::CreateResult::kOk) {
    log.setOrder(Value(0.0));
    log.goTop();
    return false;
  }
  log.setOrder(Value(std::string(kCellListTag)));
  // With an additional DXCC two references share the list, so no one prefix scopes it; the
  // index holds only the cell's QSOs either way.
  if (cell.partner.empty()) {
    // The card letter is left out, so the one prefix covers the N, J and E cards of the cell.
    std::string prefix = cellKey(cell.kind, cell.key) + bandText(cell.band);
    if (cell.byMode) prefix += xbase::PADR(cell.mode, kIndexModeWidth);
    log.setScope(Value(prefix), Value(prefix));
  }
  log.goTop();
  return true;
}

// Empty functions withdraw the registration for this path before the file goes.
void dropCellList(const std::string& bag) {
  table::registerNatives(table::bagPath(bag), kCellListTag, {}, {});
  os::deleteFile(bag);
}

}  // namespace qso
