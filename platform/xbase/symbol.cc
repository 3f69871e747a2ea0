/*
 * Gives each name one permanent entry. A name is upper-cased, looked up and, when new, appended
 * with its position as its id, so spellings that differ only in case share one pointer. Entries
 * are not changed after they are made, so str() and id() read them without the lock.
 */
#include "platform/xbase/symbol.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/xbase/strings.h"

namespace xbase {

struct Symbol::Entry {
  std::string name;  // canonical spelling
  std::uint32_t id;
};

namespace {

class SymbolTable {
 public:
  const Symbol::Entry* empty() { return &entries_.front(); }

  const Symbol::Entry* intern(std::string_view name) {
    // Done before locking, so that case mapping does not hold up other threads.
    std::string spelling = symbolSpelling(name);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = index_.find(spelling);
    if (it != index_.end()) return it->second;
    auto id = static_cast<std::uint32_t>(entries_.size());
    const Symbol::Entry& e = entries_.emplace_back(Symbol::Entry{std::move(spelling), id});
    // The key must view the entry's own name: `spelling` has been moved from and ends with this
    // call.
    index_.emplace(e.name, &e);
    return &e;
  }

  static SymbolTable& instance() {
    static SymbolTable table;
    return table;
  }

 private:
  SymbolTable() {
    entries_.push_back(Symbol::Entry{std::string(), 0});
    index_.emplace(entries_.front().name, &entries_.front());
  }

  std::mutex mutex_;
  std::deque<Symbol::Entry> entries_;  // stable addresses; index 0 is the empty symbol
  std::unordered_map<std::string_view, const Symbol::Entry*> index_;  // keys point into entries_
};

}  // namespace

std::string symbolSpelling(std::string_view name) {
  return UPPER(name);
}

Symbol::Symbol() : entry_(SymbolTable::instance().empty()) {}
Symbol::Symbol(std::string_view name) : entry_(SymbolTable::instance().intern(name)) {}

const std::string& Symbol::str() const {
  return entry_->name;
}
bool Symbol::empty() const {
  return entry_->id == 0;
}
std::uint32_t Symbol::id() const {
  return entry_->id;
}

std::strong_ordering operator<=>(Symbol a, Symbol b) {
  // Two entries never share a spelling, so this is the only equal result and the order agrees with
  // operator==.
  if (a.entry_ == b.entry_) return std::strong_ordering::equal;
  return a.str().compare(b.str()) <=> 0;
}

}  // namespace xbase
