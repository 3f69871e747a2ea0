// The shipped transceiver table TRANSCVR.DBF (NUMMER, TYPE, COMPANY, ADDR, S9, S60), written from
// transceivers.txt ("number;model;maker;address;S9;S9+60" lines, "#" starts a comment line).
#pragma once

#include <string>
#include <vector>

#include "platform/table/create.h"

namespace transceivers {

struct TransceiverRow {
  int number = 0;
  std::string model;
  std::string maker;
  int address = 0;  // Icom CI-V address, else the model code
  int s9 = 0;
  int s60 = 0;
};

// The table's fields in order.
const std::vector<table::FieldSpec>& transceiverFields();

// The rows of `path`. False with *error naming the line when one has not six parts or a number
// is not one.
bool readTransceiverRows(const std::string& path, std::vector<TransceiverRow>* rows,
                         std::string* error);

// Writes TRANSCVR.DBF into `folder` (created when missing, the table replaced) with `rows` in
// order. False with *error.
bool writeTransceiverTable(const std::string& folder, const std::vector<TransceiverRow>& rows,
                           std::string* error);

}  // namespace transceivers
