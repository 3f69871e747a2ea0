// make_design_tables <output folder> <award_templates.txt>
//
// Writes the empty design-time tables of the DXCC 5-band and 9-band award forms and the WAZ, WAS
// and WAC templates (design_tables.h) into the output folder. Exit status 1 when they cannot be
// written.
#include <iostream>
#include <string>
#include <vector>

#include "tools/refdata/design_tables.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_design_tables <output folder> <award_templates.txt>\n";
    return 2;
  }
  std::string error;
  std::vector<refdata::TemplateRow> rows;
  if (!refdata::writeDesignTables(argv[1], &error) ||
      !refdata::readTemplateRows(argv[2], &rows, &error) ||
      !refdata::writeAwardTemplates(argv[1], rows, &error)) {
    std::cerr << "make_design_tables: " << error << "\n";
    return 1;
  }
  return 0;
}
