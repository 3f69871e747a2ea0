#include "awards/statistics/list_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/gui/message_box.h"
#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"

namespace awards::statistics {

bool ListFile::open(const std::string& path, gui::Window* owner, std::string_view title,
                    std::string_view question) {
  close();
  error_.clear();
  const std::string native = os::resolvePath(path);
  bool append = false;
  if (std::filesystem::exists(native))
    append =
        gui::messageBox(owner, question, title, gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
  file_ = std::fopen(native.c_str(), append ? "ab" : "wb");
  if (!file_) error_ = std::strerror(errno);
  opened_ = file_ != nullptr;
  return opened_;
}

void ListFile::write(std::string_view text) {
  if (!file_) return;
  const std::string bytes = xbase::utf8ToCp1252(text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() && error_.empty())
    error_ = std::strerror(errno);
}

bool ListFile::close() {
  if (!file_) return false;
  if (std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
  file_ = nullptr;
  const bool whole = opened_ && error_.empty();
  opened_ = false;
  return whole;
}

}  // namespace awards::statistics
