#include "data/ref_servers.h"

#include <deque>
#include <vector>

#include "data/reference_layouts.h"

namespace data {
namespace {

std::vector<table::FieldRow> rowsOf(std::span<const ReferenceField> fields) {
  std::vector<table::FieldRow> rows;
  for (const ReferenceField& f : fields)
    rows.push_back({f.name, f.type, f.length, 0, f.picture, f.caption});
  return rows;
}

// A generated class on a reference layout; the rows live as long as the program, held where a
// leak check still sees them (the definition keeps only a view of them).
table::ServerDefinition referenceDefinition(std::string_view className, std::string_view label,
                                            std::string_view fileName,
                                            std::span<const ReferenceField> fields,
                                            bool readOnly = false) {
  static std::deque<std::vector<table::FieldRow>> kept;  // deque: earlier rows never move
  const std::vector<table::FieldRow>* rows = &kept.emplace_back(rowsOf(fields));
  return table::ServerDefinition{.className = className,
                                 .label = label,
                                 .fileName = fileName,
                                 .readOnly = readOnly,
                                 .fields = *rows};
}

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

const table::ServerDefinition& lazDefinition() {
  static const table::ServerDefinition d =
      referenceDefinition("LAZ_VO", "Laz_vo", "laz.dbf", lazLayout().fields);
  return d;
}
const table::ServerDefinition& laDefinition() {
  static const table::ServerDefinition d =
      referenceDefinition("LA_VO", "la_vo", "lan.dbf", lanLayout().fields);
  return d;
}
const table::ServerDefinition& la1Definition() {
  static const table::ServerDefinition d =
      referenceDefinition("LA1_VO", "la1_vo", "la1n.dbf", la1nLayout().fields);
  return d;
}
const table::ServerDefinition& la1AddDxccDefinition() {
  static const table::ServerDefinition d = referenceDefinition(
      "LA1_ADDDXCC_VO", "la1_adddxcc_vo", "la1n.dbf", la1AddDxccViewFields(), true);
  return d;
}
const table::ServerDefinition& la2Definition() {
  static const table::ServerDefinition d =
      referenceDefinition("LA2_VO", "la2_vo", "la2.dbf", la2Layout().fields);
  return d;
}
const table::ServerDefinition& synonymDefinition() {
  static const table::ServerDefinition d =
      referenceDefinition("SYNONYM_VO", "synonym_vo", "synonym.dbf", synonymLayout().fields);
  return d;
}

LAZ::LAZ(const xbase::Value&, const xbase::Value& share, const xbase::Value& readOnly,
         const xbase::Value& driver)
    : ReferenceServer(lazDefinition(), "LAZ") {
  openInProgramFolder("laz.dbf", "laz.DBF", sharedUnlessFalse(share), readOnly, driver, "LAZ.CDX",
                      orderName("laz"));
}

LA::LA(const xbase::Value&, const xbase::Value& share) : ReferenceServer(laDefinition(), "LA") {
  openInProgramFolder("lan.dbf", "lan.DBF", sharedUnlessFalse(share), {}, {}, "LAN.CDX",
                      orderName("la"));
}

LA1::LA1(const xbase::Value&, const xbase::Value& share) : ReferenceServer(la1Definition(), "LA1") {
  openInProgramFolder("la1n.dbf", "la1n.DBF", sharedUnlessFalse(share), {}, {}, "LAWPRN.CDX",
                      orderName("la1"));
}

LA1_ADDDXCC::LA1_ADDDXCC() : ReferenceServer(la1AddDxccDefinition(), "LA1_ADDDXCC") {
  setReadOnlyMode(true);
  openInProgramFolder("la1n.dbf", "la1n.DBF", {}, {}, {}, "LAWPRN.CDX", orderName("la1"));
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
  openInProgramFolder("la2.dbf", "la2.DBF", sharedUnlessFalse(share), {}, {}, "LA2.CDX",
                      orderName("la2"));
}

SYNONYM::SYNONYM(const xbase::Value&, const xbase::Value& share, const xbase::Value& readOnly,
                 const xbase::Value& driver)
    : ReferenceServer(synonymDefinition(), "SYNONYM") {
  openInProgramFolder("synonym.dbf", "synonym.DBF", sharedUnlessFalse(share), readOnly, driver,
                      "synonym.CDX", orderName("synonym"));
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
