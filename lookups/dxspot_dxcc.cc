/*
 * Collects the DXCC codes of six continents from two reference tables and keeps them as one string
 * per continent. The constructor does all the reading; the getters only return the finished
 * strings, so a later change to the tables shows only in a new object.
 */
#include "lookups/dxspot_dxcc.h"

#include "data/reference_layouts.h"
#include "data/reference_scan.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace lookups {
namespace {

// Adds to codes without clearing it, which lets two tables feed one list. Each code takes exactly
// 5 characters: "DL" and "F" give "DL   F    ", so code k starts at offset 5 * k.
void appendCodes(const std::string& folder, std::string_view file, std::string_view continent,
                 std::string& codes) {
  data::scanReferenceTable(folder, file, [&](table::WorkArea& area) {
    // A record struck off in the editor stays in the file until a pack can have the table.
    if (!area.deleted() && area.fieldGet("FIRST_LAND").asNumber() == 1 &&
        area.fieldGet("DEL_CTRY").asNumber() == 0 &&
        xbase::TRIM(area.fieldGet("CN").asString()) == continent)
      codes += xbase::PADR(area.fieldGet("DXCC").asString(), 5);
  });
}

}  // namespace

std::string continentDxccCodes(const std::string& folder, std::string_view continent) {
  std::string codes;
  // The country table is scanned first; a code found in both tables appears twice.
  appendCodes(folder, data::lanLayout().definition.fileName, continent, codes);
  appendCodes(folder, data::la1nLayout().definition.fileName, continent, codes);
  return codes;
}

DXSPOTDXCC::DXSPOTDXCC() {
  // Each list scans both tables, which makes twelve scans per object.
  const std::string folder = os::programFolder();
  af_ = continentDxccCodes(folder, "AF");
  as_ = continentDxccCodes(folder, "AS");
  eu_ = continentDxccCodes(folder, "EU");
  na_ = continentDxccCodes(folder, "NA");
  sa_ = continentDxccCodes(folder, "SA");
  oc_ = continentDxccCodes(folder, "OC");
}

xbase::Symbol DXSPOTDXCC::className() const {
  static const xbase::Symbol name("DXSPOTDXCC");
  return name;
}

void registerDxSpotDxcc() {
  using D = DXSPOTDXCC;
  xbase::defineClass<D>("DXSPOTDXCC")
      .constructor<>()
      .method("GETALLAF", &D::GETALLAF)
      .method("GETALLAS", &D::GETALLAS)
      .method("GETALLEU", &D::GETALLEU)
      .method("GETALLNA", &D::GETALLNA)
      .method("GETALLSA", &D::GETALLSA)
      .method("GETALLOC", &D::GETALLOC);
}

}  // namespace lookups
