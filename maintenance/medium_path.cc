#include "maintenance/medium_path.h"

#include "framework/file_helpers.h"
#include "platform/os/paths.h"

namespace maintenance {

MediumPath mediumPath(std::string_view field) {
  MediumPath m;
  m.typed = framework::CHECKPATH(field);
  m.native = os::resolvePath(m.typed);
  const os::FileSpec spec = os::FileSpec::parse(m.typed);
  m.drive = spec.drive.empty() ? m.typed : spec.drive;
  m.removable = os::sameName(spec.drive, "A:") || os::sameName(spec.drive, "B:");
  return m;
}

}  // namespace maintenance
