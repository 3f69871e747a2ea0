// DXSPOTDXCC: the DXCC codes of each continent, for the spotter filter of the DX-spot windows.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace lookups {

// The codes, each padded with blanks to 5 characters, of the records of the country table
// (lan.dbf) and then of the special-prefix table (la1n.dbf) in `folder` (a path ending in a
// separator) that are first land, not deleted and lie on `continent` ("EU"); table order. A table
// that is missing or cannot be read adds nothing.
std::string continentDxccCodes(const std::string& folder, std::string_view continent);

// Builds the six lists from the program folder once, when created.
class DXSPOTDXCC : public xbase::Object {
 public:
  DXSPOTDXCC();
  xbase::Symbol className() const override;
  const std::string& GETALLAF() const { return af_; }
  const std::string& GETALLAS() const { return as_; }
  const std::string& GETALLEU() const { return eu_; }
  const std::string& GETALLNA() const { return na_; }
  const std::string& GETALLSA() const { return sa_; }
  const std::string& GETALLOC() const { return oc_; }

 private:
  std::string af_, as_, eu_, na_, sa_, oc_;
};

// Registers DXSPOTDXCC by name. Called once at start.
void registerDxSpotDxcc();

}  // namespace lookups
