/*
 * Turns a drive text into one drive letter, checks that the drive is removable and holds a mounted
 * medium, asks for confirmation and only then calls the disk service. Every refusal or failure
 * that needs explaining ends in a message box and FALSE; TRUE comes only from the service
 * reporting kDone.
 */
#include "maintenance/velformatdialog.h"

#include <cctype>

#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/drives.h"
#include "platform/os/medium_format.h"

namespace maintenance {
namespace {

constexpr int kConfirmText = 3972;    // $1$ drive, $2$ device
constexpr int kNoServiceText = 3973;  // the disk service does not answer
constexpr int kNoMediumText = 3974;   // $1$ drive, $2$ its folder
constexpr int kFixedDiskText = 3976;  // $1$ drive
constexpr int kFailedText = 3977;     // $1$ drive
constexpr int kCaptionText = 3978;

// Replaces the first "$1$" and the first "$2$", each three characters long; a mark the text lacks
// is skipped. With "A:" and "/dev/sdb1" the confirmation reads "drive A: (/dev/sdb1) will be
// erased".
std::string filledIn(int number, const std::string& first, const std::string& second = {}) {
  std::string text = lang::text(number);
  for (auto [mark, value] : {std::pair{"$1$", &first}, std::pair{"$2$", &second}})
    if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, 3, *value);
  return text;
}

}  // namespace

// The active window is looked up here, not in SHOW, so the boxes belong to the window active at
// creation.
VELFORMATDIALOG::VELFORMATDIALOG(gui::Window* owner, const xbase::Value& drive)
    : DRIVE(drive.isString() ? drive.asString() : "A"),
      owner_(owner ? owner : gui::activeWindow()) {}

xbase::Symbol VELFORMATDIALOG::className() const {
  static const xbase::Symbol name("VELFORMATDIALOG");
  return name;
}

bool VELFORMATDIALOG::SHOW() {
  std::size_t first = DRIVE.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  // " a:\" gives 'A'. The cast is needed because toupper is undefined for negative char values.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(DRIVE[first])));
  if (letter < 'A' || letter > 'Z') return false;
  const std::string drive = std::string(1, letter) + ":";
  // Returns false so that a caller can show the message and leave in one statement.
  auto tell = [&](const std::string& text) {
    gui::messageBox(owner_, text, lang::text(kCaptionText), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return false;
  };

  // Comes before the medium check, so a fixed drive is named as such and not reported as empty.
  if (!os::driveMap().removable(letter)) return tell(filledIn(kFixedDiskText, drive));
  const std::string folder = os::driveMap().folder(letter);
  const std::string device = os::deviceMountedAt(folder);
  if (device.empty()) return tell(filledIn(kNoMediumText, drive, folder));
  // The second button, No, is the default: pressing Enter by habit erases nothing.
  if (gui::messageBox(owner_, filledIn(kConfirmText, drive, device), lang::text(kCaptionText),
                      gui::MB_YESNO | gui::MB_ICONEXCLAMATION | gui::MB_DEFBUTTON2) != gui::IDYES)
    return false;

  // The service can still find no device or a fixed disk after the checks above passed, so those
  // answers get the same messages again.
  switch (os::formatDriveMedium(letter, QUICKFORMAT)) {
    case os::FormatResult::kDone:
      return true;
    case os::FormatResult::kNoService:
      return tell(lang::text(kNoServiceText));
    case os::FormatResult::kNoDevice:
      return tell(filledIn(kNoMediumText, drive, folder));
    case os::FormatResult::kFixedDisk:
      return tell(filledIn(kFixedDiskText, drive));
    case os::FormatResult::kFailed:
      break;
  }
  return tell(filledIn(kFailedText, drive));
}

}  // namespace maintenance
