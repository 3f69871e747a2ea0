#include "import/dok_districts.h"

#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

DokDistricts::DokDistricts() : table_(std::make_unique<table::DbServer>()) {
  const std::string folder = os::programFolder();
  table_->init(folder + "dok.dbf", true);
  ready_ = table_->used() && table_->setIndex(folder + "dok.CDX") && table_->setOrder("dok");
}

DokDistricts::~DokDistricts() {
  if (table_->used()) table_->close();
}

std::string DokDistricts::find(std::string_view dok, std::string_view dxcc) {
  if (!ready_ || !table_->seek(xbase::Value(xbase::PADR(dok, 12) + xbase::PADR(dxcc, 5)), false))
    return {};
  return table_->fieldGet(xbase::Value("DISTRICT")).asString();
}

}  // namespace qsoimport
