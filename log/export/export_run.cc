#include "log/export/export_run.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "data/log_file.h"
#include "data/log_location.h"
#include "import/adif_writer.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/append_from.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "radio/modes.h"

namespace logbook {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool marked(const table::WorkArea& area, char mark) {
  const xbase::Value v = area.fieldGet("SQSL");
  return v.isString() && !v.asString().empty() && v.asString()[0] == mark;
}

// Which records carry the mark, by record number, read in file order a block at a time: a walk
// in the caller's order then reads only the records it writes instead of every record (one read
// each). Records beyond the scan (appended meanwhile) are not in it.
std::vector<bool> markedRecords(table::WorkArea& area, char mark) {
  std::vector<bool> out;
  const int pos = area.fieldPos("SQSL");
  if (pos == 0) return out;
  const table::FieldDescriptor* field = area.fieldInfo(pos);
  if (!field || field->type != 'C') return out;
  table::RawScan scan(area);
  while (scan.next()) {
    if (scan.recNo() >= out.size()) out.resize(std::size_t{scan.recNo()} + 1);
    const std::string_view v = scan.field(pos);
    out[scan.recNo()] = !v.empty() && v[0] == mark;
  }
  return out;
}

}  // namespace

bool isActiveLogTable(const std::string& table) {
  std::error_code ea, eb;
  const auto a = std::filesystem::weakly_canonical(os::resolvePath(table), ea);
  const auto b = std::filesystem::weakly_canonical(os::resolvePath(data::logTablePath()), eb);
  return !ea && !eb && a == b;
}

const char* exportExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::kDbase:
      return ".DBF";
    case ExportFormat::kIotaMem:
      return ".UPF";
    case ExportFormat::kText:
      return ".TXT";
    case ExportFormat::kAdif:
      return ".ADI";
  }
  return "";
}

char exportMark(const std::string& mode) {
  return mode == "E" ? '#' : 'M';
}

int runTextExport(table::DbServer& server, const TextExport& job, const ExportOwner& owner) {
  errno = 0;
  File file(std::fopen(os::resolvePath(job.path).c_str(), job.replace ? "wb" : "ab"));
  if (!file) return errno ? errno : EIO;
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);

  table::WorkArea& area = server.area();
  const std::uint32_t before = server.recNo();
  if (job.mode == "Q" && owner.indexDbf) owner.indexDbf(job.sortByManager);

  // The caller's own filter stays in force: marked-only skips the other records instead of
  // replacing it.
  const char mark = exportMark(job.mode);
  std::vector<bool> known;
  if (job.markedOnly) known = markedRecords(area, mark);
  auto wanted = [&] {
    if (!job.markedOnly) return true;
    const std::uint32_t r = server.recNo();
    return r < known.size() ? bool(known[r]) : marked(area, mark);
  };
  server.goTop();

  const TextLineFormat textLine(area, job.flags, job.separator,
                                area.used() && table::RawScan(area).ansi());
  std::unique_ptr<qsoimport::AdifEntities> entities;
  std::unique_ptr<qsoimport::AdifRecordWriter> adif;
  auto write = [&](const std::string& text) {
    const std::string bytes = xbase::utf8ToCp1252(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  };
  if (job.format == ExportFormat::kAdif) {
    entities = std::make_unique<qsoimport::AdifEntities>(
        qsoimport::AdifEntities::fromReferenceTables(os::programFolder()));
    adif = std::make_unique<qsoimport::AdifRecordWriter>(area, *entities, radio::velModes());
    write(qsoimport::adifLogHeader(job.logName));
    adif->setFlags(job.flags);
  }

  for (; !server.eof(); server.skip()) {
    if (!wanted()) continue;
    std::string bytes;  // Windows-1252
    switch (job.format) {
      case ExportFormat::kAdif:
        bytes = xbase::utf8ToCp1252(adif->record());
        break;
      case ExportFormat::kIotaMem:
        bytes = xbase::utf8ToCp1252(exportUpfLine(area));
        break;
      default:
        bytes = textLine.cp1252Line(area);
        break;
    }
    if (bytes.empty()) continue;
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    if (!job.lotw) continue;
    if (job.mode == "E" || job.mode == "S") {
      if (xbase::RTRIM(server.fieldGet(xbase::Value("LOTW_STATE")).asString()) != "C")
        server.fieldPut(xbase::Value("LOTW_STATE"), xbase::Value("U"));
      if (job.mode == "S" && owner.updateLogLotw) owner.updateLogLotw();
    } else if (job.mode == "Q" && owner.setLotw2u) {
      owner.setLotw2u(server.fieldGet(xbase::Value("QSONBR")).asNumber());
    }
  }

  file.reset();
  server.commit();
  server.goTo(before);
  return 0;
}

DbaseCheck checkDbaseTarget(const std::string& folder, const std::string& name) {
  if (name.empty()) return DbaseCheck::kEmptyName;
  const std::string path = folder + name + ".DBF";
  if (isActiveLogTable(path)) return DbaseCheck::kActiveLog;
  for (const char* reserved : {"ROUNDQSO", "VELMAR", "VEL_SRCH", "VELMARW", "LOG_SAVE"})
    if (xbase::UPPER(name) == reserved) return DbaseCheck::kReserved;
  if (!std::filesystem::exists(os::resolvePath(path))) return DbaseCheck::kOk;
  table::WorkArea target;
  xbase::Error error;  // a table held elsewhere is reported when the export opens it
  if (!target.tryUse(path, "SUCHE", table::OpenOptions{false, false}, &error))
    return DbaseCheck::kOk;
  const bool fits = target.fieldName(2) == "CALLSIGN" && target.fieldName(7) == "MODE" &&
                    target.fieldName(24) == "SPEZ";
  return fits ? DbaseCheck::kOk : DbaseCheck::kWrongStructure;
}

std::uint32_t runDbaseExport(table::DbServer& server, const DbaseExport& job,
                             const ExportOwner& owner) {
  const bool exists = std::filesystem::exists(os::resolvePath(job.path));
  if (!exists) {
    xbase::Error error;
    if (!table::createTable(job.path, table::structureOf(data::logFileDefinition()), &error))
      xbase::raiseError(error);
  }
  table::WorkArea target;
  target.use(job.path, "SUCHE", table::OpenOptions{false, false});
  if (exists && !job.keepRecords) target.zap();

  const char mark = exportMark(job.mode);
  table::TransferOptions options;
  if (job.markedOnly) options.condition = [mark](table::WorkArea& a) { return marked(a, mark); };
  if (job.mode == "E" || job.mode == "S") {
    const std::string source = job.mode == "E" ? data::logTablePath() : job.searchTable;
    std::uint32_t added = 0;
    xbase::Error error;
    if (!table::appendFrom(target, source, options, &added, &error)) xbase::raiseError(error);
    target.close();
    return added;
  }
  if (job.markedOnly) return 0;  // the QSL windows hand over exactly what they want written
  if (owner.indexDbf) owner.indexDbf(job.sortByManager);
  table::WorkArea& from = server.area();
  std::uint32_t added = 0;
  for (server.goTop(); !server.eof(); server.skip()) {
    target.append();
    for (int pos = 1; pos <= target.fcount(); ++pos) {
      const std::string name = target.fieldName(pos);
      if (name == "SQSL" || from.fieldPos(name) == 0) continue;
      target.fieldPut(pos, from.fieldGet(name));
    }
    ++added;
  }
  target.close();
  return added;
}

}  // namespace logbook
