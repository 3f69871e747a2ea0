/*
 * Turns parsed prefix-list entities into country records, prefix pointers and special callsigns. A
 * first pass notes the DXCC entity behind each entity number; a second adds one base record per
 * accepted entity and works through its aliases. Exact callsigns go to the special calls; other
 * aliases become pointers, either to the base record or to a variant record holding their
 * overridden values. What does not fit or collides is noted in the skipped list instead of
 * stopping the run. The text helpers and the sort are also used when historical rows are added
 * later.
 */
#include "tools/refdata/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/xbase/codepage.h"

namespace refdata {
namespace {
namespace refdata_mapping {

constexpr std::size_t kPrefixWidth = 6;  // PREFIX and REF_LA
constexpr std::size_t kCodeWidth = 5;    // DXCC and WAE
constexpr std::size_t kNameWidth = 38;   // LAND
constexpr std::size_t kCallWidth = 20;   // CALLSIGN of LAS.DBF

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Most significant digit first: 35 gives "Z" and 36 gives "10". The do loop makes 0 come out as
// "0" rather than as an empty string.
std::string base36(unsigned n) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[n % 36]);
    n /= 36;
  } while (n > 0);
  return out;
}

// The values a country record takes from an entity, with an alias's overrides applied.
struct Facts {
  int cqZone, ituZone;
  std::string continent;
  double latitude, westLongitude, utcMinusLocal;

  // Defines both the order and the equality that variants are looked up by. A new field must be
  // added here too, or aliases differing only in that field would share one record.
  auto tie() const {
    return std::tie(cqZone, ituZone, continent, latitude, westLongitude, utcMinusLocal);
  }
  bool operator<(const Facts& o) const { return tie() < o.tie(); }
  bool operator==(const Facts& o) const { return tie() == o.tie(); }
};

Facts factsOf(const CtyEntity& e) {
  return {e.cqZone, e.ituZone, e.continent, e.latitude, e.westLongitude, e.utcMinusLocal};
}

Facts applied(Facts f, const CtyOverrides& o) {
  if (o.cqZone) f.cqZone = *o.cqZone;
  if (o.ituZone) f.ituZone = *o.ituZone;
  if (o.continent) f.continent = *o.continent;
  if (o.latitude) f.latitude = *o.latitude;
  if (o.westLongitude) f.westLongitude = *o.westLongitude;
  if (o.utcMinusLocal) f.utcMinusLocal = *o.utcMinusLocal;
  return f;
}

// Turns the list's signs round: a west longitude of 77.5 is stored as "-77.50", and a UTC minus
// local time of 5 as "-5.0".
void putFacts(const Facts& f, CountryRecord* r) {
  r->breite = degreesText(f.latitude);
  r->laenge = degreesText(-f.westLongitude);
  r->zeit = hoursText(-f.utcMinusLocal);
  r->cn = f.continent;
  r->zn = zoneText(f.cqZone);
  r->itu = zoneText(f.ituZone);
}

struct Claim {
  // An index stays valid while the pointer vector grows, which an address would not. It holds
  // until the final sort, after which claims are no longer used.
  std::size_t pointer;  // index into the pointers
  bool waeOnly;
};

class Mapper {
 public:
  explicit Mapper(const std::vector<CtyEntity>& entities) : entities_(entities) {}

  ReferenceData run() {
    // Needs its own pass because a WAE-only entity may come before its DXCC entity in the list.
    // The first DXCC entity with a given number is the one kept.
    for (const CtyEntity& e : entities_)
      if (!e.waeOnly && !dxccByNumber_.count(e.entityNumber)) {
        dxccByNumber_[e.entityNumber] = upper(e.primary);
        dxccFacts_.emplace(e.entityNumber, factsOf(e));
      }
    for (const CtyEntity& e : entities_) addEntity(e);
    finish();
    // Moves the result out, so a Mapper is good for one run.
    return std::move(data_);
  }

 private:
  void skip(const CtyEntity& e, std::string item, std::string reason, std::string detail = {}) {
    data_.skipped.push_back({(e.waeOnly ? "*" : "") + e.primary, std::move(item), std::move(reason),
                             std::move(detail)});
  }

