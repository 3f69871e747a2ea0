// The line formats of the export of marked QSOs: the text file (".TXT", columns chosen by the
// 55 field flags of exportFields()) and the IOTA-MEM file (".UPF"). Both read the current record
// of a table with the log record's fields and return one line in memory (UTF-8) ending CR LF;
// the writer encodes it as Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/adif_writer.h"

namespace table {
class RecordBytes;
class WorkArea;
}  // namespace table

namespace logbook {

using ExportFlags = qsoimport::AdifFlags;

// PREFIX, CALLSIGN, SUFFIX, then every flagged field in flag order, joined by `separator` (a
// Windows-1252 character):
// text fields at their full stored width, dates in the current date format, BAND, POINTS and
// QSONBR right-aligned in 3, 6 and 8 characters. Nothing is quoted.
std::string exportTextLine(const table::WorkArea& record, const ExportFlags& flags, char separator);

// The same line for many records of one table: the columns are looked up once.
// REQUIRES: every record given has the layout of `table`.
class TextLineFormat {
 public:
  // `ansiTable`: the table stores its text in Windows-1252 (table::RawScan::ansi()).
  TextLineFormat(const table::WorkArea& table, const ExportFlags& flags, char separator,
                 bool ansiTable = false);
  std::string line(const table::WorkArea& record) const;
  // The same line in Windows-1252, as the file holds it; the text of an ANSI table is taken as
  // stored. Also of a record kept from a scan of the table.
  std::string cp1252Line(const table::WorkArea& record) const;
  std::string cp1252Line(const table::RecordBytes& record) const;

 private:
  struct Column {
    std::string_view field;
    int pos = 0;       // 0: the table lacks the field (reading it by name raises)
    int width = 8;     // of a number
    bool raw = false;  // a text field of an ANSI table: its stored bytes are the file's
  };
  template <class Record>
  std::string build(const Record& record, bool cp1252) const;

  std::vector<Column> columns_;
  char separator_;
};

// "EU-005", a blank, the joined callsign padded or cut to 14 characters, a blank, the remarks
// without trailing blanks.
std::string exportUpfLine(const table::WorkArea& record);
std::string exportUpfLine(const table::RecordBytes& record);

}  // namespace logbook
