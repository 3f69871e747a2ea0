// The program's own C++ sources, as checks over the code read them: every .cc file of the
// source tree outside the test folders (tests make controls of their own), the build folders
// and the beacon clock (a program apart, with its own layout).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmar::testing {

struct ProductSource {
  std::string path;  // relative to the source tree
  std::string text;
};

inline std::vector<ProductSource> productSources() {
  namespace fs = std::filesystem;
  auto skipped = [](const std::string& folder) {
    return folder.ends_with("tests") || folder == "test" || folder.starts_with("build") ||
           folder == "beaconclock" || folder == ".git";
  };
  std::vector<ProductSource> sources;
  const fs::path root(VELMAR_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && skipped(it->path().filename().string())) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".cc") continue;
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    sources.push_back({fs::relative(it->path(), root).string(), text.str()});
  }
  return sources;
}

}  // namespace velmar::testing