  void addEntity(const CtyEntity& e) {
    std::string code = upper(e.primary);
    // Refusing the entity also leaves out all its aliases, since there would be no record for them
    // to refer to.
    if (code.size() > kCodeWidth || usedRefs_.count(code)) {
      skip(e, e.primary,
           code.size() > kCodeWidth ? "code longer than 5 characters" : "code used twice");
      return;
    }
    CountryRecord base;
    base.refLa = code;
    // Cut by characters; bytes that are no UTF-8 are read as Windows-1252.
    std::u32string name = xbase::toChars(e.name);
    if (name.size() > kNameWidth) name.resize(kNameWidth);
    base.land = xbase::fromChars(name);
    auto parent = dxccByNumber_.find(e.entityNumber);
    // A WAE-only entity counts for the DXCC entity with the same number; when the list has none,
    // its own code stands in.
    base.dxcc = e.waeOnly && parent != dxccByNumber_.end() ? parent->second : code;
    base.firstLand = e.waeOnly ? 0 : 1;
    base.adifNumber = e.entityNumber;
    bool wae = e.waeOnly || e.continent == "EU";
    base.wae = wae ? code : "";
    base.firstWae = wae ? 1 : 0;
    putFacts(factsOf(e), &base);
    usedRefs_.insert(code);
    data_.countries.push_back(base);

    std::map<Facts, std::string> variants;  // overridden facts -> their REF_LA
    for (const CtyAlias& alias : e.aliases) {
      if (alias.exact) {
        addSpecialCall(e, alias, base.dxcc);
        continue;
      }
      const std::string& item = alias.text;
      if (alias.text.size() > kPrefixWidth) {
        skip(e, item, "prefix longer than 6 characters");
        continue;
      }
      std::string ref = code;
      Facts facts = applied(factsOf(e), alias.overrides);
      // Compares values, not the presence of overrides: "(14)" on an alias of an entity already in
      // CQ zone 14 needs no variant.
      if (!(facts == factsOf(e))) {
        auto it = variants.find(facts);
        // Aliases of one entity with the same resulting values share a variant, so ten prefixes
        // marked "(4)[7]" add one record, not ten.
        if (it == variants.end()) {
          CountryRecord variant = base;
          variant.refLa = variantRef(code, variants.size() + 1);
          // Only the base record keeps the FIRST marks, so that an entity with variants is still
          // marked once.
          variant.firstLand = 0;
          variant.firstWae = 0;
          putFacts(facts, &variant);
          usedRefs_.insert(variant.refLa);
          data_.countries.push_back(variant);
          it = variants.emplace(facts, variant.refLa).first;
        }
        ref = it->second;
      }
      point(e, alias, item, ref);
    }
  }

  void addSpecialCall(const CtyEntity& e, const CtyAlias& alias, const std::string& dxcc) {
    std::string item = "=" + alias.text;
    if (alias.text.size() > kCallWidth) {
      skip(e, item, "callsign longer than 20 characters");
      return;
    }
    auto [it, added] = specialCalls_.emplace(alias.text, dxcc);
    if (!added) {
      // A repeat that counts for the same DXCC entity is passed over silently. This is normal when
      // a WAE-only entity and its DXCC entity both list the call, as both give the same code.
      if (it->second != dxcc) skip(e, item, "callsign already taken", "counts for " + it->second);
      return;
    }
    const Facts own = applied(factsOf(e), alias.overrides);
    // A reader fills the rest from the DXCC entity, which a WAE-only entity's callsign names.
    auto parent = dxccFacts_.find(e.entityNumber);
    const Facts named = e.waeOnly && parent != dxccFacts_.end() ? parent->second : factsOf(e);
    SpecialCall call{alias.text, dxcc};
    // Only differences are stored; a blank field means that the value of the named DXCC entity
    // applies.
    if (own.cqZone != named.cqZone) call.zone = zoneText(own.cqZone);
    if (own.ituZone != named.ituZone) call.itu = zoneText(own.ituZone);
    if (own.continent != named.continent) call.continent = own.continent;
    // Position and offset are compared with the listing entity, not with the DXCC entity. A
    // difference is only reported, and the call is still added below.
    if (std::tie(own.latitude, own.westLongitude, own.utcMinusLocal) !=
        std::tie(e.latitude, e.westLongitude, e.utcMinusLocal))
      skip(e, item, "callsign's own position or offset not kept");
    data_.specialCalls.push_back(std::move(call));
  }

