/*
 * Writes reference records out as table files and then builds an index file for each table.
 * writeReferenceData turns the record lists into rows of positional values, pairs each row set
 * with its layout, and hands the pairs to writeTable and buildIndex in turn. The rows carry no
 * field names, so the order of values in a row has to match the field order of the layout.
 * buildIndex works from the stored table, not from the rows, so the table has to be written and
 * closed first. Errors travel as a false result with text in *error, and the first one ends the
 * run.
 */
#include "tools/refdata/writer.h"

#include <filesystem>
#include <memory>

#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "tools/refdata/las_table.h"

namespace refdata {
namespace {

std::string pathIn(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / std::string(name)).string();
}

// Prefers the error's own description and falls back to the general text for its kind, then
// appends the file name if there is one, giving "description: file".
std::string describeError(const xbase::Error& e) {
  std::string text = e.description.empty() ? std::string(xbase::describe(e.kind)) : e.description;
  if (!e.fileName.empty()) text += ": " + e.fileName;
  return text;
}

}  // namespace

bool writeTable(const data::ReferenceLayout& layout, const std::string& folder,
                const std::vector<std::vector<xbase::Value>>& rows, std::string* error) {
  std::string path = pathIn(folder, layout.definition.fileName);
  try {
    xbase::Error failure;
    if (!table::createTable(path, table::structureOf(layout.definition), &failure)) {
      *error = describeError(failure);
      return false;
    }
    table::WorkArea area;
    // Opened unshared because records are about to be appended; buildIndex later opens the same
    // file in shared mode.
    if (!area.tryUse(path, "", table::OpenOptions{false, false}, &failure)) {
      *error = describeError(failure);
      return false;
    }
    for (const std::vector<xbase::Value>& row : rows) {
      if (!area.append()) {
        *error = "cannot append to " + path;
        return false;
      }
      // Position i of the row goes to field i + 1, since field numbers start at 1. The loop ends
      // at the shorter of row and field list: a short row leaves its last fields as append() made
      // them, and surplus values are dropped.
      for (std::size_t i = 0; i < row.size() && i < layout.definition.fields.size(); ++i)
        if (!row[i].isNil()) area.fieldPut(static_cast<int>(i) + 1, row[i]);
    }
    if (!area.commit()) {
      *error = "cannot write " + path;
      return false;
    }
    // Closing inside the try block means a RuntimeError raised here still becomes a false result.
    area.close();
  } catch (const xbase::RuntimeError& e) {
    *error = describeError(e.error());
    return false;
  }
  return true;
}

bool buildIndex(const data::ReferenceLayout& layout, const std::string& folder,
                std::string* error) {
  try {
    xbase::Error failure;
    table::WorkArea area;
    // The || keeps writeOrders from running on an area that failed to open, and both calls report
    // through the same failure object.
    if (!area.tryUse(pathIn(folder, layout.definition.fileName), "", table::OpenOptions{true, true},
                     &failure) ||
        table::writeOrders(area, pathIn(folder, layout.indexFile), data::orderSpecs(layout), {},
                           &failure) != table::CreateResult::kOk) {
      *error = describeError(failure);
      return false;
    }
    return true;
  } catch (const xbase::RuntimeError& e) {
    *error = describeError(e.error());
    return false;
  }
}

namespace {

// An empty string becomes NIL, which writeTable skips, so the date field stays blank. Otherwise
// STOD reads year, month and day: "19910915" gives 15 September 1991.
xbase::Value dateValue(const std::string& dtos) {
  return dtos.empty() ? xbase::Value() : xbase::Value(xbase::STOD(dtos));
}

}  // namespace

bool writeReferenceData(const ReferenceData& data, const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is no error here, so repeated runs into the same folder pass.
  if (ec) {
    *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  using V = xbase::Value;
  using Rows = std::vector<std::vector<V>>;
  // Each row holds 22 values in field order; the closing NILs keep the row at full length.
  Rows lan;
  for (const CountryRecord& c : data.countries) {
    // REF_LA LAND BREITE LAENGE ZEIT CN ZN DXCC ITU WAE WPR DEL_CTRY BIS_DATUM VON_DATUM
    // FIRST_LAND ADIF_NBR FIRST_WAE DEL_WAE WAE_BIS WAE_VON OBLAST OBLASTNAME
    lan.push_back({V(c.refLa),
                   V(c.land),
                   V(c.breite),
                   V(c.laenge),
                   V(c.zeit),
                   V(c.cn),
                   V(c.zn),
                   V(c.dxcc),
                   V(c.itu),
                   V(c.wae),
                   V(c.wpr),
                   V(c.delCtry),
                   dateValue(c.bisDatum),
                   dateValue(c.vonDatum),
                   V(c.firstLand),
                   V(c.adifNumber),
                   V(c.firstWae),
                   V(c.delWae),
                   dateValue(c.waeBis),
                   V(),
                   V(),
                   V()});
  }
  // These rows have no REF_LA, BIS_DATUM or VON_DATUM, so positions differ from lan: LAND is field
  // 1 here but field 2 there.
  Rows la1n;
  for (const CountryRecord& c : data.alternatives) {
    // LAND BREITE LAENGE ZEIT CN ZN DXCC ITU WAE WPR DEL_CTRY FIRST_LAND ADIF_NBR FIRST_WAE
    // DEL_WAE WAE_BIS WAE_VON
    la1n.push_back({V(c.land), V(c.breite), V(c.laenge), V(c.zeit), V(c.cn), V(c.zn), V(c.dxcc),
                    V(c.itu), V(c.wae), V(c.wpr), V(c.delCtry), V(c.firstLand), V(c.adifNumber),
                    V(c.firstWae), V(c.delWae), dateValue(c.waeBis), V()});
  }
  Rows la2;
  for (const CreditRecord& c : data.credits)
    la2.push_back({V(c.dxcc), V(c.addDxcc), dateValue(c.fromDate), dateValue(c.toDate)});
  Rows laz;
  for (const PrefixPointer& p : data.pointers) laz.push_back({V(p.prefix), V(p.refLa)});
  Rows synonym;
  for (const SynonymRecord& s : data.synonyms) synonym.push_back({V(s.synonyme), V(s.ersatz)});

  const std::pair<const data::ReferenceLayout*, const Rows*> tables[] = {
      {&data::lanLayout(), &lan},
      {&data::lazLayout(), &laz},
      {&data::la1nLayout(), &la1n},
      {&data::la2Layout(), &la2},
      {&data::synonymLayout(), &synonym}};
  // A failure stops before the next layout and before the special calls, while tables finished
  // earlier in the loop stay on disk.
  for (const auto& [layout, rows] : tables) {
    if (!writeTable(*layout, folder, *rows, error) || !buildIndex(*layout, folder, error))
      return false;
  }
  return updateSpecialCalls(data.specialCalls, folder, error);
}

}  // namespace refdata
