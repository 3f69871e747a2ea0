// The empty tables the report designer offers for the 5-band and 9-band DXCC award lists,
// "Dxcc5bnd.dbf" and "Dxcc9bnd.dbf" (the multi-band DXCC layout of data/award_tables.h: the
// evaluation writes both results to one multi-band table of another name, so forms are laid out
// on these two), and the WAZ, WAS and WAC templates the evaluations copy, filled from
// award_templates.txt.
#pragma once

#include <string>
#include <vector>

namespace refdata {

// A row of a template: key, name and, for WAS, the call district.
struct TemplateRow {
  std::string award;  // "WAZ", "WAS" or "WAC"
  std::string key;
  std::string name;
  std::string district;
};

// The rows of award_templates.txt ("award;key;name[;district]" lines; "#" starts a comment
// line). False with *error naming the line when one has fewer than three parts.
bool readTemplateRows(const std::string& path, std::vector<TemplateRow>* rows, std::string* error);

// Writes the two design tables, the empty DIG member list dig_list.dbf and the empty QSL work
// tables qsl_sort.dbf, qsl_adif.dbf and qslMulti.dbf, without records, into
// `folder` (replacing them). False with *error when one cannot be written.
bool writeDesignTables(const std::string& folder, std::string* error);

// Writes wazsb.dbf ... wacmb.dbf into `folder`, each with the rows of its award in list order
// and only the key and name fields (WAS: and DISTRICT) filled. False with *error.
bool writeAwardTemplates(const std::string& folder, const std::vector<TemplateRow>& rows,
                         std::string* error);

}  // namespace refdata
