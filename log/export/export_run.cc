#include "log/export/export_run.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/log_file.h"
#include "data/log_location.h"
#include "exchange/adif_writer.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/append_from.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/kept_records.h"
#include "platform/table/raw_scan.h"
#include "platform/table/record_bytes.h"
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

// The records that carry the mark, found by one scan in file order a block at a time: a walk in
// the caller's order then reads only the records it writes instead of every record. With
// keepBytes the scan also keeps the bytes of the marked records up to a budget, so that the walk
// formats them without a read each; the rest are read when written. Records beyond the scan
// (appended meanwhile) are not in it.
class MarkedRecords {
 public:
  MarkedRecords(table::WorkArea& area, char mark, bool keepBytes) {
    const int pos = area.fieldPos("SQSL");
    if (pos == 0) return;
    const table::FieldDescriptor* field = area.fieldInfo(pos);
    if (!field || field->type != 'C') return;
    table::RawScan scan(area);
    keepBytes = keepBytes && scan.ansi();
    if (keepBytes) kept_.emplace(scan.recordLength());
    std::uint32_t last = 0;
    while (scan.next()) {
      const std::uint32_t r = last = scan.recNo();
      while (r >= scanned_) {
        words_.push_back(0);
        ranks_.push_back(marked_);
        scanned_ += 64;
      }
      const std::string_view v = scan.field(pos);
      if (v.empty() || v[0] != mark) continue;
      words_[r / 64] |= std::uint64_t{1} << (r % 64);
      ++marked_;
      if (keepBytes) keep(scan.record());
    }
    scanned_ = words_.empty() ? 0 : last + 1;
  }

  // Whether the scan saw record `recno` (beyond it the record itself decides).
  bool scanned(std::uint32_t recno) const { return recno < scanned_; }
  bool marked(std::uint32_t recno) const {
    return scanned(recno) && (words_[recno / 64] >> (recno % 64) & 1);
  }
  // A marked record's bytes as the scan read them; empty when not kept.
  std::string_view bytes(std::uint32_t recno) const {
    if (!marked(recno)) return {};
    // Records are kept in file order: a record's place is the count of marked ones before it.
    const std::uint64_t before = words_[recno / 64] & ((std::uint64_t{1} << (recno % 64)) - 1);
    const std::uint32_t at = ranks_[recno / 64] + static_cast<std::uint32_t>(std::popcount(before));
    if (!kept_ || at >= kept_->size()) return {};
    return (*kept_)[at];
  }

 private:
  // Bytes kept at most: the marked records of a log of a few hundred thousand QSOs.
  static constexpr std::size_t kBudget = std::size_t{128} << 20;

  // Keeps the next marked record while the budget lasts.
  void keep(std::string_view record) {
    const std::uint32_t n = kept_->size();
    if (n + 1 < marked_ || std::size_t{n + 1} * kept_->recordLength() > kBudget) return;
    kept_->keep(record);
  }

  // The marks one bit per record number, and the count of marks before each word: small enough
  // to stay in cache while the walk tests every record in the caller's order.
  std::vector<std::uint64_t> words_;
  std::vector<std::uint32_t> ranks_;
  std::uint32_t scanned_ = 0;  // records 0 .. scanned_ - 1 are known
  std::uint32_t marked_ = 0;
  std::optional<table::KeptRecords> kept_;  // the first marked records, in file order
};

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
  // Kept bytes stand for the records while nothing but the export changes the table: the owner's
  // LoTW call-backs of modes "S" and "Q" may write any record.
  const bool keepBytes = !(job.lotw && job.mode != "E");
  std::optional<MarkedRecords> known;
  if (job.markedOnly) known.emplace(area, mark, keepBytes);
  auto wanted = [&] {
    if (!job.markedOnly) return true;
    const std::uint32_t r = server.recNo();
    return known->scanned(r) ? known->marked(r) : marked(area, mark);
  };
  // With the marks known by number, the walk passes the entries of the order they turn down
  // without a move for each: a few marked QSOs of a large log cost a pass over the index.
  const table::WorkArea::RecnoTest markedNumber = [&](std::uint32_t r) {
    return !known->scanned(r) || known->marked(r);
  };
  auto next = [&] { known ? server.skipTo(markedNumber) : server.skip(); };
  server.goTop();

  const TextLineFormat textLine(area, job.flags, job.separator,
                                area.used() && table::RawScan(area).ansi());
  std::unique_ptr<qsoimport::AdifEntities> entities;
  std::unique_ptr<qsoimport::AdifRecordWriter> adif;
  std::string out;  // Windows-1252, written a block at a time
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  auto flush = [&] {
    std::fwrite(out.data(), 1, out.size(), file.get());
    out.clear();
  };
  if (job.format == ExportFormat::kAdif) {
    entities = std::make_unique<qsoimport::AdifEntities>(
        qsoimport::AdifEntities::fromReferenceTables(os::programFolder()));
    adif = std::make_unique<qsoimport::AdifRecordWriter>(area, *entities, radio::velModes());
    out += xbase::utf8ToCp1252(qsoimport::adifLogHeader(job.logName));
    adif->setFlags(job.flags);
  }

  table::RecordBytes keptRecord(area);
  for (; !server.eof(); next()) {
    if (!wanted()) continue;
    const std::string_view kept = known ? known->bytes(server.recNo()) : std::string_view();
    keptRecord.view(kept);
    const std::size_t before = out.size();
    switch (job.format) {
      case ExportFormat::kAdif:
        if (kept.empty())
          out += xbase::utf8ToCp1252(adif->record());
        else
          adif->appendRecord(keptRecord, out);
        break;
      case ExportFormat::kIotaMem:
        out += xbase::utf8ToCp1252(kept.empty() ? exportUpfLine(area) : exportUpfLine(keptRecord));
        break;
      default:
        out += kept.empty() ? textLine.cp1252Line(area) : textLine.cp1252Line(keptRecord);
        break;
    }
    if (out.size() == before) continue;
    if (out.size() >= kBlock) flush();
    if (!job.lotw) continue;
    if (job.mode == "E" || job.mode == "S") {
      if (xbase::RTRIM(server.fieldGet(xbase::Value("LOTW_STATE")).asString()) != "C")
        server.fieldPut(xbase::Value("LOTW_STATE"), xbase::Value("U"));
      if (job.mode == "S" && owner.updateLogLotw) owner.updateLogLotw();
    } else if (job.mode == "Q" && owner.setLotw2u) {
      owner.setLotw2u(server.fieldGet(xbase::Value("QSONBR")).asNumber());
    }
  }
  flush();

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
