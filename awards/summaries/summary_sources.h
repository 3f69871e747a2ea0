// What the summaries and lists read of the reference tables of the program folder: the DXCC
// entities of the country and special-prefix tables, the additional DXCC codes as a mapping and
// the DOKs of one country of the DOK table. Codes come back in Windows-1252 bytes as stored
// (padded to their field width), ready to compare with the log's stored bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "awards/award_evaluation.h"

namespace awards::summaries {

struct Entity {
  std::string code = {};  // 5 bytes as stored
  int deleted = 0;        // DEL_CTRY of the first record of the code
};

// One entity per distinct non-blank DXCC of the live records (not marked deleted) with
// FIRST_LAND 1, lan.dbf before la1n.dbf, in ascending code order; the first record of a code
// gives its deleted flag. Nullopt, with the path of the table and the reason in *failed, when a
// table cannot be opened.
std::optional<std::vector<Entity>> readEntities(std::string* failed);

// The additional codes of la2.dbf in its order, as Windows-1252 codes padded to 5.
std::vector<AdditionalCode> readAdditionalCodes();

// The code a QSO's DXCC counts under once every additional code is replaced by its entity, the
// rows applied in order, each seeing the result of those before. `code` and the result: 5 bytes.
std::string mappedCode(std::string_view code, const std::vector<AdditionalCode>& additional);

struct DokChoice {
  std::string dxcc = {};                     // the country, compared over 5 characters
  std::optional<std::string> district = {};  // only DOKs of this DISTRICT (3 characters)
  bool withoutSpecial = false;               // leave out DOKs whose FLAGS begin with "S"
};

// The DOKs (12 bytes as stored) of the live records of dok.dbf that belong to the choice,
// ascending, each once. Nullopt, with the path and the reason in *failed, when the table cannot be
// opened.
std::optional<std::vector<std::string>> readDoks(const DokChoice& choice, std::string* failed);

}  // namespace awards::summaries
