#include "data/reference_layouts.h"

#include <string>

namespace data {
namespace {

constexpr std::string_view kDatePoints = "99.99.9999";

constexpr table::FieldRow kLazFields[] = {
    {"PREFIX", 'C', 6, 0, "!!!!!!", "Prefix"},
    {"REF_LA", 'C', 6, 0, "!!!!!!", "Ref La"},
};

constexpr table::FieldRow kLanFields[] = {
    {"REF_LA", 'C', 6, 0, "!!!!!!", "Ref La"},
    {"LAND", 'C', 38, 0, "", "Land"},
    {"BREITE", 'C', 7, 0, "", "Breite"},
    {"LAENGE", 'C', 7, 0, "", "Laenge"},
    {"ZEIT", 'C', 6, 0, "", "Zeit"},
    {"CN", 'C', 2, 0, "!!", "Cn"},
    {"ZN", 'C', 2, 0, "99", "Zn"},
    {"DXCC", 'C', 5, 0, "!!!!!", "Dxcc"},
    {"ITU", 'C', 2, 0, "99", "Itu"},
    {"WAE", 'C', 5, 0, "!!!!!", "Wae"},
    {"WPR", 'C', 4, 0, "!!!!", "Wpr"},
    {"DEL_CTRY", 'N', 1, 0, "9", "Del Ctry"},
    {"BIS_DATUM", 'D', 8, 0, kDatePoints, "Bis Datum"},
    {"VON_DATUM", 'D', 8, 0, kDatePoints, "Von Datum"},
    {"FIRST_LAND", 'N', 1, 0, "9", "First Land"},
    {"ADIF_NBR", 'N', 5, 0, "99999", "Adif Nbr"},
    {"FIRST_WAE", 'N', 1, 0, "9", "First Wae"},
    {"DEL_WAE", 'N', 1, 0, "9", "Del Wae"},
    {"WAE_BIS", 'D', 8, 0, kDatePoints, "Wae Bis"},
    {"WAE_VON", 'D', 8, 0, kDatePoints, "Wae Von"},
    {"OBLAST", 'C', 2, 0, "!!", "Oblast"},
    {"OBLASTNAME", 'C', 30, 0, "", "Oblastname"},
};

constexpr table::FieldRow kLa1nFields[] = {
    {"LAND", 'C', 38, 0, "", "Land"},
    {"BREITE", 'C', 7, 0, "", "Breite"},
    {"LAENGE", 'C', 7, 0, "", "Laenge"},
    {"ZEIT", 'C', 6, 0, "", "Zeit"},
    {"CN", 'C', 2, 0, "!!", "Cn"},
    {"ZN", 'C', 2, 0, "99", "Zn"},
    {"DXCC", 'C', 5, 0, "!!!!!", "Dxcc"},
    {"ITU", 'C', 2, 0, "99", "Itu"},
    {"WAE", 'C', 5, 0, "!!!!!", "Wae"},
    {"WPR", 'C', 4, 0, "!!!!", "Wpr"},
    {"DEL_CTRY", 'N', 1, 0, "9", "Del Ctry"},
    {"FIRST_LAND", 'N', 1, 0, "9", "First Land"},
    {"ADIF_NBR", 'N', 5, 0, "99999", "Adif Nbr"},
    {"FIRST_WAE", 'N', 1, 0, "9", "First Wae"},
    {"DEL_WAE", 'N', 1, 0, "9", "Del Wae"},
    {"WAE_BIS", 'D', 8, 0, kDatePoints, "Wae Bis"},
    {"WAE_VON", 'D', 8, 0, kDatePoints, "Wae Von"},
};

// The dates of the additional credits are laid out with colons.
constexpr table::FieldRow kLa2Fields[] = {
    {"DXCC", 'C', 5, 0, "!!!!!", "Dxcc"},
    {"ADD_DXCC", 'C', 5, 0, "!!!!!", "Add Dxcc"},
    {"FROM_DATE", 'D', 8, 0, "99:99:9999", "From Date"},
    {"TO_DATE", 'D', 8, 0, "99:99:9999", "To Date"},
};

constexpr table::FieldRow kSynonymFields[] = {
    {"SYNONYME", 'C', 2, 0, "!!", "Synonyme"},
    {"ERSATZ", 'C', 3, 0, "!!!", "Ersatz"},
};

// ZN, ITU and CN: the callsign's own zones and continent where they are not its entity's, blank
// otherwise. Tables of the first two fields only are read as well.
constexpr table::FieldRow kLasFields[] = {
    {"CALLSIGN", 'C', 20, 0, "!!!!!!!!!!!!!!!!!!!!", "Callsign"},
    {"DXCC", 'C', 5, 0, "!!!!!", "DXCC"},
    {"ZN", 'C', 2, 0, "99", "Zn"},
    {"ITU", 'C', 2, 0, "99", "Itu"},
    {"CN", 'C', 2, 0, "!!", "Cn"},
};

constexpr table::OrderRow kLazOrders[] = {{.name = "laz", .key = "PREFIX"}};
constexpr table::OrderRow kLanOrders[] = {{.name = "la", .key = "REF_LA"}};
constexpr table::OrderRow kLa1nOrders[] = {{.name = "la1", .key = "WPR"}};
constexpr table::OrderRow kLa2Orders[] = {{.name = "la2", .key = "DXCC"}};
constexpr table::OrderRow kSynonymOrders[] = {{.name = "synonym", .key = "SYNONYME"}};
constexpr table::OrderRow kLasOrders[] = {{.name = "las", .key = "CALLSIGN"}};

// The definitions keep the labels of the generated classes.
const ReferenceLayout kLaz{
    {.className = "LAZ_VO", .label = "Laz_vo", .fileName = "laz.dbf", .fields = kLazFields},
    "laz.cdx",
    kLazOrders};
const ReferenceLayout kLan{
    {.className = "LA_VO", .label = "la_vo", .fileName = "lan.dbf", .fields = kLanFields},
    "lan.cdx",
    kLanOrders};
const ReferenceLayout kLa1n{
    {.className = "LA1_VO", .label = "la1_vo", .fileName = "la1n.dbf", .fields = kLa1nFields},
    "lawprn.cdx",
    kLa1nOrders};
const ReferenceLayout kLa2{
    {.className = "LA2_VO", .label = "la2_vo", .fileName = "la2.dbf", .fields = kLa2Fields},
    "la2.cdx",
    kLa2Orders};
const ReferenceLayout kSynonym{{.className = "SYNONYM_VO",
                                .label = "synonym_vo",
                                .fileName = "synonym.dbf",
                                .fields = kSynonymFields},
                               "synonym.cdx",
                               kSynonymOrders};

const ReferenceLayout kLas{
    {.className = "LAS", .label = "las", .fileName = "LAS.DBF", .fields = kLasFields},
    "LAS.CDX",
    kLasOrders};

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
const ReferenceLayout& lasLayout() {
  return kLas;
}

std::span<const ReferenceLayout* const> referenceLayouts() {
  return kAll;
}

std::vector<table::OrderSpec> orderSpecs(const ReferenceLayout& layout) {
  std::vector<table::OrderSpec> specs;
  for (const table::OrderRow& o : layout.orders)
    specs.emplace_back(std::string(o.name), std::string(o.key), std::string(o.condition), o.unique);
  for (std::size_t i = 0; i < specs.size(); ++i) specs[i].descending = layout.orders[i].descending;
  return specs;
}

}  // namespace data
