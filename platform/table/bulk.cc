/*
 * Runs conditions and actions over the records of a work area. Counting is dbEval with an action
 * that does nothing; dbEval and replaceFor leave the walking to transfer::forEach, while locate
 * has its own loop because it must stop on the match.
 */
#include "platform/table/bulk.h"

#include "internal/transfer.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

// Makes an area the selected one while a block runs in it.
class SelectFor {
 public:
  // The old selection is saved in the initializer, before the body changes it; the destructor puts
  // it back even when the block raises.
  explicit SelectFor(WorkArea& area) : saved_(selectedArea()) { selectArea(area.number()); }
  ~SelectFor() { selectArea(saved_); }
  SelectFor(const SelectFor&) = delete;
  SelectFor& operator=(const SelectFor&) = delete;

 private:
  int saved_;
};

}  // namespace

Condition blockCondition(xbase::CodeBlockRef block) {
  return [block = std::move(block)](WorkArea& area) {
    SelectFor select(area);
    xbase::Value v = block->eval({});
    if (!v.isLogic())
      raiseTableError({.kind = xbase::ErrorKind::kTypeError,
                       .operation = "FOR",
                       .text = "condition is not logical",
                       .file = area.path()});
    return v.asLogic();
  };
}

RecordAction blockAction(xbase::CodeBlockRef block) {
  return [block = std::move(block)](WorkArea& area) {
    SelectFor select(area);
    block->eval({});
  };
}

std::uint32_t dbEval(WorkArea& area, const RecordAction& action, const Condition& condition) {
  std::uint32_t n = 0;
  transfer::forEach(area, transfer::navigationWalk(), condition, [&] {
    action(area);
    ++n;
  });
  return n;
}

std::uint32_t countRecords(WorkArea& area, const Condition& condition) {
  return dbEval(
      area, [](WorkArea&) {}, condition);
}

bool locate(WorkArea& area, const Condition& condition) {
  // An empty std::function throws when called, hence the test before the call.
  for (area.goTop(); !area.eof(); area.skip(1))
    if (!condition || condition(area)) return true;
  return false;
}

std::uint32_t replaceFor(WorkArea& area, const RecordAction& replace, const Condition& condition) {
  // With an order on price, raising 10 to 20 could move a record ahead of a live walk, which would
  // meet it again; a list of record numbers fixed beforehand cannot.
  std::vector<std::uint32_t> qualifying;
  transfer::forEach(area, transfer::navigationWalk(), condition,
                    [&] { qualifying.push_back(area.recNo()); });
  // Counts only records that pass the second test, so it may be below the number collected.
  std::uint32_t n = 0;
  transfer::forEach(area, transfer::listWalk(std::move(qualifying)), condition, [&] {
    replace(area);
    ++n;
  });
  area.goTo(0);
  return n;
}

}  // namespace table
