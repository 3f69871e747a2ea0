#include "qso/qso_record.h"

#include <string>

#include "platform/xbase/class_registry.h"

namespace qso {
namespace {

constexpr std::string_view kTextNames[QSOEINGABE::kTextCount] = {
    "PREFIX",  "CALL",    "SUFFIX",  "QRG",      "MODE",     "ERPT",    "GRPT",    "EQSL",
    "GQSL",    "RIG",     "PWR",     "NAME",     "QTH",      "LOCATOR", "DOK",     "DIG",
    "IOTA",    "SPEZIAL", "QSLMGR",  "AZEIT",    "BEM",      "EZEIT",   "ZONE",    "DXCC",
    "CN",      "SQSL",    "WAE",     "DISTRICT", "WPX",      "SATMODE", "SATNAME", "QTHREF",
    "ITU",     "QSLTYPE", "LOTW",    "USSTATE",  "USCOUNTY", "TX",      "ANT",     "AWARD1",
    "AWARD2",  "AWARD3",  "AWARD4",  "AWARD5",   "AWARD6",   "AWARD7",  "AWARD8",  "AWARD9",
    "AWARD10", "AWARD11", "AWARD12", "AWARD13",  "AWARD14",  "AWARD15"};

// The order of the read accessors; the writers follow it with USSTATE before USCOUNTY.
constexpr std::string_view kReadOrder[58] = {
    "AZEIT",   "BAND",    "BEM",    "CALL",   "CN",      "DATUM",   "DIG",      "DISTRICT",
    "DOK",     "DXCC",    "EQSL",   "ERPT",   "EZEIT",   "GQSL",    "GRPT",     "IOTA",
    "ITU",     "LOCATOR", "MODE",   "NAME",   "POINTS",  "PREFIX",  "PWR",      "QRG",
    "QSLMGR",  "QTH",     "QTHREF", "RIG",    "SATMODE", "SATNAME", "SPEZIAL",  "SQSL",
    "SUFFIX",  "WAE",     "WPX",    "ZONE",   "QSLTYPE", "LOTW",    "QSLRDATE", "USCOUNTY",
    "USSTATE", "TX",      "ANT",    "AWARD1", "AWARD2",  "AWARD3",  "AWARD4",   "AWARD5",
    "AWARD6",  "AWARD7",  "AWARD8", "AWARD9", "AWARD10", "AWARD11", "AWARD12",  "AWARD13",
    "AWARD14", "AWARD15"};

std::array<std::string_view, 116> buildAccessorNames() {
  static std::array<std::string, 116> storage;
  std::array<std::string_view, 116> names;
  for (std::size_t i = 0; i < 58; ++i) {
    storage[i] = "GET" + std::string(kReadOrder[i]);
    std::string_view write = kReadOrder[i];
    if (write == "USCOUNTY")
      write = "USSTATE";
    else if (write == "USSTATE")
      write = "USCOUNTY";
    storage[58 + i] = "PUT" + std::string(write);
  }
  for (std::size_t i = 0; i < 116; ++i) names[i] = storage[i];
  return names;
}

}  // namespace

xbase::Symbol QSOEINGABE::className() const {
  static const xbase::Symbol name("QSOEINGABE");
  return name;
}

std::string_view QSOEINGABE::textName(Text field) {
  return kTextNames[field];
}

std::string QSOEINGABE::PUTDATUM(std::string text) {
  datum_ = xbase::CTOD(text);
  return text;
}

std::string QSOEINGABE::PUTQSLRDATE(std::string text) {
  qslrDate_ = xbase::CTOD(text);
  return text;
}

const std::array<std::string_view, 116>& QSOEINGABE::accessorNames() {
  static const std::array<std::string_view, 116> names = buildAccessorNames();
  return names;
}

void registerQsoRecordClass() {
  auto def = xbase::defineClass<QSOEINGABE>("QSOEINGABE");
  def.constructor<>();
  // Each accessor answers a call by name as a method too: the filler sends PUTPREFIX and so on.
  auto both = [&def](std::string_view name, bool read, auto fn) {
    if (read)
      def.access(name, fn);
    else
      def.assign(name, fn);
    def.method(name, fn);
  };
  for (std::string_view accessor : QSOEINGABE::accessorNames()) {
    const bool read = accessor.starts_with("GET");
    const std::string_view field = accessor.substr(3);
    if (field == "DATUM" || field == "QSLRDATE") {
      const bool datum = field == "DATUM";
      if (read)
        both(accessor, true,
             [datum](QSOEINGABE& r) { return datum ? r.GETDATUM() : r.GETQSLRDATE(); });
      else
        both(accessor, false, [datum](QSOEINGABE& r, xbase::DateText t) {
          return datum ? r.PUTDATUM(t.text) : r.PUTQSLRDATE(t.text);
        });
    } else if (field == "BAND") {
      if (read)
        both(accessor, true, &QSOEINGABE::GETBAND);
      else
        both(accessor, false, &QSOEINGABE::PUTBAND);
    } else if (field == "POINTS") {
      if (read)
        both(accessor, true, &QSOEINGABE::GETPOINTS);
      else
        both(accessor, false, &QSOEINGABE::PUTPOINTS);
    } else {
      std::size_t i = 0;
      while (kTextNames[i] != field) ++i;
      const auto text = static_cast<QSOEINGABE::Text>(i);
      if (read)
        both(accessor, true, [text](QSOEINGABE& r) { return r.text(text); });
      else
        both(accessor, false, [text](QSOEINGABE& r, std::string v) { return r.put(text, v); });
    }
  }
}

}  // namespace qso
