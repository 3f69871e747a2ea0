// Interned, case-insensitive names: field, method, event, class and tab names, global-store keys.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace xbase {

// A Symbol is a pointer to one interned entry per name, so copying, equality and hashing cost a
// pointer. Names are matched without regard to case (ASCII and the Windows-1252 letter pairs) and
// spelled in upper case. The default Symbol is the empty symbol, a valid value distinct from every
// named one. Interning is thread-safe; entries live until the process ends.
class Symbol {
 public:
  Symbol();
  explicit Symbol(std::string_view name);

  // Canonical (upper-case) spelling; stays valid for the life of the process.
  const std::string& str() const;
  std::string_view name() const { return str(); }
  bool empty() const;
  // Small number unique per name within this process, 0 for the empty symbol.
  std::uint32_t id() const;
  std::size_t hash() const { return std::hash<const void*>()(entry_); }

  friend bool operator==(Symbol a, Symbol b) { return a.entry_ == b.entry_; }
  // Ordered by canonical spelling, so maps of symbols iterate alphabetically.
  friend std::strong_ordering operator<=>(Symbol a, Symbol b);

  struct Entry;  // one interned name; defined in symbol.cc

 private:
  const Entry* entry_;
};

// The canonical spelling of a name: upper case for ASCII and Windows-1252 letters.
std::string symbolSpelling(std::string_view name);

namespace literals {
inline Symbol operator""_sym(const char* s, std::size_t n) {
  return Symbol(std::string_view(s, n));
}
}  // namespace literals

}  // namespace xbase

template <>
struct std::hash<xbase::Symbol> {
  std::size_t operator()(xbase::Symbol s) const noexcept { return s.hash(); }
};
