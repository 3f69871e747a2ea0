// gaLastSearch: the program-wide texts of the search form's 52 criterion edits, kept from one
// opening of the search window to the next within one program run and stored in no file.
// GUI thread only.
#pragma once

#include "log/search/search_criteria.h"

namespace logsearch {

// The remembered texts; at program start each edit's text limit of blanks, the dates empty.
SearchTexts& gaLastSearch();
// Back to the texts of program start.
void resetLastSearch();

}  // namespace logsearch
