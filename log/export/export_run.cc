#include "log/export/export_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/log_file.h"
#include "data/log_location.h"
#include "exchange/adif_writer.h"
#include "log/export/export_fields.h"
#include "log/export/kept_texts.h"
#include "log/export/marked_records.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/append_from.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/raw_scan.h"
#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "radio/modes.h"

namespace logbook {
namespace {

// Cores the export of a log scanned in parts uses at most: the walk's and the formatters'.
constexpr std::uint32_t kFormatThreads = 4;
// Kept texts written from one piece joined on threads from this many on.
constexpr std::size_t kJoinedTexts = 4096;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool marked(const table::WorkArea& area, char mark) {
  const xbase::Value v = area.fieldGet("SQSL");
  return v.isString() && !v.asString().empty() && v.asString()[0] == mark;
}

// Whether the formats read every field they name from a record's bytes without an error: an
// error raised goes to the error handler, which runs on the caller's thread only.
bool formatsWithoutErrors(const table::WorkArea& area) {
  auto plain = [&](std::string_view name) {
    const table::FieldDescriptor* f = area.fieldInfo(area.fieldPos(name));
    return f && std::string_view("CNDFL").find(f->type) != std::string_view::npos;
  };
  for (std::string_view name : {"PREFIX", "CALLSIGN", "SUFFIX"})
    if (!plain(name)) return false;
  for (const ExportField& field : exportFields())
    if (!plain(field.field)) return false;
  return true;
}

// marked() for every record of one area, the field found once: a text field's first stored byte
// is the mark's own (the marks are ASCII in every code page).
struct MarkTest {
  char mark;
  const table::WorkArea* area = nullptr;
  int pos = 0;
  bool text = false;
  bool operator()(table::WorkArea& a) {
    if (&a != area) {
      area = &a;
      pos = a.fieldPos("SQSL");
      const table::FieldDescriptor* field = a.fieldInfo(pos);
      text = field && field->type == 'C';
    }
    if (!text) return marked(a, mark);  // raises as the field does
    const std::string v = a.fieldGetRaw(pos);
    return !v.empty() && v[0] == mark;
  }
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

namespace {

// The LoTW state of the server's current record, written to a file, and what the owner is told.
void markUploaded(table::DbServer& server, const std::string& mode, const ExportOwner& owner) {
  if (mode == "E" || mode == "S") {
    if (xbase::RTRIM(server.fieldGet(xbase::Value("LOTW_STATE")).asString()) != "C")
      server.fieldPut(xbase::Value("LOTW_STATE"), xbase::Value("U"));
    if (mode == "S" && owner.updateLogLotw) owner.updateLogLotw();
  } else if (mode == "Q" && owner.setLotw2u) {
    owner.setLotw2u(server.fieldGet(xbase::Value("QSONBR")).asNumber());
  }
}

int writeTextExport(table::DbServer& server, const TextExport& job, const ExportOwner& owner) {
  // The entity numbers first: a country table that cannot be read stops the export before the
  // old file is emptied.
  std::unique_ptr<qsoimport::AdifEntities> entities;
  if (job.format == ExportFormat::kAdif)
    entities = std::make_unique<qsoimport::AdifEntities>(
        qsoimport::AdifEntities::fromReferenceTables(os::programFolder()));
  errno = 0;
  File file(std::fopen(os::resolvePath(job.path).c_str(), job.replace ? "wb" : "ab"));
  if (!file) return errno ? errno : EIO;
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);
  // Records appended to a file that holds some already follow its header: a second header amid
  // the records is no ADIF, and readers stop at it.
  const bool continues =
      !job.replace && std::fseek(file.get(), 0, SEEK_END) == 0 && std::ftell(file.get()) > 0;

  table::WorkArea& area = server.area();
  const std::uint32_t before = server.recNo();
  if (job.mode == "Q" && owner.indexDbf) owner.indexDbf(job.sortByManager);