  // code#n when it fits, else #n with a number no other record uses.
  std::string variantRef(const std::string& code, std::size_t n) {
    // Code "AB" with n = 1 gives "AB#1". A five-character code would need seven characters, so it
    // takes "#1", "#2" and so on from a counter shared by all entities, passing over references in
    // use.
    std::string ref = code + "#" + base36(static_cast<unsigned>(n));
    while (ref.size() > kPrefixWidth || usedRefs_.count(ref)) ref = "#" + base36(++spareRefs_);
    return ref;
  }

  void point(const CtyEntity& e, const CtyAlias& alias, const std::string& item,
             const std::string& ref) {
    auto it = claims_.find(alias.text);
    if (it == claims_.end()) {
      claims_[alias.text] = {data_.pointers.size(), e.waeOnly};
      data_.pointers.push_back({alias.text, ref});
      return;
    }
    Claim& held = it->second;
    PrefixPointer& pointer = data_.pointers[held.pointer];
    if (pointer.refLa == ref) return;  // the same alias listed twice
    // The first claim wins, with one exception: a WAE-only entity takes a prefix over from a DXCC
    // entity, whichever WAE-only entity comes first. Between two claims of the same kind the
    // earlier one stays.
    if (!(e.waeOnly && !held.waeOnly)) {
      skip(e, item, "prefix already taken", "points to " + pointer.refLa);
      return;
    }
    // Must come before the assignment below, because the entry names the reference that loses the
    // prefix.
    data_.skipped.push_back(
        {pointer.refLa, pointer.prefix, "pointer replaced", "now points to " + ref});
    pointer.refLa = ref;
    // Marking the claim as WAE-only protects it from later claims by other entities.
    held = {held.pointer, e.waeOnly};
  }

  void finish() {
    sortTables(data_);
    auto byCall = [](const SpecialCall& a, const SpecialCall& b) {
      return a.callsign < b.callsign;
    };
    std::sort(data_.specialCalls.begin(), data_.specialCalls.end(), byCall);
  }

  const std::vector<CtyEntity>& entities_;
  ReferenceData data_;
  std::unordered_map<int, std::string> dxccByNumber_;  // entity number -> DXCC entity's code
  std::unordered_map<int, Facts> dxccFacts_;           // entity number -> DXCC entity's facts
  std::set<std::string> usedRefs_;
  std::unordered_map<std::string, Claim> claims_;              // PREFIX -> the pointer holding it
  std::unordered_map<std::string, std::string> specialCalls_;  // CALLSIGN -> DXCC
  unsigned spareRefs_ = 0;
};

// Drops the minus from a value that rounds to zero, as "-0.00" from -0.004 or from a negated 0.
// "-0.50" contains another digit and keeps its sign.
std::string signless(std::string text) {
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace refdata_mapping
}  // namespace

std::string zoneText(int zone) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", zone);
  return text;
}

std::string degreesText(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", degrees);
  return refdata_mapping::signless(text);
}

std::string hoursText(double hours) {
  char text[32];
  // One decimal is enough for 5.5, while 5.75 needs two: 57.5 is half a unit away from the nearest
  // whole number. The tolerance absorbs floating-point error in the product.
  bool quarters = std::fabs(hours * 10 - std::round(hours * 10)) > 1e-6;
  std::snprintf(text, sizeof text, quarters ? "%.2f" : "%.1f", hours);
  return refdata_mapping::signless(text);
}

ReferenceData mapCty(const std::vector<CtyEntity>& entities) {
  return refdata_mapping::Mapper(entities).run();
}

void sortTables(ReferenceData& data) {
  auto byRef = [](const CountryRecord& a, const CountryRecord& b) { return a.refLa < b.refLa; };
  // Must be stable: the dated records of one prefix share a reference, and the earlier period has
  // to stay ahead of the later one.
  std::stable_sort(data.countries.begin(), data.countries.end(), byRef);
  auto byPrefix = [](const PrefixPointer& a, const PrefixPointer& b) {
    return a.prefix < b.prefix;
  };
  // Stability does not matter here, since both the mapper and the history rows keep each prefix to
  // one pointer.
  std::sort(data.pointers.begin(), data.pointers.end(), byPrefix);
}

}  // namespace refdata
