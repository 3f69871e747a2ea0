#include "awards/award_evaluation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "data/dbcreate.h"
#include "data/ref_servers.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/orders.h"
#include "platform/table/structure_copy.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"

namespace awards {

std::string fieldText(const table::WorkArea& area, std::string_view field) {
  const xbase::Value v = area.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

int fieldWhole(const table::WorkArea& area, std::string_view field) {
  const xbase::Value v = area.fieldGet(field);
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

void RunCounts::add(EntryStatus status, bool deletedEntity) {
  switch (status) {
    case EntryStatus::kConfirmed:
      ++confirmed[deletedEntity];
      break;
    case EntryStatus::kWorked:
      ++worked[deletedEntity];
      break;
    case EntryStatus::kMissing:
      if (!deletedEntity) ++missing;
      break;
  }
}

namespace {

const char* const kEntryLogFields[] = {"PREFIX", "CALLSIGN", "SUFFIX", "DATUM", "AZEIT", "MODE"};

void writeEntry(table::WorkArea& result, const table::WorkArea& log, bool fill,
                const std::string (&targets)[8], int band, EntryStatus status) {
  if (fill)
    for (int i = 0; i < 6; ++i) result.fieldPut(targets[i], log.fieldGet(kEntryLogFields[i]));
  result.fieldPut(targets[6], band);
  result.fieldPut(targets[7], statusText(status));
  result.unlock(result.recNo());
}

}  // namespace

void AwardEvaluation::MAKEENTRY(table::WorkArea& result, const table::WorkArea& log, bool fill,
                                int band, EntryStatus status) {
  static const std::string targets[8] = {"PREFIX_", "CALL_", "SUFFIX_", "DATE_",
                                         "TIME_",   "MODE_", "BAND_",   "DSTATUS"};
  if (lockRecord(result)) writeEntry(result, log, fill, targets, band, status);
}

void AwardEvaluation::MAKEMENTRY(table::WorkArea& result, const table::WorkArea& log, bool fill,
                                 int band, EntryStatus status) {
  const std::string t = std::to_string(band);
  const std::string targets[8] = {"prefix" + t, "call" + t, "suffix" + t, "date" + t,
                                  "time" + t,   "mode" + t, "band" + t,   "dstatus" + t};
  if (lockRecord(result)) writeEntry(result, log, fill, targets, band, status);
}

bool AwardEvaluation::lockRecord(table::WorkArea& result) {
  if (result.rlock()) return true;
  unwritten_ = true;
  return false;
}

bool AwardEvaluation::writtenWhole(const std::string& file) const {
  return !unwritten_ || fail(file + ": " +
                             lang::pick("Einträge waren gesperrt und wurden nicht geschrieben",
                                        "entries were locked and not written"));
}

std::string AwardEvaluation::programFile(std::string_view name) {
  return os::joinNative(os::programFolder(), name);
}

bool AwardEvaluation::fail(const std::string& text) const {
  gui::messageBox(owner_, text, boxTitle(), gui::MB_ICONEXCLAMATION);
  return false;
}

std::string AwardEvaluation::boxTitle() const {
  return lang::pick("Logdatei", "Log file");
}

bool AwardEvaluation::replaceable(std::span<const std::string> tables) const {
  for (const std::string& file : tables) {
    const std::string native = os::resolvePath(file);
    std::error_code ec;
    if (!std::filesystem::exists(native, ec)) continue;
    table::WorkArea probe;
    xbase::Error e;
    if (!probe.tryUse(native, "", {.shared = false}, &e)) return fail(file + ": " + e.description);
  }
  return true;
}

bool AwardEvaluation::createResultTables(const std::string& allBand,
                                         const std::vector<table::FieldSpec>& allFields,
                                         const std::string& multiBand,
                                         const std::vector<table::FieldSpec>& multiFields) const {
  xbase::Error e;
  if (!table::createTable(allBand, allFields, &e)) return fail(allBand + ": " + e.description);
  if (multiBand.empty()) return true;
  // The multi-band table is made from its structure table, a working file in a folder of this
  // process's own, so no other process or user can meet or replace it.
  std::string folder = os::tempFolder() + "velmar-XXXXXX";
  if (!mkdtemp(folder.data())) return fail(folder + ": " + std::strerror(errno));
  const std::string structure = os::joinNative(folder, "__TEMP__.DBF");
  {
    table::WorkArea rows;
    const std::vector<table::FieldSpec> layout = {{"FIELD_NAME", 'C', 10},
                                                  {"FIELD_TYPE", 'C', 1},
                                                  {"FIELD_LEN", 'N', 3},
                                                  {"FIELD_DEC", 'N', 3}};
    if (!table::createAndUse(structure, layout, rows, "tempDB", {.shared = false}, &e)) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
      return fail(structure + ": " + e.description);
    }
    for (const table::FieldSpec& f : multiFields) {
      rows.append();
      rows.fieldPut(1, f.name);
      rows.fieldPut(2, std::string(1, f.type));
      rows.fieldPut(3, f.width);
      rows.fieldPut(4, f.decimals);
    }
  }
  table::WorkArea created;
  std::optional<xbase::Error> failure =
      xbase::trapError([&] { data::_DBCREATE(multiBand, structure, created, "DPL"); });
  created.close();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return !failure || fail(multiBand + ": " + failure->description);
}

bool AwardEvaluation::fillCountryEntities(const CountryKeys& keys, const std::string& file,
                                          std::string_view alias, long* deleted) {
  countries_.clear();
  for (const char* name : {"lan.dbf", "la1n.dbf"}) {
    const std::string path = programFile(name);
    table::WorkArea ref;
    xbase::Error e;
    if (!ref.tryUse(path, "", {.shared = true, .readOnly = true}, &e))
      return fail(path + ": " + e.description);
    ref.clearIndex();
    // A country removed in its editor is no entity any more, packed or not, as for every other
    // reader of the country tables.
    ref.setDeletedShown(false);
    for (ref.goTop(); !ref.eof(); ref.skip()) {
      const std::string code = fieldText(ref, keys.code);
      if (xbase::TRIM(code).empty() || fieldWhole(ref, keys.first) != 1) continue;
      countries_.try_emplace(
          code, Country{fieldWhole(ref, keys.deleted), xbase::TRIM(fieldText(ref, "LAND"))});
    }
    if (std::string_view(name) == "lan.dbf") {
      const std::string bag = programFile(keys.index);
      table::eraseBag(bag);
      table::writeOrders(ref, bag,
                         {table::OrderSpec(std::string(keys.tag), std::string(keys.code),
                                           std::string(keys.first) + "==1")},
                         {}, &e);
    }
  }
  table::WorkArea result;
  xbase::Error e;
  if (!result.tryUse(file, alias, {.shared = false}, &e)) return fail(file + ": " + e.description);
  result.zap();
  *deleted = 0;
  for (const auto& [code, country] : countries_) {
    if (country.deleted == 1) ++*deleted;
    result.append();
    result.fieldPut(1, code);
    result.fieldPut("LAND_", countryName(code));
    result.fieldPut(3, country.deleted);
  }
  countries_.clear();
  return true;
}

std::string AwardEvaluation::countryName(std::string_view code) const {
  if (xbase::TRIM(code).empty()) return "?";
  const auto it = countries_.find(xbase::PADR(code, 5));
  return it != countries_.end() ? it->second.name : lang::text(2105);
}

std::vector<AdditionalCode> AwardEvaluation::additionalCodes() {
  std::vector<AdditionalCode> rows;
  data::LA2 la2;
  if (la2.used())
    for (la2.area().goTop(); !la2.area().eof(); la2.area().skip())
      rows.push_back({fieldText(la2.area(), "DXCC"), fieldText(la2.area(), "ADD_DXCC"),
                      la2.area().fieldGet("FROM_DATE").asDate(),
                      la2.area().fieldGet("TO_DATE").asDate()});
  return rows;
}

bool AwardEvaluation::openResult(table::WorkArea& result, const std::string& file,
                                 std::string_view alias) const {
  xbase::Error e;
  if (result.tryUse(file, alias, {.shared = true}, &e)) return true;
  return fail(file + ": " + e.description);
}

bool AwardEvaluation::acceptSaved(table::WorkArea& result, std::string_view key, int checkPos,
                                  std::string_view check) const {
  if (xbase::UPPER(result.fieldName(1)) == key && xbase::UPPER(result.fieldName(checkPos)) == check)
    return true;
  return fail(radio::ERR_MSG(1737));
}

bool AwardEvaluation::buildResultIndex(table::WorkArea& result, const std::string& bag,
                                       std::string_view tag, std::string_view key) const {
  result.goTop();
  xbase::Error e;
  table::eraseBag(bag, &e);
  if (table::createOrder(result, bag, table::OrderSpec(std::string(tag), std::string(key)), {},
                         &e) == table::CreateResult::kOk)
    return true;
  return fail(bag + ": " + e.description);
}

RunCounts AwardEvaluation::recount(table::WorkArea& result, std::span<const int> statusFields,
                                   int deletedField, bool anyBand,
                                   const std::function<void()>& step) {
  RunCounts counts;
  result.setOrder(0);
  const int dstatus = result.fieldPos("DSTATUS");
  for (result.goTop(); !result.eof(); result.skip()) {
    step();
    ++counts.records;
    const bool deleted = deletedField && result.fieldGet(deletedField).asNumber() != 0;
    if (deleted && result.fieldGet(deletedField).asNumber() == 1) ++counts.deleted;
    EntryStatus status = EntryStatus::kMissing;
    if (statusFields.empty()) {
      status = dstatus ? classifyStatus(result.fieldGet(dstatus).asString()) : status;
    } else {
      int confirmed = 0, worked = 0;
      for (int pos : statusFields) {
        const EntryStatus band = classifyStatus(result.fieldGet(pos).asString());
        confirmed += band == EntryStatus::kConfirmed;
        worked += band == EntryStatus::kWorked;
      }
      status = combineBands(static_cast<int>(statusFields.size()), confirmed, worked, anyBand);
    }
    counts.add(status, deleted);
  }
  return counts;
}

void AwardEvaluation::startProgress(int captionText, std::uint32_t total) {
  steps_ = 0;
  progress_ = std::make_unique<data::IndexProgress>(owner_, lang::text(captionText),
                                                    lang::text(2101), total);
}

void AwardEvaluation::step() {
  if (progress_) progress_->UPDATEBAR(++steps_);
}

void AwardEvaluation::endProgress() {
  progress_.reset();
}

void AwardEvaluation::leaveCounts(const RunCounts& c) {
  fields_.ALLCOUNT = countText(c.records - c.deleted);
  fields_.DELCOUNT = countText(c.deleted);
  fields_.CFMDACTCOUNT = countText(c.confirmed[0]);
  fields_.CFMDDELCOUNT = countText(c.confirmed[1]);
  fields_.WRKDACTCOUNT = countText(c.worked[0]);
  fields_.WRKDDELCOUNT = countText(c.worked[1]);
  fields_.WRKDMISSEDCOUNT = countText(c.missing);
}

}  // namespace awards
