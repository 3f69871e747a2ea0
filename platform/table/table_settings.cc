/*
 * Keeps the settings in one static object and counts living guards beside it, so overlapping
 * guards need no saved state.
 */
#include "platform/table/table_settings.h"

#include "platform/os/paths.h"

namespace table {
namespace {
int hideRequests = 0;  // living HideDeletedGuards
}  // namespace

TableSettings& tableSettings() {
  static TableSettings s;
  return s;
}

bool deletedVisible() {
  return hideRequests == 0 && tableSettings().deletedVisible;
}

HideDeletedGuard::HideDeletedGuard() {
  ++hideRequests;
}
HideDeletedGuard::~HideDeletedGuard() {
  --hideRequests;
}

std::string tablePath(std::string_view name, std::string_view extension) {
  os::FileSpec spec = os::FileSpec::parse(name);
  std::string text(name);
  if (spec.extension.empty()) text += extension;
  // With default folder D, "x" becomes "D\x.dbf"; a name with a drive or folder of its own skips
  // this step.
  if (spec.drive.empty() && spec.folder.empty() && !tableSettings().defaultFolder.empty())
    text = tableSettings().defaultFolder + "\\" + text;
  return os::resolvePath(text);
}

}  // namespace table
