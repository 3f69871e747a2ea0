// Writing the reference data as tables and compound index files of the layouts in
// data/reference_layouts.h.
#pragma once

#include <string>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/xbase/value.h"
#include "tools/refdata/mapping.h"

namespace refdata {

// Creates the table of `layout` in `folder` (replacing it) with `rows`, one value per field in
// layout order (NIL leaves a field blank). False with *error when it cannot be written.
bool writeTable(const data::ReferenceLayout& layout, const std::string& folder,
                const std::vector<std::vector<xbase::Value>>& rows, std::string* error);

// Builds the layout's index file in `folder` from the stored records of its table: every tag,
// its key computed by compiling the tag's key text against the table's fields, the key length
// from the expression's shape. False with *error on failure; an existing index file is then
// left as it was.
bool buildIndex(const data::ReferenceLayout& layout, const std::string& folder, std::string* error);

// Writes lan, laz, la1n, la2 and synonym with their index files into `folder` (created when
// missing), and brings the special callsigns into its LAS.DBF (las_table.h), keeping the
// user's own edits there.
bool writeReferenceData(const ReferenceData& data, const std::string& folder, std::string* error);

}  // namespace refdata
