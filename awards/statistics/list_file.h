// The text list file of a statistics or summary dialog (OPENDATEI, WRITEDATEI, CLOSEDATEI): an
// existing file is appended to or replaced after a Yes/No question; text is written in
// Windows-1252 as given. The first failure is kept, so that a run can report that the list is
// not whole. GUI thread only.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace gui {
class Window;
}

namespace awards::statistics {

class ListFile {
 public:
  ListFile() = default;
  ListFile(const ListFile&) = delete;
  ListFile& operator=(const ListFile&) = delete;
  ~ListFile() { close(); }

  // Opens `path` (the system's path form) for this run, closing an earlier one. When the file
  // exists, the box (owner, `question`, `title`, Yes/No) decides: Yes appends after the old
  // content, No replaces it. False, with the reason kept, when it can be neither opened nor
  // created.
  bool open(const std::string& path, gui::Window* owner, std::string_view title,
            std::string_view question);
  // Writes UTF-8 `text` as Windows-1252, no line end added; nothing while no file is open.
  void write(std::string_view text);
  // Closes the file; true when it was opened and everything reached it.
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  // Why the file could not be written; empty while nothing failed.
  const std::string& error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  std::string error_;
  bool opened_ = false;  // open() succeeded for the current run
};

}  // namespace awards::statistics
