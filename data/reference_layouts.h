// The record layouts and index tags of the country, prefix-pointer, special-prefix,
// additional-DXCC and synonym tables, written once for their server classes and for the
// generator of the shipped data. Every field of these tables has 0 decimals.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/table/create.h"

namespace data {

struct ReferenceField {
  std::string_view name;  // as stored in the table
  char type;              // C, N or D
  int length;
  std::string_view picture;  // empty: none
  std::string_view caption;  // heading in forms and grids
};

// One order of an index file. No order of these tables has a condition or the unique flag; the
// members are here so that every user builds the tag from the same description.
struct ReferenceTag {
  std::string_view name;
  std::string_view key;      // key expression text
  std::string_view forExpr;  // empty: no condition
  bool unique;
};

struct ReferenceLayout {
  std::string_view table;      // file name in the program folder
  std::string_view indexFile;  // its compound index file in the program folder
  std::string_view defaultOrder;
  std::span<const ReferenceField> fields;  // in stored order
  std::span<const ReferenceTag> tags;      // in the order they are built
};

const ReferenceLayout& lazLayout();      // prefix pointers, laz.dbf
const ReferenceLayout& lanLayout();      // countries, lan.dbf
const ReferenceLayout& la1nLayout();     // special prefixes, la1n.dbf
const ReferenceLayout& la2Layout();      // additional DXCC credits, la2.dbf
const ReferenceLayout& synonymLayout();  // callsign synonyms, synonym.dbf

// The five layouts above, in that order.
std::span<const ReferenceLayout* const> referenceLayouts();

// The read-only entity view over la1n.dbf: eight of its fields with descriptions of their own
// (the lengths of LAND and BREITE are the view's, not the stored ones; no pictures).
std::span<const ReferenceField> la1AddDxccViewFields();

// The structure to create a table of the layout with.
std::vector<table::FieldSpec> fieldSpecs(const ReferenceLayout& layout);

}  // namespace data
