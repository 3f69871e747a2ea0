/*
 * Turns the records of a contest log into FdQso values and looks up country names for them.
 * openChosenLog gets the path from the evaluation window, opens the log and sets the contest days,
 * which has to happen before reading because every list is filtered by inPeriod. records sorts in
 * memory, while callOrder and dxccOrder let recordsInOrder build an index file and walk it. These
 * walks move the work area, whose present record current reads. fdLogWithCountries then joins a
 * finished list with the names from CountryTables.
 */
#include "contest/contest_log.h"

#include "contest/contest_services.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/xbase/date.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace contest {

namespace {

// Shared and read-only, so a log that is in use elsewhere in shared mode can still be evaluated.
constexpr table::OpenOptions kReadShared{.shared = true, .readOnly = true};

// Opens `table` of the program folder with the order of its first-land records on DXCC in `bag`.
void openCountries(table::WorkArea& area, const char* table, const char* alias, const char* bag) {
  const std::string folder = os::programFolder();
  // A missing table or a failed opening leaves the area unused without a message; the look-up then
  // passes over it.
  if (!os::fileExists(folder + table)) return;
  if (!area.tryUse(folder + table, alias, kReadShared, nullptr)) return;
  area.clearIndex();
  // A record struck off in the editor stays in the file until a pack can have the table.
  area.setDeletedShown(false);
  const std::string bagPath = folder + bag;
  // An index file left from an earlier run would describe old records, so it is removed and built
  // anew.
  os::deleteFile(bagPath);
  // On failure the area is closed, because a seek needs this order; used() then tells the look-up
  // to skip the table.
  if (table::writeOrders(area, bagPath, {table::OrderSpec("fddxcc", "DXCC", "FIRST_LAND==1")}) !=
          table::CreateResult::kOk ||
      !area.setIndex(bagPath))
    area.close();
}

std::string text(const table::WorkArea& area, const char* field) {
  return area.fieldGet(field).asString();
}

// The name of the callsign field: the field's second place, which the oldest layouts call CALL.
std::string callsignField(const table::WorkArea& area) {
  return area.fieldPos("CALLSIGN") ? std::string("CALLSIGN") : area.fieldName(2);
}

// A field the log layout gained after its first 26 fields: a contest log of an older layout,
// which the structure check accepts, lacks it and reads it as blank.
xbase::Value laterField(const table::WorkArea& area, const char* field) {
  // Position 0 means the field does not exist. The NIL returned then becomes an empty text or 0 in
  // current.
  const int pos = area.fieldPos(field);
  return pos ? area.fieldGet(pos) : xbase::Value();
}

// The date of a text "DD.MM.YYYY" (the form the date field suggests); none for any other text.
std::optional<xbase::Date> contestDate(std::string_view text) {
  const std::string t = xbase::ALLTRIM(text);
  // "01.07.2023" passes; "1.7.2023" has 8 characters and is refused.
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return std::nullopt;
  // With digits proved at these places, the stoi calls below can neither throw nor take a sign.
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  const int day = std::stoi(t.substr(0, 2)), month = std::stoi(t.substr(3, 2));
  const int year = std::stoi(t.substr(6, 4));
  if (month < 1 || month > 12) return std::nullopt;
  const xbase::Date date = xbase::Date::fromYmd(year, month, day);
  // Reading day and month back refuses days the month does not have, such as 31.02., whether they
  // come back empty or shifted.
  if (date.empty() || xbase::DAY(date) != day || xbase::MONTH(date) != month) return std::nullopt;
  return date;
}

}  // namespace

ContestLog::ContestLog(std::string_view file, std::string_view alias) {
  area_.use(file, alias, kReadShared);
  area_.clearIndex();
}

std::unique_ptr<ContestLog> ContestLog::tryOpen(std::string_view file, std::string_view alias,
                                                xbase::Error* error) {
  // The default constructor is private, so make_unique could not reach it.
  std::unique_ptr<ContestLog> log(new ContestLog);
  if (!log->area_.tryUse(file, alias, kReadShared, error)) return nullptr;
  log->area_.clearIndex();
  return log;
}

FdQso ContestLog::current() const {
  FdQso q;
  q.prefix = text(area_, "PREFIX");
  q.callsign = text(area_, callsignField(area_).c_str());
  q.suffix = text(area_, "SUFFIX");
  q.azeit = text(area_, "AZEIT");
  q.grpt = text(area_, "GRPT");
  q.erpt = text(area_, "ERPT");
  q.dxcc = text(area_, "DXCC");
  q.cn = text(area_, "CN");
  q.band = static_cast<int>(area_.fieldGet("BAND").asNumber());
  q.locator = text(area_, "LOCATOR");
  const xbase::Value wpx = laterField(area_, "WPX"), points = laterField(area_, "POINTS");
  q.wpx = wpx.isString() ? wpx.asString() : std::string();
  q.points = points.isNumber() ? static_cast<int>(points.asNumber()) : 0;
  const xbase::Value date = area_.fieldGet("DATUM");
  {
    // The guard makes DTOC write a four-digit year, and the block limits that setting to this one
    // conversion.
    const xbase::CenturyGuard century(true);
    q.date = xbase::DTOC(date.isDate() ? date.asDate() : xbase::Date());
  }
  q.dig = text(area_, "DIG");
  return q;
}