  // The caller's own filter stays in force: marked-only skips the other records instead of
  // replacing it.
  const char mark = exportMark(job.mode);
  const TextLineFormat textLine(area, job.flags, job.separator,
                                area.used() && table::RawScan(area).ansi());
  std::unique_ptr<qsoimport::AdifRecordWriter> adif;
  std::string out;  // Windows-1252, written a block at a time
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  int failed = 0;  // the error number of the first write that failed: the file is not whole
  auto noteFailure = [&](int error) {
    if (!failed) failed = error ? error : EIO;
  };
  auto flush = [&] {
    errno = 0;
    if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) noteFailure(errno);
    out.clear();
  };
  if (job.format == ExportFormat::kAdif) {
    adif = std::make_unique<qsoimport::AdifRecordWriter>(area, *entities, radio::velModes());
    if (!continues) out += xbase::utf8ToCp1252(qsoimport::adifLogHeader(job.logName));
    adif->setFlags(job.flags);
    adif->lookUpKeptFields();  // the formatter may use it on its thread
  }
  // Appends the line or ADIF record of `record`: the area's current record, or the bytes of one
  // (table::RecordBytes).
  auto formatted = [&](const auto& record, std::string& text) {
    switch (job.format) {
      case ExportFormat::kAdif:
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, table::RecordBytes>)
          adif->appendRecord(record, text);
        else
          text += xbase::utf8ToCp1252(adif->record());
        break;
      case ExportFormat::kIotaMem:
        text += xbase::utf8ToCp1252(exportUpfLine(record));
        break;
      default:
        text += textLine.cp1252Line(record);
        break;
    }
  };
  // Kept texts stand for the records while nothing but the export changes the table: the owner's
  // LoTW call-backs of modes "S" and "Q" may write any record.
  const bool keepTexts =
      job.markedOnly && !(job.lotw && job.mode != "E") && formatsWithoutErrors(area);
  std::optional<KeptFormatter> formatter;
  // The ADIF records the formatter has not reached when the walk needs them are formatted on
  // this thread too, with a writer of its own (each thread has one).
  std::vector<std::unique_ptr<qsoimport::AdifRecordWriter>> writers;
  auto adifFormat = [&] {
    writers.push_back(
        std::make_unique<qsoimport::AdifRecordWriter>(area, *entities, radio::velModes()));
    qsoimport::AdifRecordWriter* writer = writers.back().get();
    writer->setFlags(job.flags);
    writer->lookUpKeptFields();
    return KeptFormat([writer](const table::RecordBytes& record, std::string& text) {
      writer->appendRecord(record, text);
    });
  };
  std::optional<MarkedRecords> known;
  if (job.markedOnly) {
    known.emplace(mark);
    // A large log is scanned in parts side by side; the ADIF records of its marked QSOs are then
    // formatted on a thread per core while the walk goes on. The other formats read values, which
    // one thread at a time makes: they keep the formatter's one thread beside this one's scan.
    MarkedRecords::MakeFormatter adifFormatter;
    if (keepTexts && adif)
      adifFormatter = [&]() -> KeptFormatter& {
        std::vector<KeptFormat> formats;
        // One core is left to the walk.
        for (std::uint32_t t = std::max(table::RangeScan::partsSideBySide(kFormatThreads), 2u) - 1;
             t > 0; --t)
          formats.push_back(adifFormat());
        return formatter.emplace(area, std::move(formats), adifFormat());
      };
    const bool split = (!keepTexts || adif) && known->scanInParts(area, adifFormatter);
    if (!split) {
      if (keepTexts)
        formatter.emplace(
            area,
            [&](const table::RecordBytes& record, std::string& text) { formatted(record, text); },
            adif ? adifFormat() : KeptFormat{});
      known->scan(area, formatter ? &*formatter : nullptr);
    }
  }
  auto wanted = [&] {
    if (!job.markedOnly) return true;
    const std::uint32_t r = server.recNo();
    return known->scanned(r) ? known->marked(r) : marked(area, mark);
  };
  // With the marks known by number, the walk passes the entries of the order they turn down
  // without a move for each: a few marked QSOs of a large log cost a pass over the index.
  const table::WorkArea::RecnoTest markedNumber = known ? known->walkTest() : nullptr;
  auto next = [&] { known ? server.skipTo(markedNumber) : server.skip(); };

