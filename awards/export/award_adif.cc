/*
 * Turns the rows of an award result into an ADIF file by way of the log. Everything that can fail
 * early comes first: the entity numbers, the log with its order, the temporary copy and the output
 * file are opened in turn, and a failure there is reported and ends the export. Then each row is
 * read into a RowQso, looked up in the log by key and copied to the temporary table. The writer
 * renders that table into one string, which is converted and written in a single call. The result
 * server's notifications are suspended during this work and restored before the outcome is
 * reported.
 */
#include "awards/export/award_adif.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "data/log_location.h"
#include "data/table_server.h"
#include "exchange/adif_writer.h"
#include "framework/dialogs/dlgprogress.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/modes.h"

namespace awards {

namespace {

// The award name doubles as the lookup key, since adifExportMember adds "DIPLOM" to it. A new
// entry therefore needs a window class spelled that way.
constexpr AdifExportMember kMembers[] = {
    {"DXCC", "DXCC Award ADIF Export", 2090},
    {"IOTA", "IOTA Award ADIF Export", 2096},
    {"WAZ", "WAZ Award ADIF Export", 2103},
    {"WAS", "WAS Award ADIF Export", 2113},
};

// "File ", " already exists", the keep-or-replace question, " has been created."
constexpr int kFileText = 1925;
constexpr int kExistsText = 1926;
constexpr int kKeepQuestion = 1924;
constexpr int kCreatedText = 2206;
// "$1$ could not be written: $2$"
constexpr int kNotWrittenText = 3882;

// The QSO a row names, as the row holds it.
struct RowQso {
  // The strings keep the padding of their fields, because findQso compares them untrimmed with the
  // log's own padded values.
  std::string call;
  xbase::Date date;
  std::string time;
  std::string mode;
  double band = 0;
};

std::string text(const xbase::Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// A row with a blank callsign yields nullopt and is skipped. A date or band of another type does
// not reject the row: the date keeps its default and the band becomes 0, and the lookup then
// decides.
std::optional<RowQso> rowQso(table::DbServer& result) {
  RowQso q;
  q.call = text(result.fieldGet(xbase::Value("CALL_")));
  if (xbase::TRIM(q.call).empty()) return std::nullopt;
  const xbase::Value date = result.fieldGet(xbase::Value("DATE_"));
  if (date.isDate()) q.date = date.asDate();
  q.time = text(result.fieldGet(xbase::Value("TIME_")));
  q.mode = text(result.fieldGet(xbase::Value("MODE_")));
  const xbase::Value band = result.fieldGet(xbase::Value("BAND_"));
  q.band = band.isNumber() ? band.asNumber() : 0;
  return q;
}

// Positions `log` (controlled by log1: CALLSIGN+DTOS(DATUM)+AZEIT) on the first record of the
// row's callsign, date and time with its mode and band; false when there is none.
bool findQso(table::WorkArea& log, const RowQso& q) {
  // The key is built from whole padded fields so that each part falls at the same offset as in the
  // index expression.
  if (!log.seek(xbase::Value(q.call + xbase::DTOS(q.date) + q.time), false)) return false;
  for (; !log.eof(); log.skip()) {
    // Records with an equal key stand together in the order, so the first one that differs in
    // callsign, date or time ends the search. Mode and band are not in the key and are tested
    // record by record: with CW and SSB contacts of one call at 12:00, a row for SSB passes over
    // the CW one.
    if (text(log.fieldGet("CALLSIGN")) != q.call) return false;
    const xbase::Value date = log.fieldGet("DATUM");
    if (!date.isDate() || !(date.asDate() == q.date)) return false;
    if (text(log.fieldGet("AZEIT")) != q.time) return false;
    const xbase::Value band = log.fieldGet("BAND");
    if (text(log.fieldGet("MODE")) == q.mode && band.isNumber() && band.asNumber() == q.band)
      return true;
  }
  return false;
}

// Every field but the serial number, which the copy leaves empty.
void copyQso(const table::WorkArea& log, table::WorkArea& copy) {
  // Fields are matched by name, which works because the copy is created from the log's own
  // structure.
  copy.append();
  for (int pos = 1; pos <= copy.fcount(); ++pos) {
    const std::string name = copy.fieldName(pos);
    if (name == "QSONBR") continue;
    copy.fieldPut(pos, log.fieldGet(name));
  }
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string title(const AdifExportMember& member) {
  return lang::textOr(member.titleText, "");
}

void reportNotWritten(gui::Window* owner, const AdifExportMember& member, const std::string& file,
                      const std::string& why) {
  gui::messageBox(owner, radio::ERR_MSG(kNotWrittenText, file, why), title(member),
                  gui::MB_OK | gui::MB_ICONSTOP);
}

}  // namespace

const AdifExportMember* adifExportMember(std::string_view windowClass) {
  // The whole name must match, so "iotadiplom" is found but "DXCCDIPLOM5" is not. The pointer
  // returned refers to the static table and needs no release.
  const std::string name = xbase::UPPER(windowClass);
  for (const AdifExportMember& m : kMembers)
    if (name == std::string(m.award) + "DIPLOM") return &m;
  return nullptr;
}

std::string awardAdifPath() {
  return data::programFolder() + "DIPLADIF.ADI";
}

AdifExportResult exportAwardAdif(table::DbServer& result, const AdifExportMember& member,
                                 gui::Window* owner) {
  const std::string folder = data::programFolder();
  const std::string output = awardAdifPath();
  const std::string copyPath = folder + "_a_d_i_f.dbf";
  // The entity numbers first: a country table that cannot be read (missing, or held exclusively
  // by another program) stops the export before the old file is emptied and the grid is held.
  std::optional<qsoimport::AdifEntities> entities;
  // A raised error is caught here and turned into a value, so the user gets a message naming the
  // table's file where the error carries one.
  if (const std::optional<xbase::Error> failed = xbase::trapError(
          [&] { entities = qsoimport::AdifEntities::fromReferenceTables(folder); })) {
    const std::string why = failed->description.empty() ? std::string(xbase::describe(failed->kind))
                                                        : failed->description;
    reportNotWritten(owner, member, output,
                     failed->fileName.empty() ? why : failed->fileName + ": " + why);
    return AdifExportResult::kNotWritten;
  }
  // A copy left by an interrupted export.
  if (os::fileExists(copyPath)) os::deleteFile(copyPath);

  table::WorkArea log;
  xbase::Error error;
  // setOrder gets no error object, so when the order is missing the description stays empty and
  // the message shows the log's path instead.
  if (!log.tryUse(data::logTablePath(), "Adif_log", {.shared = true}, &error) ||
      !log.setIndex(data::logIndexPath(), &error) || !log.setOrder("log1")) {
    reportNotWritten(owner, member, output,
                     error.description.empty() ? data::logTablePath() : error.description);
    return AdifExportResult::kNotWritten;
  }
  table::WorkArea copy;
  if (!table::createTable(copyPath, table::structureFromArray(log.dbStruct()), &error) ||
      !copy.tryUse(copyPath, "DIPLADI", {.shared = false}, &error)) {
    os::deleteFile(copyPath);
    reportNotWritten(owner, member, copyPath, error.description);
    return AdifExportResult::kNotWritten;
  }

  // An existing file is kept and appended to (without a second header) or replaced, as asked.
  bool append = false;
  if (os::fileExists(output)) {
    // No is the default button, and any answer but Yes replaces the file.
    append =
        gui::messageBox(owner, lang::text(kKeepQuestion),
                        lang::text(kFileText) + output + lang::text(kExistsText),
                        gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2) == gui::IDYES;
  }
  // errno is cleared so that an older value cannot be reported; EIO stands in when the call fails
  // without setting it.
  errno = 0;
  File file(std::fopen(os::resolvePath(output).c_str(), append ? "ab" : "wb"));
  std::string why = file ? std::string() : std::strerror(errno ? errno : EIO);
  if (!file) {
    // Both tables are closed before the copy is deleted, since Windows refuses to delete a file
    // that is still open without delete sharing.
    log.close();
    copy.close();
    os::deleteFile(copyPath);
    reportNotWritten(owner, member, output, why);
    return AdifExportResult::kNotWritten;
  }

  // From here to resetNotification there is no return; an early exit added between them would
  // leave the server suspended.
  result.suspendNotification();
  {
    auto progress = gui::create<framework::DLGPROGRESS>(nullptr);
    progress->setCaption(std::string(member.progressCaption));
    progress->setCancel(false);
    progress->setCount(result.lastRec());
    progress->UPDATETEXT("Record # 1");
    progress->show(gui::SW_SHOWNORMAL);
    for (result.goTop(); !result.eof(); result.skip()) {
      const std::uint32_t n = result.recNo();
      progress->UPDATEBOTH(n, "Record # " + std::to_string(n));
      const std::optional<RowQso> qso = rowQso(result);
      // A row without a match is passed over silently, and two rows naming the same QSO put it
      // into the file twice.
      if (qso && findQso(log, *qso)) copyQso(log, copy);
    }
    progress->endDialog(gui::IDOK);
  }
  log.close();

  bool written = false;
  {
    qsoimport::AdifRecordWriter writer(copy, *entities, radio::velModes());
    writer.setFlags(qsoimport::allAdifFlags());
    // The header goes into a new file only, so appending keeps a single <EOH>.
    std::string out =
        append ? std::string() : qsoimport::adifAwardHeader(member.award, data::GCLOGNAME());
    for (copy.goTop(); !copy.eof(); copy.skip()) out += writer.record();
    const std::string bytes = xbase::utf8ToCp1252(out);
    errno = 0;
    written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // fclose flushes the buffer, so a full disk may show only here. It stands left of && so that
    // it runs even after a short write, and release() keeps the deleter from closing the file
    // again.
    written = std::fclose(file.release()) == 0 && written;
    if (!written) why = std::strerror(errno ? errno : EIO);
  }
  // Notifications resume before the move, so that the move to the first row is announced.
  result.resetNotification();
  result.goTop();
  copy.close();
  os::deleteFile(copyPath);

  if (!written) {
    reportNotWritten(owner, member, output, why);
    return AdifExportResult::kNotWritten;
  }
  gui::messageBox(owner, lang::text(kFileText) + output + lang::text(kCreatedText), title(member),
                  gui::MB_OK | gui::MB_ICONINFORMATION);
  return append ? AdifExportResult::kAppended : AdifExportResult::kWritten;
}

}  // namespace awards
