// A log-like table for the grid's tests and benchmarks: NR, CALLSIGN, BAND, EQSL, NOTE, with
// orders on CALLSIGN (tag CALLS) and BAND + CALLSIGN (tag BANDCALL), written in one pass.
#pragma once

#include <string>
#include <vector>

#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace grid::testing {

inline const char* const kBands[] = {"160M", "80M", "40M", "20M", "15M", "10M"};
inline const char* const kEqsl[] = {" ", "E", "R", "J", "Y", "N"};

// The callsign of record n (1-based): distinct, and not in record order.
inline std::string callOf(int n) {
  static const char* const prefixes[] = {"DL", "G", "K", "JA", "VK", "OH", "F", "I"};
  return prefixes[(n * 7) % 8] + std::to_string((n * 37) % 10) + "X" + std::to_string(n);
}

// Creates `path` with `count` records and the orders (more tags after the two when `extra`).
inline void makeLog(const std::string& path, int count, int extraOrders = 0) {
  table::createTable(path, {{"NR", 'N', 7, 0},
                            {"CALLSIGN", 'C', 12, 0},
                            {"BAND", 'C', 4, 0},
                            {"EQSL", 'C', 1, 0},
                            {"NOTE", 'C', 20, 0}});
  table::WorkArea w;
  w.use(path, {}, {false, false});
  for (int n = 1; n <= count; ++n) {
    w.append();
    w.fieldPut(1, xbase::Value(n));
    w.fieldPut(2, xbase::Value(callOf(n)));
    w.fieldPut(3, xbase::Value(kBands[n % 6]));
    w.fieldPut(4, xbase::Value(kEqsl[n % 6]));
    w.fieldPut(5, xbase::Value("note " + std::to_string(n)));
  }
  std::vector<table::OrderSpec> specs = {{"CALLS", "CALLSIGN"}, {"BANDCALL", "BAND+CALLSIGN"}};
  for (int i = 0; i < extraOrders; ++i)
    specs.push_back({"X" + std::to_string(i), i % 2 ? "NOTE" : "STR(NR,7)+BAND"});
  table::createOrders(w, {}, specs);
  w.close();
}

}  // namespace grid::testing