  // While the formatter works, the walk notes the kept texts it meets; they are written once it
  // is done, before anything the walk formats itself (which uses the formatter's writer). The
  // LoTW marking notes each record whose text is not empty: it needs each text as the walk meets
  // it.
  const KeptTexts* texts = nullptr;
  std::vector<std::uint32_t> pending;
  std::vector<std::uint32_t> written;  // the records to mark as uploaded to LoTW
  auto settle = [&] {
    if (texts || !formatter) return;
    texts = &formatter->texts();
    // Many texts are joined in one piece on threads side by side, then written in one call.
    // (Written from where they lie, a piece each, they took the system three times as long.)
    if (pending.size() >= kJoinedTexts) {
      const JoinedTexts joined =
          joinTexts(*texts, pending, table::RangeScan::partsSideBySide(kFormatThreads));
      flush();
      errno = 0;
      if (std::fwrite(joined.bytes.get(), 1, joined.size, file.get()) != joined.size)
        noteFailure(errno);
      pending.clear();
      return;
    }
    // The texts lie in file order, met here in the caller's: the next few are fetched ahead.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      if (i + kAhead < pending.size()) {
        const std::string_view ahead = (*texts)[pending[i + kAhead]];
        for (std::size_t at = 0; at < ahead.size(); at += 64) __builtin_prefetch(ahead.data() + at);
      }
      out += (*texts)[pending[i]];
      if (out.size() >= kBlock) flush();
    }
    pending.clear();
  };
  if (job.lotw) settle();
  // Where every marked record's text is kept and none is marked back, their sequence in the
  // caller's order is all the walk gives: it is read from the order at once, while the formatter
  // works, instead of a move to each.
  std::vector<std::uint32_t> sequence;
  const bool walked = formatter && !job.lotw && area.orderedNumbers(markedNumber, &sequence) &&
                      known->keptRanks(sequence, &pending);
  if (!walked) {
    pending.clear();
    server.goTop();
  }

  for (; !walked && !server.eof(); next()) {
    if (!wanted()) continue;
    const std::optional<std::uint32_t> rank =
        known ? known->keptRank(server.recNo()) : std::nullopt;
    if (rank && !texts) {
      pending.push_back(*rank);
      continue;
    }
    const std::size_t before = out.size();
    if (rank) {
      out += (*texts)[*rank];
    } else {
      settle();
      formatted(area, out);
    }
    if (out.size() == before) continue;
    if (out.size() >= kBlock) flush();
    if (job.lotw) written.push_back(server.recNo());
  }
  settle();
  flush();

  errno = 0;
  if (std::fclose(file.release()) != 0) noteFailure(errno);
  // Only a file written whole has reached what it is uploaded from.
  if (!failed) {
    for (const std::uint32_t r : written) {
      server.goTo(r);
      markUploaded(server, job.mode, owner);
    }
  }
  server.commit();
  server.goTo(before);
  return failed;
}

}  // namespace

int runTextExport(table::DbServer& server, const TextExport& job, const ExportOwner& owner) {
  const std::uint32_t before = server.recNo();
  try {
    return writeTextExport(server, job, owner);
  } catch (const KeptRecordLost&) {
    // The file lost records while the export ran: what was written is incomplete.
    server.goTo(before);
    return EIO;
  }
}

DbaseCheck checkDbaseTarget(const std::string& folder, const std::string& name) {
  if (name.empty()) return DbaseCheck::kEmptyName;
  const std::string path = folder + name + ".DBF";
  // The log's own name is refused wherever the log lies: a copy under it beside the program is
  // easily taken for the log.
  if (name == xbase::ALLTRIM(data::GCLOGNAME()) || isActiveLogTable(path))
    return DbaseCheck::kActiveLog;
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
  if (job.markedOnly) options.condition = MarkTest{mark};
  if (job.mode == "E" || job.mode == "S") {
    // The append reads the table file: what the caller's server holds unsaved (a value typed
    // into the current QSO) goes there first, as the text formats read it through the server.
    server.commit();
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
