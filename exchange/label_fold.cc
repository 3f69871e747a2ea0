/*
 * Packs neighbouring QSOs of one station into label records. Field positions are paired once
 * before the loop; a single pass then appends a label for each group, fills its log fields from
 * the first QSO and its numbered slots from those that follow. Only neighbours are compared, so
 * the order of the sorted table decides the grouping.
 */
#include "exchange/label_fold.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/log_convert.h"
#include "data/qsl_work_tables.h"
#include "platform/table/work_area.h"

namespace qsl {

namespace {

using FieldPairs = std::vector<std::pair<int, int>>;  // {source, target} positions

FieldPairs logFieldPairs(const table::WorkArea& from, const table::WorkArea& to) {
  FieldPairs pairs;
  for (const table::FieldSpec& f : data::currentLogLayout()) {
    const int s = from.fieldPos(f.name);
    const int t = to.fieldPos(f.name);
    // Position 0 means the table lacks the field, so a field missing on either side is left out of
    // the copy.
    if (s && t) pairs.emplace_back(s, t);
  }
  return pairs;
}

FieldPairs slotPairs(const table::WorkArea& from, const table::WorkArea& to, int slot) {
  FieldPairs pairs;
  for (std::string_view stem : data::kSlotStems) {
    const int s = from.fieldPos(stem);
    const int t = to.fieldPos(std::string(stem) + std::to_string(slot));
    if (s && t) pairs.emplace_back(s, t);
  }
  return pairs;
}

void copy(table::WorkArea& from, table::WorkArea& to, const FieldPairs& pairs) {
  for (auto [s, t] : pairs) to.fieldPut(t, from.fieldGet(s));
}

}  // namespace

std::uint32_t foldLabels(table::WorkArea& sorted, table::WorkArea& labels, int perLabel,
                         const std::function<void(std::uint32_t)>& progress) {
  // With 1 no slot list is built below and each QSO gets a label of its own; 0 and negative values
  // end up there too.
  perLabel = std::clamp(perLabel, 1, data::kLabelSlots + 1);
  const FieldPairs first = logFieldPairs(sorted, labels);
  std::vector<FieldPairs> slots;
  for (int slot = 1; slot < perLabel; ++slot) slots.push_back(slotPairs(sorted, labels, slot));
  const int prefix = sorted.fieldPos("PREFIX");
  const int callsign = sorted.fieldPos("CALLSIGN");
  auto keyOf = [&] {
    return (prefix ? sorted.fieldGetRaw(prefix) : std::string()) +
           (callsign ? sorted.fieldGetRaw(callsign) : std::string());
  };
  std::uint32_t placed = 0;
  std::uint32_t built = 0;
  auto next = [&] {
    sorted.skip(1);
    if (progress) progress(++placed);
  };
  for (sorted.goTop(); !sorted.eof();) {
    const std::string station = keyOf();
    labels.append();
    ++built;
    copy(sorted, labels, first);
    next();
    for (const FieldPairs& slot : slots) {
      // The end is tested before the key is read. Leaving here keeps the cursor on the first QSO
      // of the next label, which is why the outer loop does not skip: five QSOs of one station at
      // three a label give labels of three and two.
      if (sorted.eof() || keyOf() != station) break;
      copy(sorted, labels, slot);
      next();
    }
  }
  labels.commit();
  return built;
}

}  // namespace qsl
