#include "data/side_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/append_from.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace data {

namespace {

struct SideTable {
  const char* tableFile;
  const char* alias;
  int minWidth;  // of CALLSIGN; also the width of the empty callsign that is removed
  std::vector<std::pair<const char*, const char*>> backups;  // file, backup copy
  std::vector<const char*> replacedFiles;                    // deleted before re-creation
  const char* indexFile;
  void (*make)();
};

void createOrRaise(const char* name, const std::vector<table::FieldSpec>& fields) {
  xbase::Error error;
  if (!table::createTable(os::programFolder() + name, fields, &error)) xbase::raise(error);
}

void backupFailed(const std::string& file, int code) {
  xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kWriteFailed,
                            .subsystem = "VELMAR",
                            .operation = "COPY FILE",
                            .description = "Backup copy failed; the table was not converted",
                            .osCode = code,
                            .fileName = file});
}

void check(const SideTable& t) {
  const std::string folder = os::programFolder();
  if (!os::fileExists(folder + t.tableFile)) {
    t.make();
    return;
  }
  const table::OpenOptions exclusive{.shared = false, .readOnly = false};
  table::WorkArea area;
  area.use(folder + t.tableFile, t.alias, exclusive);

  if (static_cast<int>(area.fieldInfo(1)->width) < t.minWidth) {
    area.close();
    // Without a complete backup the old table is the only copy of its records: keep it.
    for (const auto& [file, backup] : t.backups) {
      if (const int code = os::copyFile(folder + file, folder + backup, true); code != 0) {
        backupFailed(folder + backup, code);
        return;
      }
    }
    for (const char* file : t.replacedFiles) os::deleteFile(folder + file);
    t.make();
    area.use(folder + t.tableFile, t.alias, exclusive);
    xbase::Error error;
    if (!table::appendFrom(area, folder + t.backups.front().second, {}, nullptr, &error))
      xbase::raise(error);
  }

  const std::uint32_t before = area.lastRec();
  const std::string empty = xbase::SPACE(t.minWidth);
  for (std::uint32_t recno = 1; recno <= before; ++recno) {
    area.goTo(recno);
    if (area.fieldGet("CALLSIGN").asString() == empty) area.deleteRecord();
  }
  area.pack();
  const std::uint32_t after = area.lastRec();
  area.close();
  if (before != after) os::deleteFile(folder + t.indexFile);
}

}  // namespace

void MAKE_QN() {
  createOrRaise("QSONOTIZ.DBF", {{"CALLSIGN", 'C', 10, 0}, {"QSOTEXT", 'M', 10, 0}});
}

void MAKE_QI() {
  createOrRaise("QSLIMAGE.DBF", {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}});
}

void CHK_QN() {
  static const SideTable notes{"QSONOTIZ.DBF",
                               "_notiz",
                               10,
                               {{"QSONOTIZ.DBF", "_QSONOT_.DBF"}, {"QSONOTIZ.FPT", "_QSONOT_.FPT"}},
                               {"QSONOTIZ.DBF", "QSONOTIZ.FPT", "qsonotiz.cdx"},
                               "qsonotiz.cdx",
                               MAKE_QN};
  check(notes);
}

void CHK_QI() {
  static const SideTable images{"QSLIMAGE.DBF",
                                "_image",
                                26,
                                {{"QSLIMAGE.DBF", "_QSLIMG_.DBF"}},
                                {"QSLIMAGE.DBF", "qslIMAGE.cdx"},
                                "qslIMAGE.cdx",
                                MAKE_QI};
  check(images);
}

}  // namespace data
