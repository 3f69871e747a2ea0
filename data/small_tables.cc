#include "data/small_tables.h"

namespace data {
namespace {

using table::FieldRow;

constexpr FieldRow kHomeQth[] = {
    {"QTHREF", 'C', 2, 0},    {"CONFIGNAME", 'C', 50, 0},
    {"CALLSIGN", 'C', 15, 0}, {"DOK", 'C', 12, 0},
    {"LAENGE", 'C', 10, 0},   {"BREITE", 'C', 10, 0},
    {"LOCATOR", 'C', 6, 0},   {"OP_NAME", 'C', 15, 0, {}, "Name"},
    {"QTH", 'C', 25, 0},      {"DXCC", 'C', 5, 0},
    {"CONTINENT", 'C', 2, 0}, {"TIMEDIFF", 'C', 10, 0, {}, {}, "TIMEDIF"},
};

constexpr FieldRow kQslManager[] = {
    {"MANAGER", 'C', 13, 0}, {"HINWEIS", 'C', 15, 0}, {"DATUM", 'D', 8, 0}, {"ADR1", 'C', 20, 0},
    {"ADR2", 'C', 20, 0},    {"ADR3", 'C', 20, 0},    {"ADR4", 'C', 20, 0}, {"ADR5", 'C', 20, 0},
};

constexpr FieldRow kUsCounty[] = {{"USCOUNTY", 'C', 25, 0}};

}  // namespace

const table::ServerDefinition& homeQthDefinition() {
  static const table::ServerDefinition d{
      .className = "HOMEQTH_VO",
      .label = "HomeQth_vo",
      .fileName = "Home_qth.dbf",
      .fields = kHomeQth,
  };
  return d;
}

const table::ServerDefinition& qslManagerFileDefinition() {
  static const table::ServerDefinition d{
      .className = "VELQSLMGRFILE_VO",
      .label = "VelQslMgrFile_vo",
      .fileName = "Vxqslmgr.dbf",
      .fields = kQslManager,
  };
  return d;
}

const table::ServerDefinition& usCountyDefinition() {
  static const table::ServerDefinition d{
      .className = "USCOUNTYFILE_VO",
      .label = "USCountyFile_vo",
      .fileName = "Uscounty.dbf",
      .fields = kUsCounty,
  };
  return d;
}

HOMEQTH::HOMEQTH(const xbase::Value&, const xbase::Value& shared, const xbase::Value&,
                 const xbase::Value&)
    : TableServer(homeQthDefinition(), "HOMEQTH") {
  setFolder(programFolder());
  setFileName("Home_qth.dbf");
  setDriver(std::string("DBFCDX"));
  setSharedMode(shared.isLogic() ? shared : xbase::Value(true));
  init(programFolder() + "Home_Qth.DBF");
}

VELQSLMGRFILE::VELQSLMGRFILE(const xbase::Value& readOnly)
    : TableServer(qslManagerFileDefinition(), "VELQSLMGRFILE") {
  setFolder(programFolder());
  setFileName("VXQSLMGR");
  setDriver(std::string("DBFCDX"));
  setSharedMode(false);
  if (isTrue(readOnly)) setReadOnlyMode(true);
  init(programFolder() + "VXQSLMGR.DBF");
}

USCOUNTYFILE::USCOUNTYFILE(const xbase::Value&, const xbase::Value& shared, const xbase::Value&,
                           const xbase::Value& driver)
    : TableServer(usCountyDefinition(), "USCOUNTYFILE") {
  setFolder(programFolder());
  setFileName("uscounty.dbf");
  setDriver(std::string("DBFCDX"));
  setSharedMode(shared.isLogic() ? shared : xbase::Value(true));
  init(programFolder() + "uscounty.DBF", shared, true, driver);
  // On a closed server these do nothing.
  clearScope();
  if (used()) {
    area().closeIndex(programFolder() + "uscounty.cdx");
    setOrder(xbase::Value(0.0));
  }
  goTop();
}

USCOUNTYFILE& USCOUNTYFILE::SETSCOPE(const xbase::Value& state) {
  orderScope(0, state);
  orderScope(1, state);
  return *this;
}

void registerSmallTableClasses() {
  defineGeneratedClass(homeQthDefinition());
  defineGeneratedClass(qslManagerFileDefinition());
  defineGeneratedClass(usCountyDefinition());
  defineTableClass("HOMEQTH", homeQthDefinition(), [](std::span<const xbase::Value> args) {
    return std::make_shared<HOMEQTH>(argAt(args, 0), argAt(args, 1), argAt(args, 2),
                                     argAt(args, 3));
  });
  defineTableClass("VELQSLMGRFILE", qslManagerFileDefinition(),
                   [](std::span<const xbase::Value> args) {
                     return std::make_shared<VELQSLMGRFILE>(argAt(args, 0));
                   });
  xbase::defineClass<TableServer>("USCOUNTYFILE")
      .inherits("USCOUNTYFILE_VO")
      .factory([](std::span<const xbase::Value> args) {
        return std::make_shared<USCOUNTYFILE>(argAt(args, 0), argAt(args, 1), argAt(args, 2),
                                              argAt(args, 3));
      })
      .method("SETSCOPE", [](TableServer& s, xbase::Value state) {
        auto* county = dynamic_cast<USCOUNTYFILE*>(&s);
        if (county) county->SETSCOPE(state);
        return xbase::Value::checked(s);
      });
}

}  // namespace data
