// Loading shared objects and finding their exports (report function libraries and the like).
// A library that cannot be loaded, or lacks an export, is skipped by its caller: both are
// results here, never errors.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace os {

// An open shared object; closed when the object is destroyed.
class Library {
 public:
  // Opens the shared object at `path` (a name without '/' follows the dynamic loader's search).
  // nullptr when it cannot be loaded; *error then receives the loader's reason when given.
  static std::unique_ptr<Library> open(const std::string& path, std::string* error = nullptr);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const std::string& path() const { return path_; }
  // The address of the export `name`, nullptr when the library has none.
  void* symbol(const std::string& name) const;
  // The export `name` as a function of type F (e.g. int(const char*)), nullptr when missing.
  // REQUIRES: the export really has that type.
  template <typename F>
  F* function(const std::string& name) const {
    return reinterpret_cast<F*>(symbol(name));
  }

 private:
  Library(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;  // from dlopen
  std::string path_;
};

// The libraries loaded for the rest of the run; freed in reverse order of loading at exit or by
// unloadAll. GUI thread only.
class LoadedLibraries {
 public:
  static LoadedLibraries& instance();
  // Loads `path` once (a second call with the same path returns the loaded one); nullptr when it
  // cannot be loaded. The pointer stays valid until unloadAll.
  Library* load(const std::string& path, std::string* error = nullptr);
  const std::vector<std::unique_ptr<Library>>& all() const { return libraries_; }
  void unloadAll();
  ~LoadedLibraries() { unloadAll(); }

 private:
  std::vector<std::unique_ptr<Library>> libraries_;
};

}  // namespace os
