// The country, prefix-pointer, special-prefix, additional-DXCC, synonym and special-callsign
// tables, each described once: its server's field table and file name, its compound index file
// and the orders in it. The servers (data/ref_servers.h), the index builds and the generator of
// the shipped data all read these. Every field of these tables has 0 decimals.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"

namespace data {

struct ReferenceLayout {
  table::ServerDefinition definition;       // the generated class ("LAZ_VO"), its fields and table
  std::string_view indexFile;               // the compound index file beside the table
  std::span<const table::OrderRow> orders;  // in the order they are built; the first is selected
};

const ReferenceLayout& lazLayout();      // prefix pointers, laz.dbf
const ReferenceLayout& lanLayout();      // countries, lan.dbf
const ReferenceLayout& la1nLayout();     // special prefixes, la1n.dbf
const ReferenceLayout& la2Layout();      // additional DXCC credits, la2.dbf
const ReferenceLayout& synonymLayout();  // callsign synonyms, synonym.dbf
const ReferenceLayout& lasLayout();      // special callsigns, LAS.DBF

// The five layouts above LAS, in that order: the tables whose indexes the side-table pass keeps.

std::span<const ReferenceLayout* const> referenceLayouts();

// The layout's orders as the order builder takes them.
std::vector<table::OrderSpec> orderSpecs(const ReferenceLayout& layout);

}  // namespace data
