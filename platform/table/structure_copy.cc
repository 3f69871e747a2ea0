/*
 * Carries table structures from one table to another as a vector of FieldSpec, read from the
 * source first and then either handed to createTable or written out as one record per field. Each
 * step runs only if the one before it succeeded, and error goes down to the step that may fill it.
 */
#include "platform/table/structure_copy.h"

#include "internal/transfer.h"
#include "platform/table/work_area.h"

namespace table {

bool createAndUse(std::string_view file, const std::vector<FieldSpec>& fields, WorkArea& area,
                  std::string_view alias, OpenOptions options, xbase::Error* error) {
  if (!createTable(file, fields, error)) return false;
  return area.tryUse(file, alias, options, error);
}

bool createFromStructureTable(std::string_view file, std::string_view structureFile, WorkArea* area,
                              std::string_view alias, xbase::Error* error) {
  std::vector<FieldSpec> fields;
  {
    // This area ends with the block, before the new table is created, so only the copied field
    // list outlives it.
    WorkArea structure;
    if (!structure.tryUse(structureFile, {}, OpenOptions{true, true}, error)) return false;
    fields = structureFromTable(structure);
  }
  if (!area) return createTable(file, fields, error);
  return createAndUse(file, fields, *area, alias, defaultOpenOptions(), error);
}

bool copyStructureExtended(WorkArea& source, std::string_view file, xbase::Error* error) {
  std::vector<FieldSpec> rows = transfer::fieldSpecsOf(source, {});
  transfer::NewTable out(file);
  if (!out.create({{"FIELD_NAME", 'C', 10, 0},
                   {"FIELD_TYPE", 'C', 1, 0},
                   {"FIELD_LEN", 'N', 3, 0},
                   {"FIELD_DEC", 'N', 3, 0}},
                  error))
    return false;
  WorkArea& w = out.area();
  for (const FieldSpec& f : rows) {
    int width = f.width, decimals = f.decimals;
    // A width of 300 is written as length 44 and decimals 1, as 1 * 256 + 44 = 300.
    if (f.type == 'C' && width > 255) {
      decimals = width / 256;
      width %= 256;
    }
    w.append();
    w.fieldPut(1, f.name);
    w.fieldPut(2, std::string(1, f.type));
    w.fieldPut(3, width);
    w.fieldPut(4, decimals);
  }
  return out.install(error);
}

bool copyStructure(WorkArea& source, std::string_view file, const FieldList& fields,
                   xbase::Error* error) {
  return createTable(file, transfer::fieldSpecsOf(source, fields), error);
}

}  // namespace table
