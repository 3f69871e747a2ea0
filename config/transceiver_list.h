// The transceiver table TRANSCVR.DBF in the program folder: one record per model (NUMMER, TYPE,
// COMPANY, ADDR, S9, S60), the store of the per-model Icom address and S-meter scaling that every
// configuration shows. Read shared; written back opened exclusively.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace config {

struct TransceiverEntry {
  int number = 0;  // below 200 Icom, from 300 polled (Yaesu)
  std::string type;
  std::string company;  // first letter: the maker letter
  std::int64_t address = 0;
  std::int64_t s9 = 0;
  std::int64_t s60 = 0;
};

// The table's path as found in the program folder (any letter case).
std::string transceiverTablePath();

// Every record in record order; nullopt with *error (the reason) when the table cannot be read.
std::optional<std::vector<TransceiverEntry>> readTransceivers(std::string* error);

// Puts address, S9 and S9+60 into the first record of `number` and returns its COMPANY (trimmed);
// an empty optional with *error empty when there is no such record or no table, with the reason in
// *error when the table cannot be opened exclusively.
std::optional<std::string> writeBackTransceiver(int number, std::int64_t address, std::int64_t s9,
                                                std::int64_t s60, std::string* error);

}  // namespace config
