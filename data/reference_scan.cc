#include "data/reference_scan.h"

#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/xbase/error.h"

namespace data {

void scanReferenceTable(const std::string& folder, std::string_view file,
                        const std::function<void(table::WorkArea&)>& visit) {
  const std::string path = os::resolvePath(os::joinNative(folder, file));
  if (!os::fileExists(path)) return;
  try {
    table::WorkArea area;
    xbase::Error error;
    if (!area.tryUse(path, "", table::OpenOptions{true, true}, &error)) return;
    for (area.goTop(); !area.eof(); area.skip(1)) visit(area);
  } catch (const xbase::RuntimeError&) {
    // What was visited before the damage stands.
  }
}

}  // namespace data
