// QSLIMAGEFILE: the server of the QSL image table QSLIMAGE.DBF in the program folder (CALLSIGN,
// the callsign with "/" written as "-", and FILENAME, the picture below the image folder), with
// its index QslImage.CDX and the order QSLIMAGE on CALLSIGN selected. A missing table gives a
// server whose used() is false; a missing index leaves the table in record order.
#pragma once

#include <string>
#include <string_view>

#include "data/ref_servers.h"

namespace data {

const table::ServerDefinition& qslImageDefinition();  // QSLIMAGEFILE_VO

class QSLIMAGEFILE : public ReferenceServer {
 public:
  // Shared and read-only: readers only look pictures up.
  QSLIMAGEFILE();
  // For the editor: opened for writing, exclusively when `exclusive` (to pack and re-index);
  // used() is false when that open is refused.
  explicit QSLIMAGEFILE(bool exclusive);
};

// Creates QSLIMAGE.DBF (MAKE_QI) and its index when they are missing, as the editor needs them:
// the start-up pass checks only a table that exists. False when either cannot be made.
bool ensureQslImageTable();

// The key a callsign is stored under: "/" replaced by "-", padded to the width of CALLSIGN.
std::string qslImageKey(std::string_view callsign);

// Registers QSLIMAGEFILE_VO, its description classes and QSLIMAGEFILE by name.
void registerQslImageFileClass();

}  // namespace data
