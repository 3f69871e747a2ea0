/*
 * Writes text files through C stdio and remembers failure. openOutputFile decides whether the file
 * may be created and hands the caller an OutputFile; write and close then set failed_, which
 * nothing resets, so one short write makes the later results false too.
 */
#include "contest/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"

namespace contest {

OutputFile::~OutputFile() {
  close();
}

bool OutputFile::write(std::string_view text) {
  if (!file_) return false;
  const std::string bytes = xbase::utf8ToCp1252(text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

bool OutputFile::close() {
  if (!file_) return !failed_;
  // fclose flushes what stdio still buffers, so a full disk may show only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

OpenOutcome openOutputFile(const std::string& name, const std::function<bool()>& overwrite) {
  namespace fs = std::filesystem;
  OpenOutcome outcome;
  const fs::path path(os::resolvePath(name));
  std::error_code code;
  if (fs::exists(path, code)) {
    // Declined: file is null and error stays empty, which tells this case from a failure.
    if (!overwrite()) return outcome;
  } else if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), code);
    if (code) {
      outcome.error = code.message();
      return outcome;
    }
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    outcome.error = std::strerror(errno);
    return outcome;
  }
  outcome.file.reset(new OutputFile(file));
  return outcome;
}

}  // namespace contest
