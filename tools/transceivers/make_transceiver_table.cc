// make_transceiver_table <output folder> <transceivers.txt>
//
// Writes TRANSCVR.DBF, the CAT dialog's list of transceiver models, into the output folder. Exit
// status 1 when it cannot be written.
#include <iostream>

#include "tools/transceivers/transceiver_table.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_transceiver_table <output folder> <transceivers.txt>\n";
    return 2;
  }
  std::string error;
  std::vector<transceivers::TransceiverRow> rows;
  if (!transceivers::readTransceiverRows(argv[2], &rows, &error) ||
      !transceivers::writeTransceiverTable(argv[1], rows, &error)) {
    std::cerr << "make_transceiver_table: " << error << "\n";
    return 1;
  }
  return 0;
}
