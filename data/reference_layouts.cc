#include "data/reference_layouts.h"

#include <string>

namespace data {
namespace {

constexpr std::string_view kDatePoints = "99.99.9999";

constexpr ReferenceField kLazFields[] = {
    {"PREFIX", 'C', 6, "!!!!!!", "Prefix"},
    {"REF_LA", 'C', 6, "!!!!!!", "Ref La"},
};

constexpr ReferenceField kLanFields[] = {
    {"REF_LA", 'C', 6, "!!!!!!", "Ref La"},
    {"LAND", 'C', 38, "", "Land"},
    {"BREITE", 'C', 7, "", "Breite"},
    {"LAENGE", 'C', 7, "", "Laenge"},
    {"ZEIT", 'C', 6, "", "Zeit"},
    {"CN", 'C', 2, "!!", "Cn"},
    {"ZN", 'C', 2, "99", "Zn"},
    {"DXCC", 'C', 5, "!!!!!", "Dxcc"},
    {"ITU", 'C', 2, "99", "Itu"},
    {"WAE", 'C', 5, "!!!!!", "Wae"},
    {"WPR", 'C', 4, "!!!!", "Wpr"},
    {"DEL_CTRY", 'N', 1, "9", "Del Ctry"},
    {"BIS_DATUM", 'D', 8, kDatePoints, "Bis Datum"},
    {"VON_DATUM", 'D', 8, kDatePoints, "Von Datum"},
    {"FIRST_LAND", 'N', 1, "9", "First Land"},
    {"ADIF_NBR", 'N', 5, "99999", "Adif Nbr"},
    {"FIRST_WAE", 'N', 1, "9", "First Wae"},
    {"DEL_WAE", 'N', 1, "9", "Del Wae"},
    {"WAE_BIS", 'D', 8, kDatePoints, "Wae Bis"},
    {"WAE_VON", 'D', 8, kDatePoints, "Wae Von"},
    {"OBLAST", 'C', 2, "!!", "Oblast"},
    {"OBLASTNAME", 'C', 30, "", "Oblastname"},
};

constexpr ReferenceField kLa1nFields[] = {
    {"LAND", 'C', 38, "", "Land"},
    {"BREITE", 'C', 7, "", "Breite"},
    {"LAENGE", 'C', 7, "", "Laenge"},
    {"ZEIT", 'C', 6, "", "Zeit"},
    {"CN", 'C', 2, "!!", "Cn"},
    {"ZN", 'C', 2, "99", "Zn"},
    {"DXCC", 'C', 5, "!!!!!", "Dxcc"},
    {"ITU", 'C', 2, "99", "Itu"},
    {"WAE", 'C', 5, "!!!!!", "Wae"},
    {"WPR", 'C', 4, "!!!!", "Wpr"},
    {"DEL_CTRY", 'N', 1, "9", "Del Ctry"},
    {"FIRST_LAND", 'N', 1, "9", "First Land"},
    {"ADIF_NBR", 'N', 5, "99999", "Adif Nbr"},
    {"FIRST_WAE", 'N', 1, "9", "First Wae"},
    {"DEL_WAE", 'N', 1, "9", "Del Wae"},
    {"WAE_BIS", 'D', 8, kDatePoints, "Wae Bis"},
    {"WAE_VON", 'D', 8, kDatePoints, "Wae Von"},
};

constexpr ReferenceField kLa1AddDxccView[] = {
    {"LAND", 'C', 30, "", "Landesname"}, {"DXCC", 'C', 5, "", "DXCC"},
    {"WAE", 'C', 5, "", "WAE"},          {"CN", 'C', 2, "", "Cont."},
    {"ZN", 'C', 2, "", "Zone"},          {"ITU", 'C', 2, "", "ITU"},
    {"LAENGE", 'C', 7, "", "Long."},     {"BREITE", 'C', 10, "", "Lat."},
};

// The dates of the additional credits are laid out with colons.
constexpr ReferenceField kLa2Fields[] = {
    {"DXCC", 'C', 5, "!!!!!", "Dxcc"},
    {"ADD_DXCC", 'C', 5, "!!!!!", "Add Dxcc"},
    {"FROM_DATE", 'D', 8, "99:99:9999", "From Date"},
    {"TO_DATE", 'D', 8, "99:99:9999", "To Date"},
};

constexpr ReferenceField kSynonymFields[] = {
    {"SYNONYME", 'C', 2, "!!", "Synonyme"},
    {"ERSATZ", 'C', 3, "!!!", "Ersatz"},
};

constexpr ReferenceTag kLazTags[] = {{"laz", "PREFIX", "", false}};
constexpr ReferenceTag kLanTags[] = {{"la", "REF_LA", "", false}};
constexpr ReferenceTag kLa1nTags[] = {{"la1", "WPR", "", false}};
constexpr ReferenceTag kLa2Tags[] = {{"la2", "DXCC", "", false}};
constexpr ReferenceTag kSynonymTags[] = {{"synonym", "SYNONYME", "", false}};

const ReferenceLayout kLaz{"laz.dbf", "laz.cdx", "laz", kLazFields, kLazTags};
const ReferenceLayout kLan{"lan.dbf", "lan.cdx", "la", kLanFields, kLanTags};
const ReferenceLayout kLa1n{"la1n.dbf", "lawprn.cdx", "la1", kLa1nFields, kLa1nTags};
const ReferenceLayout kLa2{"la2.dbf", "la2.cdx", "la2", kLa2Fields, kLa2Tags};
const ReferenceLayout kSynonym{"synonym.dbf", "synonym.cdx", "synonym", kSynonymFields,
                               kSynonymTags};

const ReferenceLayout* const kAll[] = {&kLaz, &kLan, &kLa1n, &kLa2, &kSynonym};

}  // namespace

const ReferenceLayout& lazLayout() {
  return kLaz;
}
const ReferenceLayout& lanLayout() {
  return kLan;
}
const ReferenceLayout& la1nLayout() {
  return kLa1n;
}
const ReferenceLayout& la2Layout() {
  return kLa2;
}
const ReferenceLayout& synonymLayout() {
  return kSynonym;
}

std::span<const ReferenceLayout* const> referenceLayouts() {
  return kAll;
}

std::span<const ReferenceField> la1AddDxccViewFields() {
  return kLa1AddDxccView;
}

std::vector<table::FieldSpec> fieldSpecs(const ReferenceLayout& layout) {
  std::vector<table::FieldSpec> specs;
  specs.reserve(layout.fields.size());
  for (const ReferenceField& f : layout.fields)
    specs.push_back({std::string(f.name), f.type, f.length, 0});
  return specs;
}

}  // namespace data
