#include "maintenance/lotw_import.h"

#include <filesystem>
#include <fstream>

#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace maintenance {

namespace {

// Opens the protocol file for a new block; the heading is written by the caller.
std::ofstream openProtocol(const LotwImportJob& job, const LotwImportEvents& events) {
  const bool exists = std::filesystem::exists(job.protocol);
  const bool append = exists && events.appendToProtocol && events.appendToProtocol(job.protocol);
  return std::ofstream(job.protocol, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
}

}  // namespace

LotwResult importLotwReport(const LotwImportJob& job, const LotwImportEvents& events) {
  LotwResult result;
  table::WorkArea log;
  xbase::Error error;
  if (!log.tryUse(job.logTable, "LOTWLOG", table::OpenOptions{.shared = true, .readOnly = false},
                  &error))
    return result;
  if (!log.setIndex(job.logIndex) || !log.setOrder(1)) return result;

  std::ofstream protocol;
  if (!job.protocol.empty()) {
    protocol = openProtocol(job, events);
    protocol << lotwProtocolHeading(job.today, job.now);
  }
  std::ifstream report(job.report, std::ios::binary);
  if (!report) {
    result.outcome = LotwOutcome::kReportNotOpened;
    return result;
  }

  LotwReaderEvents reader;
  reader.headerCount = events.headerCount;
  reader.goOnWithoutCount = events.goOnWithoutCount;
  reader.record = [&](const std::string& text) {
    LotwRecord record;
    forEachLotwField(text, [&](const std::string& name, const std::string& value) {
      storeLotwField(record, name, value, job.bandCode);
    });
    ++result.read;
    if (bookLotwConfirmation(log, record, job.options)) {
      if (protocol.is_open()) protocol << lotwProtocolLine(record);
      ++result.booked;
    }
    if (events.progress) events.progress(record, result.read, result.booked);
  };
  // The log's index pages go out once at the end, not once per booked QSO.
  table::WriteBatch batch(log);
  result.outcome = readLotwReport(report, reader) ? LotwOutcome::kComplete : LotwOutcome::kStopped;
  batch.end();
  return result;
}

}  // namespace maintenance
