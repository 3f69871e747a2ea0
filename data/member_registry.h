// The registry of club member lists, MEMBRDAT.DBF in the program folder: one row per member file
// of MemberFiles, with what a hit of the QSO entry's member look-up adds (data/program_lists.h
// reads it into GAMEMBERFILES). The table is shipped; the program never creates it.
#pragma once

#include "data/table_server.h"

namespace data {

// MEMBERFILE_VO: FILE_NAME C20 "@!", then SEARCH_MEM C1, MEMBERTEXT C10, TO_FIELD, COPY_NAME,
// COPY_DOK, COPY_REM, COPY_NBR and TONE C1, every picture upper case; no index.
const table::ServerDefinition& memberRegistryDefinition();

// MEMBRDAT.DBF of the program folder, shared, "DBFCDX"; a table that cannot be opened gives a
// server whose used() is false.
class MEMBERFILE : public TableServer {
 public:
  MEMBERFILE();
};

void registerMemberRegistryClasses();

}  // namespace data
