/*
 * Keeps one table of message texts for the whole process and answers lookups by number from it.
 * load() derives the resource path from the library's name, parses that file and moves the result
 * into the table; text() and textOr() both read it through find(). There is no lock, so loading
 * and reading must stay on one thread. pick() does not use the table: it chooses by the runtime
 * language setting alone.
 */
#include "platform/lang/texts.h"

#include <cctype>

#include "platform/lang/resource_file.h"
#include "platform/xbase/settings.h"

namespace lang {
namespace {

TextTable& loaded() {
  static TextTable table;
  return table;
}

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const std::string* find(int number) {
  const TextTable& table = loaded();
  auto it = table.find(number);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string resourcePathFor(std::string_view libraryPath) {
  std::size_t slash = libraryPath.find_last_of("/\\");
  std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : libraryPath.substr(0, slash + 1);
  std::string_view name =
      slash == std::string_view::npos ? libraryPath : libraryPath.substr(slash + 1);
  for (std::string_view base : {"VELMARGE", "VELMARUK"}) {
    // The length test allows for the four characters of ".DLL" and refuses longer names:
    // "XVELMARGE.DLL" has 13 characters, not 12.
    if (name.size() == base.size() + 4 && sameNoCase(name.substr(0, base.size()), base) &&
        sameNoCase(name.substr(base.size()), ".DLL"))
      return std::string(folder) + "lang/" + std::string(base) + ".txt";
  }
  return "";
}

bool load(std::string_view libraryPath) {
  unload();
  std::string path = resourcePathFor(libraryPath);
  if (path.empty()) return false;
  ParseResult parsed = parseResourceFile(path);
  if (!parsed.ok) return false;
  loaded() = std::move(parsed.texts);
  return true;
}

void unload() {
  // Swapping with a temporary also frees the table's buckets, which clear() may keep.
  TextTable().swap(loaded());
}

std::string text(int number) {
  // The caller gets a copy, which stays valid after the next load() or unload().
  const std::string* t = find(number);
  return t ? *t : std::string();
}

std::string textOr(int number, std::string_view builtin) {
  const std::string* t = find(number);
  return t && !t->empty() ? *t : std::string(builtin);
}

std::string pick(std::string_view de, std::string_view en) {
  return std::string(xbase::settings().language == xbase::Language::kGerman ? de : en);
}

}  // namespace lang
