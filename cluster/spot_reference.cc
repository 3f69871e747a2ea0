#include "cluster/spot_reference.h"

#include "data/ref_servers.h"
#include "data/table_lookup.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/prefix.h"

namespace cluster {
namespace {

using xbase::Value;

std::string text(const table::DbServer& server, const char* field) {
  return server.fieldGet(Value(field)).asString();
}

// Opens `file` of the program folder shared and read-only; false when missing or unreadable.
bool openShared(table::WorkArea& area, const std::string& folder, std::string_view file) {
  const std::string path = os::resolvePath(os::joinNative(folder, file));
  if (!os::fileExists(path)) return false;
  xbase::Error error;
  return area.tryUse(path, "", table::OpenOptions{true, true}, &error);
}

}  // namespace

SpotReference::SpotReference(xbase::Date today)
    : today_(today),
      folder_(os::programFolder()),
      countries_(std::make_unique<data::LA>()),
      prefixes_(std::make_unique<data::LAZ>()),
      synonyms_(std::make_unique<data::SYNONYM>()) {
  if (countries_->used() && prefixes_->used()) data::relateCountries(*prefixes_, *countries_);
}

SpotReference::~SpotReference() = default;

std::optional<std::string> SpotReference::specialDxcc(std::string_view call) {
  std::optional<std::string> code = radio::FND_SPECIALCALL(call, folder_);
  if (code) *code = xbase::PADR(*code, 5);
  return code;
}

std::optional<CountryData> SpotReference::countryOfCall(std::string_view call) {
  if (!countries_->used() || !prefixes_->used() || !synonyms_->used()) return std::nullopt;
  if (radio::SRCH_DXC(call, *synonyms_, *prefixes_) == 0 || countries_->eof()) return std::nullopt;
  if (!DBL_DXCC(text(*countries_, "REF_LA"))) return std::nullopt;
  return CountryData{text(*countries_, "DXCC"),   text(*countries_, "ZN"),
                     text(*countries_, "ITU"),    text(*countries_, "LAND"),
                     text(*countries_, "LAENGE"), text(*countries_, "BREITE")};
}

bool SpotReference::DBL_DXCC(std::string_view refLa) {
  for (; !countries_->eof() && text(*countries_, "REF_LA") == refLa; countries_->skip(1)) {
    if (countryValidOn(countries_->fieldGet(Value("VON_DATUM")).asDate(),
                       countries_->fieldGet(Value("BIS_DATUM")).asDate(), today_))
      return true;
  }
  return false;
}

std::optional<CountryData> SpotReference::entity(std::string_view dxcc) {
  try {
    table::WorkArea area;
    if (!openShared(area, folder_, "LADXCC.DBF")) return std::nullopt;
    if (!data::seekKey(area, folder_ + "LADXCC", "DXCC", xbase::PADR(dxcc, 5))) return std::nullopt;
    auto get = [&area](const char* field) { return area.fieldGet(field).asString(); };
    return CountryData{get("DXCC"), get("ZN"),     get("ITU"),
                       get("LAND"), get("LAENGE"), get("BREITE")};
  } catch (const xbase::RuntimeError&) {
    return std::nullopt;  // a damaged list leaves the country data blank
  }
}

BandField SpotReference::bandField(std::string_view dxcc, int band) {
  BandField field;
  try {
    table::WorkArea area;
    if (!openShared(area, folder_, "PACKDXCC.DBF")) return field;
    field.entityFound = data::seekKey(area, folder_ + "PACKDXCC", "DXCC", xbase::PADR(dxcc, 5));
    const std::string name = "B" + std::to_string(band);
    field.hasField = field.entityFound && area.fieldPos(name) > 0 &&
                     xbase::UPPER(area.fieldName(area.fieldPos(name))) == name;
    if (field.hasField) field.value = area.fieldGet(name).asString();
  } catch (const xbase::RuntimeError&) {
    field = {};  // a damaged status file reads as one without the entity
  }
  return field;
}

int SpotReference::modeGroupAt(std::string_view mhz) {
  return spotModeGroup(radio::velBands().GETMODE(mhz), radio::velModes());
}

}  // namespace cluster
