/*
 * Makes functions from shared libraries callable in report expressions. loadFunctionLibs goes
 * through the settings section, and loadOne opens each library, checks its whole list and then
 * registers a wrapper for each function. A wrapper turns expression values into the C structs of
 * the interface, calls the function and turns the result back. The wrappers hold bare function
 * pointers, so accepted libraries stay in kept() for the rest of the program.
 */
#include "platform/report/function_libs.h"

#include <cctype>
#include <memory>

#include "platform/ini/profile.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"
#include "platform/report/function_abi.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/functions.h"

namespace report {
namespace {

// A list longer than this is no list of report functions.
constexpr int kMaxFunctions = 256;
// Counts the letters of one signature; sixteen pass, seventeen make it malformed.
constexpr std::size_t kMaxArgs = 16;

// Nothing here removes an entry: the registered wrappers point into these libraries, and dropping
// one would leave them calling code that is gone.
std::vector<std::unique_ptr<os::Library>>& kept() {
  static std::vector<std::unique_ptr<os::Library>> libraries;
  return libraries;
}

// Writes to the log and does not raise, so one bad entry does not stop the next from loading.
void logRefusal(const LibraryLoad& load) {
  xbase::Error e;
  e.subsystem = "REPORT";
  e.operation = "FunctionLibs";
  e.fileName = load.entry;
  e.description = "Report function library not loaded: " + load.reason;
  xbase::appendErrorLog(e);
}

// For texts and dates the result points into `holder`, which must stay alive and unchanged until
// the call is over. Types without a counterpart arrive as RP_NIL.
RpValue toRp(const xbase::Value& v, std::string& holder) {
  RpValue r{RP_NIL, nullptr, 0, 0};
  switch (v.type()) {
    case xbase::ValueType::kString:
      holder = v.asString();
      r.type = RP_TEXT, r.text = holder.c_str();
      break;
    case xbase::ValueType::kNumber:
      r.type = RP_NUMBER, r.number = v.asNumber();
      break;
    case xbase::ValueType::kDate:
      holder = xbase::DTOS(v.asDate());
      r.type = RP_DATE, r.text = holder.c_str();
      break;
    case xbase::ValueType::kLogic:
      r.type = RP_LOGICAL, r.logical = v.asLogic() ? 1 : 0;
      break;
    default:
      break;
  }
  return r;
}

// Copies the text at once, because the library need keep it only until its next call. A null text
// counts as empty, and an unknown type gives an empty value.
xbase::Value fromRp(const RpValue& r) {
  switch (r.type) {
    case RP_TEXT:
      return xbase::Value(std::string(r.text ? r.text : ""));
    case RP_NUMBER:
      return xbase::Value(xbase::Number{r.number});
    case RP_DATE:
      return xbase::Value(xbase::STOD(r.text ? r.text : ""));
    case RP_LOGICAL:
      return xbase::Value(r.logical != 0);
    default:
      return {};
  }
}

// The function is given `count` arguments, one for each letter of its signature, however few the
// expression passed.
xbase::FunctionDef wrap(const std::string& name, std::size_t count, RpFunctionFn fn) {
  xbase::FunctionDef def;
  def.name = xbase::Symbol(name);
  def.minArgs = 0;  // a missing argument arrives as NIL
  def.maxArgs = static_cast<int>(count);
  def.call = [name, count, fn](std::span<const xbase::Value> args) {
    // Sized once and never grown: moving a short string can move its characters, and the pointers
    // in `in` would then dangle.
    std::vector<std::string> holders(count);
    std::vector<RpValue> in(count, RpValue{RP_NIL, nullptr, 0, 0});
    for (std::size_t i = 0; i < args.size() && i < count; ++i) in[i] = toRp(args[i], holders[i]);
    // Starts as RP_NIL, so a function that returns 0 without filling it yields an empty value.
    RpValue out{RP_NIL, nullptr, 0, 0};
    if (fn(in.data(), static_cast<int>(count), &out) != 0) {
      xbase::Error e;
      e.kind = xbase::ErrorKind::kArgument;
      e.operation = name;
      e.subsystem = "REPORT";
      return xbase::raise(e);
    }
    return fromRp(out);
  };
  return def;
}

LibraryLoad loadOne(const std::string& kitFolder, const std::string& entry) {
  LibraryLoad load{entry, false, {}, {}};
  // A separator or ".." would let the joined path lead out of kitFolder.
  if (entry.empty() || entry.find('/') != std::string::npos ||
      entry.find('\\') != std::string::npos || entry == "." || entry == "..") {
    load.reason = "only a file name in the report folder is loaded";
    return load;
  }
  const std::string path = os::resolvePath(os::joinNative(kitFolder, entry));
  std::string error;
  auto library = os::Library::open(path, &error);
  if (!library) {
    load.reason = "cannot be loaded: " + error;
    return load;
  }
  auto list = library->function<const char* const*()>("rpFunctionList");
  if (!list) {
    load.reason = "no rpFunctionList";
    return load;
  }
  const char* const* signatures = list();
  std::vector<std::pair<std::string, std::string>> functions;  // name, letters
  // The names are copied and checked first and registered only in the second loop, so a library
  // refused halfway leaves no function behind that points into it. A null list ends up as an empty
  // one.
  for (int i = 0; signatures && signatures[i]; ++i) {
    std::string name, letters;
    if (i >= kMaxFunctions || !parseSignature(signatures[i], &name, &letters)) {
      load.reason = "malformed signature in rpFunctionList";
      return load;
    }
    if (!library->symbol(name)) {
      load.reason = "no export for " + name;
      return load;
    }
    functions.emplace_back(name, letters);
  }
  if (functions.empty()) {
    load.reason = "rpFunctionList is empty";
    return load;
  }
  for (const auto& [name, letters] : functions) {
    auto fn = reinterpret_cast<RpFunctionFn>(library->symbol(name));
    // A name that cannot be registered is passed over; the library still counts as loaded.
    if (!xbase::registerFunction(wrap(name, letters.size(), fn))) continue;
    xbase::permitInLayouts(xbase::Symbol(name));
    load.functions.push_back(name);
  }
  load.loaded = true;
  kept().push_back(std::move(library));
  return load;
}

}  // namespace

// Sets the outputs only on success. "Pad(c,n)" gives Pad and "cn", and "Now()" gives no letters.
// Blanks are refused, as in "Pad(c, n)".
bool parseSignature(const std::string& signature, std::string* name, std::string* letters) {
  const std::size_t open = signature.find('(');
  // An empty signature has no "(", so back() is not reached for it.
  if (open == 0 || open == std::string::npos || signature.back() != ')') return false;
  const std::string n = signature.substr(0, open);
  if (!std::isalpha(static_cast<unsigned char>(n[0])) && n[0] != '_') return false;
  for (char c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  std::string l;
  const std::string inside = signature.substr(open + 1, signature.size() - open - 2);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(inside[i])));
    if (i % 2 == 1) {
      if (c != ',') return false;
      continue;
    }
    if (std::string_view("cndlx").find(c) == std::string_view::npos) return false;
    l += c;
  }
  // Letters sit at even places and commas at odd ones, so an even length means a trailing comma,
  // as in "c,".
  if ((!inside.empty() && inside.size() % 2 == 0) || l.size() > kMaxArgs) return false;
  *name = n;
  *letters = l;
  return true;
}

std::vector<LibraryLoad> loadFunctionLibs(const std::string& kitFolder) {
  std::vector<LibraryLoad> out;
  const std::string ini = os::resolvePath(os::joinNative(kitFolder, "RPWIN.INI"));
  for (const std::string& key : ini::readKeys(ini, "FunctionLibs")) {
    auto value = ini::readValue(ini, "FunctionLibs", key);
    if (!value || value->empty()) continue;
    LibraryLoad load = loadOne(kitFolder, *value);
    if (!load.loaded) logRefusal(load);
    out.push_back(std::move(load));
  }
  return out;
}

}  // namespace report
