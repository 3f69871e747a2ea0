// The ADIF writer of the exports (VELMARADIF): the file header and one ADIF record per QSO, as
// text. It never touches the target file; the caller writes the strings in the order returned.
// The tag of every selection flag is the log field of the same position in the export field list
// (log/export), flag 1 first. One thread at a time: the export formats its kept records on
// a thread of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xbase/value.h"

namespace table {
class RecordBytes;
class WorkArea;
}  // namespace table
namespace radio {
class VEL_MODES;
}

namespace qsoimport {

// Hashes strings and string views alike, for look-ups by view without a string made for each.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

inline constexpr int kAdifFlagCount = 55;
using AdifFlags = std::array<bool, kAdifFlagCount>;

// All 55 tags on.
AdifFlags allAdifFlags();

// The header of a log export: product line, "Logbook source: " + the upper-cased log name +
// ".DBF", "<EOH>", each line ended by CR LF. An award export names its award ("DXCC", ...)
// first on the product line.
std::string adifLogHeader(std::string_view logName);
std::string adifAwardHeader(std::string_view award, std::string_view logName);

// The ADIF band name of a log BAND code by the fixed band table, "0" for any other code. A record
// of such a code is written with the band its FREQ lies in, or without BAND.
std::string_view adifBandName(int code);

// A report split into its RST part and a serial (empty: no serial tag). `threeDigit`: the mode
// is in the CW or RTTY group. Only digits alone, more than three of them, are split: the RST part
// is the first two or three, the serial the rest as it stands. Anything else (-14, +03, 599, 59 ON)
// is the RST part whole, blanks around it removed; an empty report gives an empty rst.
struct AdifReport {
  std::string rst;
  std::string serial;
};
AdifReport splitAdifReport(std::string_view report, bool threeDigit);

// Entity numbers by DXCC prefix as the log stores it (trailing blanks do not count); the first
// number entered for a prefix wins.
class AdifEntities {
 public:
  // lan.dbf and la1n.dbf (DXCC, ADIF_NBR of records with FIRST_LAND 1), then every ADD_DXCC of
  // la2.dbf whose main prefix is known with a number other than 0. `folder` ends with a
  // separator. Raises the table layer's error when a table cannot be opened.
  static AdifEntities fromReferenceTables(const std::string& folder);

  void add(std::string_view prefix, int number);
  // 0 for a prefix not entered.
  int number(std::string_view dxcc) const;

 private:
  // prefix without trailing blanks -> number
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> numbers_;
};

// Builds ADIF records from the current record of a table with the log record's fields.
// REQUIRES: `source`, `entities` and `modes` outlive the writer.
class AdifRecordWriter {
 public:
  AdifRecordWriter(const table::WorkArea& source, const AdifEntities& entities,
                   const radio::VEL_MODES& modes);

  void setFlags(const AdifFlags& flags) { flags_ = flags; }

  // The record of the source's current record, from two to eleven lines ending "<EOR>" CR LF;
  // empty when the joined callsign is empty. Does not move the source.
  std::string record() const;
  // The same of a record of the source's table kept from a scan (table::RecordBytes).
  std::string record(const table::RecordBytes& kept) const;
  // Appends to `out` what utf8ToCp1252(record(kept)) gives, formatted from the kept bytes
  // (Windows-1252) without a value per field: the export's path. The fields are looked up at the
  // first call, and the mode table once per MODE text, for the writer's life.
  // REQUIRES: the source is not opened again after the first call.
  void appendRecord(const table::RecordBytes& kept, std::string& out) const;
  // Looks up the fields appendRecord reads now: the source's look-up by name keeps a cache, so
  // a writer that is to format on a thread of its own looks them up on the source's thread.
  void lookUpKeptFields() const;
  // The BAND and DXCC tags of the current record, each with its trailing blank; no BAND tag ("")
  // for a band code outside the fixed table whose FREQ lies in no band.
  std::string bandTag() const;
  std::string dxccTag() const;

 private:
  // The fields of a record as build() reads them: values (text in UTF-8), or a kept record's
  // stored bytes (text in Windows-1252).
  class ValueFields;
  class KeptFields;
  // What a MODE text gives: the ADIF pair (in the encoding of the fields read) and whether its
  // reports have three digits.
  struct ModeFacts {
    std::string mode, submode;
    bool three = false;
  };

  // Appends the record `fields` give to `out`; nothing when the joined callsign is empty.
  template <class Fields>
  void build(Fields& fields, std::string& out) const;
  // The position of field `field` of the source's table, looked up once per step of a record's
  // field reads (0: no such field).
  int position(std::string_view field) const;
  // Field `field` of the current record (of kept_ when set).
  xbase::Value value(std::string_view field) const;
  ModeFacts modeFacts(std::string_view mode) const;  // mode: UTF-8

  const table::WorkArea& source_;
  mutable const table::RecordBytes* kept_ = nullptr;  // read instead of the current record, if set
  mutable std::vector<int> positions_;                // by step of a record's field reads
  mutable std::size_t next_ = 0;                      // the step of the next field read
  // Where appendRecord finds each field the builder reads (pos 0: no such field).
  struct KeptField {
    int pos = 0;
    std::uint32_t offset = 0, width = 0;
    char type = 0;
  };
  mutable std::vector<KeptField> keptFields_;  // by the builder's field number; empty until used
  // By the stored bytes of a MODE field, for appendRecord: the facts in Windows-1252.
  mutable std::unordered_map<std::string, ModeFacts, TextHash, std::equal_to<>> keptModes_;
  const AdifEntities& entities_;
  const radio::VEL_MODES& modes_;
  AdifFlags flags_ = allAdifFlags();
};

}  // namespace qsoimport
