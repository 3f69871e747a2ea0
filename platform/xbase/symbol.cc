#include "platform/xbase/symbol.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/xbase/codepage.h"

namespace xbase {

struct Symbol::Entry {
  std::string name;  // canonical spelling
  std::uint32_t id;
};

namespace {

// Upper case of the Windows-1252 letters outside ASCII; ß and µ have no capital in the code page.
char32_t upperLetter(char32_t c) {
  if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 0x20;
  switch (c) {
    case U'\u0161':
      return U'\u0160';  // š
    case U'\u0153':
      return U'\u0152';  // œ
    case U'\u017E':
      return U'\u017D';  // ž
    case U'\u00FF':
      return U'\u0178';  // ÿ
    default:
      return c;
  }
}

class SymbolTable {
 public:
  const Symbol::Entry* empty() { return &entries_.front(); }

  const Symbol::Entry* intern(std::string_view name) {
    std::string spelling = symbolSpelling(name);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = index_.find(spelling);
    if (it != index_.end()) return it->second;
    auto id = static_cast<std::uint32_t>(entries_.size());
    const Symbol::Entry& e = entries_.emplace_back(Symbol::Entry{std::move(spelling), id});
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
  std::string out;
  out.reserve(name.size());
  std::size_t pos = 0;
  while (pos < name.size()) {
    auto b = static_cast<unsigned char>(name[pos]);
    if (b < 0x80) {
      out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 0x20) : static_cast<char>(b));
      ++pos;
    } else {
      appendChar(out, upperLetter(nextChar(name, pos)));
    }
  }
  return out;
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
  if (a.entry_ == b.entry_) return std::strong_ordering::equal;
  return a.str().compare(b.str()) <=> 0;
}

}  // namespace xbase
