/*
 * Converts the callbook search order between its nine-character stored form and a list of sources,
 * and gives folder names their closing separator. The two order functions are inverses apart from
 * the in-use digits, which only the writing side handles.
 */
#include "config/callbook_settings_values.h"

#include "platform/xbase/strings.h"

namespace config {

std::array<int, kCallbookSources> searchOrderSources(std::string_view stored) {
  constexpr std::array<int, kCallbookSources> kDefault{1, 2, 3};
  std::array<int, kCallbookSources> atPlace{};
  if (stored.size() < 9) return kDefault;
  bool seen[kCallbookSources + 1] = {};
  for (std::size_t group = 0; group < kCallbookSources; ++group) {
    // "113211302" puts source 1 at place 3, source 2 at place 1 and source 3 at place 2, which
    // gives {2, 3, 1}. The middle digits are not read.
    const int source = stored[group * 3] - '0';
    const int place = stored[group * 3 + 2] - '0';
    if (source < 1 || source > kCallbookSources || place < 1 || place > kCallbookSources ||
        seen[source] || atPlace[place - 1] != 0)
      return kDefault;
    seen[source] = true;
    atPlace[place - 1] = source;
  }
  return atPlace;
}

std::string searchOrderValue(std::span<const int, kCallbookSources> sources,
                             std::span<const bool, kCallbookSources> inUse) {
  std::string value;
  for (int source = 1; source <= kCallbookSources; ++source) {
    int place = 0;
    // A source absent from the list keeps place 0, which searchOrderSources answers with the
    // default order.
    for (int at = 0; at < kCallbookSources; ++at)
      if (sources[at] == source) place = at + 1;
    value += char('0' + source);
    value += inUse[source - 1] ? '1' : '0';
    value += char('0' + place);
  }
  return value;
}

std::string storedFolder(std::string_view folder) {
  std::string text = xbase::ALLTRIM(std::string(folder));
  if (text.empty() || text.back() == '\\' || text.back() == '/') return text;
  // "/home/cd" gets "/", while "C:\cd" and a plain "cd" get "\".
  const bool native = text.front() == '/' && text.find('\\') == std::string::npos;
  return text + (native ? '/' : '\\');
}

}  // namespace config
