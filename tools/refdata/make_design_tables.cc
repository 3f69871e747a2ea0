// make_design_tables <output folder>
//
// Writes the empty design-time tables of the DXCC 5-band and 9-band award forms (design_tables.h)
// into the output folder. Exit status 1 when they cannot be written.
#include <iostream>
#include <string>

#include "tools/refdata/design_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_design_tables <output folder>\n";
    return 2;
  }
  std::string error;
  if (!refdata::writeDesignTables(argv[1], &error)) {
    std::cerr << "make_design_tables: " << error << "\n";
    return 1;
  }
  return 0;
}