void ContestLog::limitToContestDate(std::string_view date) {
  // A text that is no date also removes a limit set earlier.
  first_ = contestDate(date);
}

bool ContestLog::inPeriod() const {
  if (!first_) return true;
  const xbase::Value date = area_.fieldGet("DATUM");
  // A QSO without a date is kept: nothing places it outside the contest.
  if (!date.isDate() || date.asDate().empty()) return true;
  // Whole days are compared, not hours: with 01.07. as first day, everything on 01.07. and 02.07.
  // counts.
  return date.asDate() >= *first_ && date.asDate() <= *first_ + 1;
}

std::vector<FdQso> ContestLog::records(int band) {
  std::vector<std::pair<std::string, FdQso>> timed;
  const int bandPos = area_.fieldPos("BAND");
  for (area_.goTop(); !area_.eof(); area_.skip()) {
    if (band != 0 && static_cast<int>(area_.fieldGet(bandPos).asNumber()) != band) continue;
    if (!inPeriod()) continue;
    const xbase::Value date = area_.fieldGet("DATUM");
    FdQso q = current();
    // DTOS gives year, month and day in that order, so comparing texts compares times: "20230701"
    // sorts before "20230702" whatever begin times follow.
    timed.emplace_back(xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date()) + q.azeit,
                       std::move(q));
  }
  // A stable sort keeps QSOs with the same date and begin time in record order.
  std::ranges::stable_sort(timed, {}, &std::pair<std::string, FdQso>::first);
  std::vector<FdQso> qsos;
  qsos.reserve(timed.size());
  for (auto& [key, q] : timed) qsos.push_back(std::move(q));
  return qsos;
}

std::vector<FdQso> ContestLog::recordsInOrder(const std::string& bag, const table::OrderSpec& spec,
                                              bool* built) {
  os::deleteFile(bag);
  std::vector<FdQso> qsos;
  // The index is attached only when it was written; otherwise the caller gets an empty list and a
  // false *built.
  const bool ok =
      table::writeOrders(area_, bag, {spec}) == table::CreateResult::kOk && area_.setIndex(bag);
  if (built) *built = ok;
  if (!ok) return qsos;
  for (area_.goTop(); !area_.eof(); area_.skip())
    if (inPeriod()) qsos.push_back(current());
  // Detaching lets a later walk run in record order again.
  area_.closeIndex(bag);
  return qsos;
}

std::string ContestLog::callBag() {
  return os::programFolder() + "callbnd.CDX";
}

std::string ContestLog::dxccBag() {
  return os::programFolder() + "dxccbnd.CDX";
}

std::vector<FdQso> ContestLog::callOrder(int band, bool* built) {
  // For band 20 the filter reads "BAND==20". Band 0 is no wildcard here, unlike in records.
  return recordsInOrder(callBag(),
                        table::OrderSpec("fdcall", "TRIM(PREFIX)+" + callsignField(area_),
                                         "BAND==" + std::to_string(band)),
                        built);
}

std::vector<FdQso> ContestLog::dxccOrder(bool* built) {
  // STR pads the band to three places, so within a prefix " 20" sorts before "160"; unpadded,
  // "160" would come first.
  return recordsInOrder(dxccBag(), table::OrderSpec("dxccbnd", "DXCC+STR(BAND,3)"), built);
}

std::unique_ptr<ContestLog> openChosenLog(gui::Window& page, ContestEvalServices& window,
                                          std::string& file, std::string_view alias) {
  // The path is stored before opening, so the page has it even when null is returned.
  file = window.FDLOGFILE();
  if (file.empty()) {
    noLogChosen(page, window);
    return nullptr;
  }
  xbase::Error error;
  std::unique_ptr<ContestLog> log = ContestLog::tryOpen(file, alias, &error);
  if (!log) {
    cannotOpenLog(page, file, error);
    return log;
  }
  // A whole log can be evaluated for one contest: its date field picks the contest's days.
  log->limitToContestDate(window.FDDATE());
  return log;
}

std::string fdLogWithCountries(const FdHeading& heading, int band, FdLogKind kind,
                               const std::vector<FdQso>& qsos) {
  // Constructing this rebuilds both look-up index files, so it is done once per text and not per
  // QSO.
  CountryTables countries;
  return fdLogText(heading, band, kind, qsos,
                   [&](const std::string& dxcc) { return countries(dxcc); });
}

CountryTables::CountryTables() {
  openCountries(lan_, "lan.dbf", "la_fd", "fdla_log.CDX");
  openCountries(la1n_, "la1n.dbf", "la1_fd", "fdla1log.CDX");
}

std::string CountryTables::operator()(const std::string& dxcc) {
  // The first table that knows the prefix wins. Cutting and padding to 20 keeps the column width
  // equal to that of the question marks.
  for (table::WorkArea* area : {&lan_, &la1n_})
    if (area->used() && area->seek(xbase::Value(dxcc)))
      return xbase::PADR(xbase::LEFT(text(*area, "LAND"), 20), 20);
  return std::string(20, '?');
}

}  // namespace contest
