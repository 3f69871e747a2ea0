// The synonym, prefix-pointer and country tables opened as the prefix search's callers open
// them: plain servers on their index orders, the prefix pointers related to the countries on
// REF_LA. For tests and the benchmark, until the tables' own server classes serve them.
#pragma once

#include <string>

#include "platform/table/dbserver.h"
#include "platform/xbase/value.h"

namespace radio::testing {

struct PrefixServers {
  table::DbServer synonym, laz, la;

  // Opens synonym.dbf, laz.dbf and lan.dbf of `folder` (with a trailing separator) read-only on
  // their orders "synonym", "laz" and "la"; false when one of them cannot be opened.
  bool open(const std::string& folder) {
    auto openOne = [&](table::DbServer& server, const char* file, const char* bag,
                       const char* order) {
      server.init(folder + file, true, true);
      return server.used() && server.setIndex(folder + bag) && server.setOrder(order);
    };
    return openOne(synonym, "synonym.dbf", "synonym.cdx", "synonym") &&
           openOne(laz, "laz.dbf", "laz.cdx", "laz") && openOne(la, "lan.dbf", "lan.cdx", "la") &&
           laz.setRelation(la, xbase::Value("REF_LA"));
  }
};

}  // namespace radio::testing
