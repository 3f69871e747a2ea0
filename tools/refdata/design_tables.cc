/*
 * Creates the empty .dbf tables for the report designer and the QSL work, and the award templates,
 * which it also fills from a semicolon-separated list. Both writers make the folder first and then
 * build each table through one helper, which puts the table's name in front of any failure text.
 * The list is read in a separate call, and its rows find their table by award name. Work stops at
 * the first failure, and tables written before it stay in the folder.
 */
#include "tools/refdata/design_tables.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/award_tables.h"
#include "data/member_registry.h"
#include "data/qsl_work_tables.h"
#include "data/ref_lists.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace refdata {

namespace {

bool create(const std::string& folder, const std::string& file,
            const std::vector<table::FieldSpec>& fields, std::string* error) {
  xbase::Error e;
  if (table::createTable(os::joinNative(folder, file), fields, &e)) return true;
  if (error) *error = file + ": " + e.description;
  return false;
}

}  // namespace

bool readTemplateRows(const std::string& path, std::vector<TemplateRow>* rows, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A list with CRLF line ends leaves the CR here; kept, it would end up in the last part of the
    // row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    // getline yields no empty part after a final separator: "WAZ;01;" gives two parts and is
    // refused, while "WAZ;;x" gives three with an empty key.
    std::istringstream split(line);
    for (std::string part; std::getline(split, part, ';');) parts.push_back(part);
    if (parts.size() < 3) {
      if (error) *error = path + ":" + std::to_string(number) + ": award;key;name expected";
      return false;
    }
    // The district is blank when left out; parts after the fourth are ignored.
    rows->push_back({parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : ""});
  }
  return true;
}

bool writeDesignTables(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The DIG member list, the member-list registry and the QSL work tables ship empty: their
  // import, editors and print runs fill them, never create them.
  return create(folder, "Dxcc5bnd.dbf", data::dxccMultiBandLayout(data::kFiveBands), error) &&
         create(folder, "Dxcc9bnd.dbf", data::dxccMultiBandLayout(data::kNineBands), error) &&
         create(folder, "dig_list.dbf", table::structureOf(data::digListDefinition()), error) &&
         create(folder, "MEMBRDAT.DBF", table::structureOf(data::memberRegistryDefinition()),
                error) &&
         create(folder, "qsl_sort.dbf", data::qslSortLayout(), error) &&
         create(folder, "qsl_adif.dbf", data::qslSortLayout(), error) &&
         create(folder, "qslMulti.dbf", data::qslMultiLayout(), error);
}

bool writeAwardTemplates(const std::string& folder, const std::vector<TemplateRow>& rows,
                         std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const data::AwardTemplate& t : data::awardTemplates()) {
    const std::string file(t.file);
    if (!create(folder, file, t.fields, error)) return false;
    table::WorkArea area;
    xbase::Error e;
    if (!area.tryUse(os::joinNative(folder, file), "", {.shared = false}, &e)) {
      if (error) *error = file + ": " + e.description;
      return false;
    }
    const std::string award = t.fields[0].name;  // the key field is named for its award
    for (const TemplateRow& row : rows) {
      if (row.award != award) continue;
      area.append();
      // Fields are addressed by position, counted from 1, so the template layout must keep key,
      // name and district in this order.
      area.fieldPut(1, row.key);
      area.fieldPut(2, row.name);
      if (award == "WAS") area.fieldPut(3, row.district);
    }
    area.close();
  }
  return true;
}

}  // namespace refdata
