/*
 * Opens a separate cursor for each table a report reads. sourceRows turns the caller's loose
 * arrays into SourceRow values, and Source::open then finds the file either from a live server or
 * from names and the data folder. Index bags are opened after the table and the order is chosen
 * last, since it has to come from one of those bags.
 */
#include "platform/report/source.h"

#include <algorithm>

#include "platform/os/paths.h"
#include "platform/xbase/error.h"

namespace report {
namespace {

// A missing, NIL or non-text element reads as "", which open treats as not given.
std::string text(const xbase::Array& row, std::size_t i) {
  if (i >= row.size() || !row.items()[i].isString()) return {};
  return row.items()[i].asString();
}

bool hasFolder(const std::string& file) {
  return file.find('/') != std::string::npos || file.find('\\') != std::string::npos;
}

}  // namespace

std::vector<SourceRow> sourceRows(const xbase::Array& rows) {
  std::vector<SourceRow> out;
  for (const xbase::Value& v : rows.items()) {
    if (!v.isArray()) continue;
    const xbase::Array& row = v.asArray();
    SourceRow r(text(row, 0), text(row, 1), text(row, 2), text(row, 3), text(row, 4));
    if (row.size() > 5) r.server = row.items()[5].objectAs<table::DbServer>();
    out.push_back(std::move(r));
  }
  return out;
}

std::unique_ptr<Source> Source::open(const SourceRow& row, const std::string& dataFolder,
                                     std::string* reason) {
  auto src = std::unique_ptr<Source>(new Source);
  src->name_ = row.name;
  std::string path;
  std::string order = row.order;
  std::vector<std::string> bags;
  if (row.server && row.server->used()) {
    table::WorkArea& lent = row.server->area();
    path = lent.path();
    // Orders count from 1, and several may share a bag. Three orders in two bags give two entries,
    // so no bag is opened twice.
    for (int n = 1; n <= lent.orderCount(); ++n) {
      auto info = lent.orderInfo(n);
      if (info && std::find(bags.begin(), bags.end(), info->bag) == bags.end())
        bags.push_back(info->bag);
    }
    // An order named in the row goes before the server's controlling one.
    if (order.empty()) order = lent.orderName();
    src->inheritedFilter_ = lent.dbFilter();
  } else {
    std::string file = row.file.empty() ? row.name : row.file;
    path =
        hasFolder(file) ? os::resolvePath(file) : os::resolvePath(os::joinNative(dataFolder, file));
    if (!row.index.empty()) bags.push_back(row.index);
  }
  xbase::Error error;
  // Our own alias keeps the caller's names free: a clash would make the open fail.
  if (!src->area_.tryUse(path, {}, table::OpenOptions{true, true}, &error)) {
    if (reason) *reason = "table \"" + path + "\" cannot be opened: " + error.description;
    return nullptr;
  }
  for (const std::string& bag : bags) {
    std::string bagPath = bag;
    // Bag names taken from a live server are used as the server reports them, without the data
    // folder.
    if (!hasFolder(bagPath) && !row.server) bagPath = os::joinNative(dataFolder, bag);
    if (!src->area_.setIndex(bagPath, &error)) {
      if (reason) *reason = "index \"" + bag + "\" cannot be opened: " + error.description;
      return nullptr;
    }
  }
  if (!order.empty() && !src->area_.setOrder(order)) {
    // A live table may come without the order its row names (the blank label records, for which
    // no index is built): it is read in record order.
    if (!row.server) {
      if (reason) *reason = "no index order \"" + order + "\"";
      return nullptr;
    }
    order.clear();
  }
  // Opening a bag can leave one of its orders in control; order 0 puts the table back in record
  // order.
  if (order.empty()) src->area_.setOrder(0);
  return src;
}

}  // namespace report
