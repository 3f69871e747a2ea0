// The output files of contest evaluation: created empty, with any missing folder, after the
// operator has agreed to replace an existing one; written with the bytes of the texts as given in
// the program's single-byte character set. A failed write is remembered, not hidden.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace contest {

struct OpenOutcome;

class OutputFile {
 public:
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Writes `text` (UTF-8) as Windows-1252 bytes, adding and converting nothing else (CR LF and
  // form feeds are the caller's). False, and failed() from then on, when a byte was not written.
  bool write(std::string_view text);
  // Closes the file; false when the last bytes could not be written.
  bool close();
  bool failed() const { return failed_; }

 private:
  friend OpenOutcome openOutputFile(const std::string&, const std::function<bool()>&);
  explicit OutputFile(std::FILE* file) : file_(file) {}

  std::FILE* file_;
  bool failed_ = false;
};

struct OpenOutcome {
  std::unique_ptr<OutputFile> file;  // null when none was opened
  std::string error;                 // the system's reason when creating failed; empty else
};

// Opens `name` (Windows form or native) for writing, empty. A missing file is created, with every
// missing folder above it; an existing one only when `overwrite` answers true, else it stays as it
// was and no file is given.
OpenOutcome openOutputFile(const std::string& name, const std::function<bool()>& overwrite);

}  // namespace contest
