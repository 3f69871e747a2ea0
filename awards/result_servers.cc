/*
 * Opens an award's result table through a server class chosen by name. One fixed list ties each
 * class to the global holding its file name and to its index, and the registration makes a factory
 * from each row. The global is read once, in the constructor, so it must be filled before a server
 * is created.
 */
#include "awards/result_servers.h"

#include <string>

#include "data/table_server.h"
#include "framework/global_store.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {

constexpr ResultServerSpec kSpecs[] = {
    {"DXCCDPL", "GCDXCCFNAME", "DxccDipl.CDX"},
    {"DXCCDIPL5BND", "GCDXCCFNAME", "DxccDipl.CDX"},
    {"DXCCDIPL9BND", "GCDXCCFNAME", "DxccDipl.CDX"},
    {"IOTADPL", "GCIOTAFNAME", "IotaDipl.CDX"},
    {"IOTADIPL9BND", "GCIOTAFNAME", "IotaDipl.CDX"},
    {"WAZDIPL", "GCWAZFNAME", "WazDipl.CDX"},
    {"WAZDIPL5BND", "GCWAZFNAME", "WazDipl.CDX"},
    {"WASDIPL", "GCWASFNAME", "WasDipl.CDX"},
    {"WASDIPL5BND", "GCWASFNAME", "WasDipl.CDX"},
    {"WACDIPL", "GCWACFNAME", "WacDipl.CDX"},
    {"WACDIPL5BND", "GCWACFNAME", "WacDipl.CDX"},
    {"WAEDIPLMBAND", "GCWAEFNAME", "WaeDipl.CDX"},
};

}  // namespace

std::span<const ResultServerSpec> resultServerSpecs() {
  return kSpecs;
}

const ResultServerSpec* resultServerSpec(std::string_view className) {
  for (const ResultServerSpec& s : kSpecs)
    if (xbase::UPPER(className) == s.className) return &s;
  return nullptr;
}

AwardResultServer::AwardResultServer(const ResultServerSpec& spec, const xbase::Value& shared)
    : className_(spec.className) {
  const xbase::Value name = framework::GETGLOBAL(xbase::Symbol(spec.fileKey));
  const std::string file = name.isString() ? xbase::TRIM(name.asString()) : std::string();
  if (file.empty()) return;
  const std::string folder = data::programFolder();
  setDriver(std::string("DBFCDX"));
  init(folder + file, shared.isLogic() ? shared : xbase::Value(true));
  if (!used()) return;
  setIndex(folder + std::string(spec.indexFile));
  // Order 0 is record order. goTop comes after it, so the server starts on the first record of the
  // file and not on the first one of the index.
  setOrder(xbase::Value(0.0));
  goTop();
}

void registerResultServerClasses() {
  for (const ResultServerSpec& spec : kSpecs) {
    // The factory keeps a reference to its row, which is valid for the whole run because the list
    // is static.
    xbase::defineClass<AwardResultServer>(spec.className)
        .inherits("DBSERVER")
        .factory([&spec](xbase::Value shared) {
          return std::make_shared<AwardResultServer>(spec, shared);
        });
  }
}

}  // namespace awards
