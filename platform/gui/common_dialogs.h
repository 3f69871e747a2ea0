// The common dialogs (file open and save, folder, colour, font, print) and help requests as
// model objects. A dialog is filled in by its caller, shown through the host (host.h), which lets
// the user answer (the screen) or answers as scripted (the test driver), and read afterwards.
// show() returns true when the user confirmed; a cancelled dialog keeps its start values.
// GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/window_handle.h"

namespace gui {

class Window;

class CommonDialog {
 public:
  enum class Kind { kOpenFile, kSaveFile, kFolder, kColor, kFont, kPrint };

  CommonDialog(Kind kind, Window* owner, std::string caption);
  virtual ~CommonDialog() = default;

  Kind kind() const { return kind_; }
  Handle owner() const { return owner_; }  // kNoHandle: a dialog of no window
  const std::string& caption() const { return caption_; }
  // Shows the dialog until the user answers; true when confirmed.
  bool show();

 private:
  Kind kind_;
  Handle owner_;
  std::string caption_;
};

// "Open file", "Save file as", "Folder", ...: the kind's name, for messages.
std::string kindName(CommonDialog::Kind kind);

struct FileFilter {
  std::string pattern;      // "*.DBF"
  std::string description;  // "Databases"
};

// File open and save. The initial specification may hold a folder and a mask ("C:\LOG\*.DBF").
class FileDialog : public CommonDialog {
 public:
  FileDialog(Window* owner, bool save, std::string caption = {});

  std::string initialFolder;
  std::string fileName;  // in: the initial name or specification; out: the first chosen path
  std::vector<FileFilter> filters;
  int filterIndex = 0;       // the selected filter, zero-based
  bool multiSelect = false;  // open only
  // Out: every chosen full path (one unless multiSelect).
  std::vector<std::string> fileNames;
};

class FolderDialog : public CommonDialog {
 public:
  FolderDialog(Window* owner, std::string title, std::string start = {});
  std::string folderName;  // in: the start folder; out: the chosen one
};

// Colours are packed native colours: red bits 0-7, green 8-15, blue 16-23.
class ColorDialog : public CommonDialog {
 public:
  ColorDialog(Window* owner, std::uint32_t start);
  std::uint32_t color;  // in: the start colour; out: the chosen one (cancel keeps the start)
};

// The font chooser with effects off, preset with a font.
struct FontChoice {
  std::string face;
  int pointSize = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontChoice&) const = default;
};

class FontDialog : public CommonDialog {
 public:
  FontDialog(Window* owner, FontChoice start);
  FontChoice font;
};

class PrintDialog : public CommonDialog {
 public:
  explicit PrintDialog(Window* owner);
  std::string printerName;  // out: the chosen printer; empty for the default
  int copies = 1;
};

// A request to the help viewer: a help file and a context (an anchor); an empty context or a
// single blank opens the index.
struct HelpRequest {
  std::string file;
  std::string context;
  bool operator==(const HelpRequest&) const = default;
};
void showHelp(const HelpRequest& request);

// Prints an image of the window's canvas on the default printer.
void printWindow(Window& w);

}  // namespace gui
