#include "data/ref_servers.h"

#include "data/reference_layouts.h"

namespace data {
namespace {

// The read-only entity view over la1n.dbf: eight of its fields with descriptions of their own
// (the lengths of LAND and BREITE are the view's, not the stored ones; no pictures).
constexpr table::FieldRow kLa1AddDxccView[] = {
    {"LAND", 'C', 30, 0, "", "Landesname"}, {"DXCC", 'C', 5, 0, "", "DXCC"},
    {"WAE", 'C', 5, 0, "", "WAE"},          {"CN", 'C', 2, 0, "", "Cont."},
    {"ZN", 'C', 2, 0, "", "Zone"},          {"ITU", 'C', 2, 0, "", "ITU"},
    {"LAENGE", 'C', 7, 0, "", "Long."},     {"BREITE", 'C', 10, 0, "", "Lat."},
};

xbase::Value orderName(std::string_view name) {
  return xbase::Value(std::string(name));
}

}  // namespace

ReferenceServer::ReferenceServer(const table::ServerDefinition& definition,
                                 std::string_view className)
    : TableServer(definition, className) {}

void ReferenceServer::openInProgramFolder(std::string_view name, std::string_view file,
                                          const xbase::Value& share, const xbase::Value& readOnly,
                                          const xbase::Value& driver, std::string_view index,
                                          const xbase::Value& order) {
  std::string folder = programFolder();
  setFolder(folder);
  setFileName(std::string(name));
  setDriver(std::string("DBFCDX"));
  init(folder + std::string(file), share, readOnly, driver);
  setIndex(folder + std::string(index));
  if (!order.isNil()) setOrder(order);
}

xbase::Value sharedUnlessFalse(const xbase::Value& share) {
  return share.isLogic() ? share : xbase::Value(true);
}

void ReferenceServer::openReference(const ReferenceLayout& layout, const xbase::Value& share,
                                    const xbase::Value& readOnly, const xbase::Value& driver) {
  std::string_view file = layout.definition.fileName;
  openInProgramFolder(file, file, share, readOnly, driver, layout.indexFile,
                      orderName(layout.orders.front().name));
  passOverDeleted();
}

void ReferenceServer::passOverDeleted() {
  // A record deleted in an editor counts at once, packed or not, whatever the program shows.
  setDeletedShown(false);
}

const table::ServerDefinition& lazDefinition() {
  return lazLayout().definition;
}
const table::ServerDefinition& laDefinition() {
  return lanLayout().definition;
}
const table::ServerDefinition& la1Definition() {
  return la1nLayout().definition;
}
const table::ServerDefinition& la1AddDxccDefinition() {
  static const table::ServerDefinition d{.className = "LA1_ADDDXCC_VO",
                                         .label = "la1_adddxcc_vo",
                                         .fileName = "la1n.dbf",
                                         .readOnly = true,
                                         .fields = kLa1AddDxccView};
  return d;
}
const table::ServerDefinition& la2Definition() {
  return la2Layout().definition;
}
const table::ServerDefinition& synonymDefinition() {
  return synonymLayout().definition;
}

LAZ::LAZ(const xbase::Value&, const xbase::Value& share, const xbase::Value& readOnly,
         const xbase::Value& driver)
    : ReferenceServer(lazDefinition(), "LAZ") {
  openReference(lazLayout(), sharedUnlessFalse(share), readOnly, driver);
}

LA::LA(const xbase::Value&, const xbase::Value& share) : ReferenceServer(laDefinition(), "LA") {
  openReference(lanLayout(), sharedUnlessFalse(share));
}

LA1::LA1(const xbase::Value&, const xbase::Value& share) : ReferenceServer(la1Definition(), "LA1") {
  openReference(la1nLayout(), sharedUnlessFalse(share));
}

LA1_ADDDXCC::LA1_ADDDXCC() : ReferenceServer(la1AddDxccDefinition(), "LA1_ADDDXCC") {
  setReadOnlyMode(true);
  openReference(la1nLayout(), {});
}

LA1_ADDDXCC& LA1_ADDDXCC::SETSCOPE(const xbase::Value& value) {
  orderScope(0, value);
  orderScope(1, value);
  return *this;
}

std::uint64_t LA1_ADDDXCC::ORDERKEYCNT() {
  return orderKeyCount();
}

LA1_ADDDXCC& LA1_ADDDXCC::RESET_SCOPE() {
  orderScope(0, {});
  orderScope(1, {});
  return *this;
}

LA2::LA2(const xbase::Value&, const xbase::Value& share) : ReferenceServer(la2Definition(), "LA2") {
  openReference(la2Layout(), sharedUnlessFalse(share));
}

SYNONYM::SYNONYM(const xbase::Value&, const xbase::Value& share, const xbase::Value& readOnly,
                 const xbase::Value& driver)
    : ReferenceServer(synonymDefinition(), "SYNONYM") {
  openReference(synonymLayout(), sharedUnlessFalse(share), readOnly, driver);
}

bool relateCountries(LAZ& laz, LA& la) {
  return laz.setRelation(la, xbase::Value(xbase::Symbol("REF_LA")));
}

void registerReferenceClasses() {
  for (const table::ServerDefinition* d :
       {&lazDefinition(), &laDefinition(), &la1Definition(), &la1AddDxccDefinition(),
        &la2Definition(), &synonymDefinition()})
    defineGeneratedClass(*d);
  using Args = std::span<const xbase::Value>;
  defineTableClass("LAZ", lazDefinition(), [](Args a) {
    return std::make_shared<LAZ>(argAt(a, 0), argAt(a, 1), argAt(a, 2), argAt(a, 3));
  });
  defineTableClass("LA", laDefinition(),
                   [](Args a) { return std::make_shared<LA>(argAt(a, 0), argAt(a, 1)); });
  defineTableClass("LA1", la1Definition(),
                   [](Args a) { return std::make_shared<LA1>(argAt(a, 0), argAt(a, 1)); });
  defineTableClass("LA2", la2Definition(),
                   [](Args a) { return std::make_shared<LA2>(argAt(a, 0), argAt(a, 1)); });
  defineTableClass("SYNONYM", synonymDefinition(), [](Args a) {
    return std::make_shared<SYNONYM>(argAt(a, 0), argAt(a, 1), argAt(a, 2), argAt(a, 3));
  });
  xbase::defineClass<LA1_ADDDXCC>("LA1_ADDDXCC")
      .inherits("LA1_ADDDXCC_VO")
      .factory([](Args) { return std::make_shared<LA1_ADDDXCC>(); })
      .method("SETSCOPE", [](LA1_ADDDXCC& s, xbase::Value v) { return &s.SETSCOPE(v); })
      .method("ORDERKEYCNT", [](LA1_ADDDXCC& s) { return static_cast<double>(s.ORDERKEYCNT()); })
      .method("RESET_SCOPE", [](LA1_ADDDXCC& s) { return &s.RESET_SCOPE(); });
}

}  // namespace data
