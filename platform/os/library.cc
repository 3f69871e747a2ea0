#include "platform/os/library.h"

#include <dlfcn.h>

namespace os {

std::unique_ptr<Library> Library::open(const std::string& path, std::string* error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error) {
      const char* reason = dlerror();
      *error = reason ? reason : "cannot load " + path;
    }
    return nullptr;
  }
  return std::unique_ptr<Library>(new Library(handle, path));
}

Library::~Library() {
  dlclose(handle_);
}

void* Library::symbol(const std::string& name) const {
  return dlsym(handle_, name.c_str());
}

LoadedLibraries& LoadedLibraries::instance() {
  static LoadedLibraries libraries;
  return libraries;
}

Library* LoadedLibraries::load(const std::string& path, std::string* error) {
  for (const auto& lib : libraries_) {
    if (lib->path() == path) return lib.get();
  }
  std::unique_ptr<Library> lib = Library::open(path, error);
  if (!lib) return nullptr;
  libraries_.push_back(std::move(lib));
  return libraries_.back().get();
}

void LoadedLibraries::unloadAll() {
  while (!libraries_.empty()) libraries_.pop_back();
}

}  // namespace os
