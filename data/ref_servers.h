// The servers of the callsign look-up tables in the program folder: prefix pointers (LAZ, laz.dbf),
// countries (LA, lan.dbf), special prefixes (LA1 and its read-only entity view LA1_ADDDXCC,
// la1n.dbf), additional DXCC credits (LA2, la2.dbf) and callsign synonyms (SYNONYM,
// synonym.dbf). Each is the generated class ("LAZ_VO") of data/reference_layouts.h plus the
// hand-written class, which opens the program folder's table, attaches its index file and selects
// its first order without testing either. A table that cannot be
// opened still gives a server whose used() is false.
#pragma once

#include <string_view>

#include "data/reference_layouts.h"
#include "data/table_server.h"

namespace data {

// A server of a table in the program folder.
class ReferenceServer : public TableServer {
 protected:
  ReferenceServer(const table::ServerDefinition& definition, std::string_view className);

  // The hand-written constructor's steps: CDBFPATH the program folder, CNAME `name`, XDRIVER
  // "DBFCDX"; the table program folder + `file` opened with `share` (NIL: the run-time default),
  // `readOnly` and `driver`; then program folder + `index` attached and `order` selected (NIL:
  // none), neither tested.
  void openInProgramFolder(std::string_view name, std::string_view file, const xbase::Value& share,
                           const xbase::Value& readOnly, const xbase::Value& driver,
                           std::string_view index, const xbase::Value& order);
  // The same for a reference table: its file, index file and first order from `layout`.
  // Its records marked deleted are passed over (passOverDeleted).
  void openReference(const ReferenceLayout& layout, const xbase::Value& share,
                     const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
  // Navigation and seeks of this server pass over records marked deleted, whatever the
  // program-wide setting: look-ups must not find what an editor deleted.
  void passOverDeleted();
};

// A logical argument as given, anything else TRUE: the hand-written constructors' shared mode.
xbase::Value sharedUnlessFalse(const xbase::Value& share);

const table::ServerDefinition& lazDefinition();         // LAZ_VO
const table::ServerDefinition& laDefinition();          // LA_VO
const table::ServerDefinition& la1Definition();         // LA1_VO
const table::ServerDefinition& la1AddDxccDefinition();  // LA1_ADDDXCC_VO, read-only
const table::ServerDefinition& la2Definition();         // LA2_VO
const table::ServerDefinition& synonymDefinition();     // SYNONYM_VO

// lazLayout(); shared unless FALSE, read-only and driver when given.
class LAZ : public ReferenceServer {
 public:
  explicit LAZ(const xbase::Value& file = {}, const xbase::Value& share = {},
               const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
};

// lanLayout(); shared unless FALSE, always read-write.
class LA : public ReferenceServer {
 public:
  explicit LA(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// la1nLayout(); shared unless FALSE, always read-write.
class LA1 : public ReferenceServer {
 public:
  explicit LA1(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// The read-only view of la1n.dbf that the pages offering alternative entities browse, scoped to
// one group key WPR.
class LA1_ADDDXCC : public ReferenceServer {
 public:
  LA1_ADDDXCC();
  // Top and bottom scope of the controlling order set to `value`: only the records whose WPR
  // begins with it stay visible. Returns the server.
  LA1_ADDDXCC& SETSCOPE(const xbase::Value& value);
  // Keys of the controlling order within the current scope.
  std::uint64_t ORDERKEYCNT();
  // Both scopes cleared: the whole table again. Returns the server.
  LA1_ADDDXCC& RESET_SCOPE();
};

// la2Layout(); shared unless FALSE, always read-write.
class LA2 : public ReferenceServer {
 public:
  explicit LA2(const xbase::Value& file = {}, const xbase::Value& share = {});
};

// synonymLayout(); opened as LAZ.
class SYNONYM : public ReferenceServer {
 public:
  explicit SYNONYM(const xbase::Value& file = {}, const xbase::Value& share = {},
                   const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
};

// Relates a prefix-pointer server to a country server on REF_LA: positioning `laz` positions
// `la` on the first record of that country reference in its order "la" (end of file when none).
bool relateCountries(LAZ& laz, LA& la);

// Registers the generated classes, their description classes and the six hand-written classes
// by name (LA1_ADDDXCC with SETSCOPE, ORDERKEYCNT and RESET_SCOPE).
void registerReferenceClasses();

}  // namespace data
