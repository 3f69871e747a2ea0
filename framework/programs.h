// Finding this program's other copy and outside programs, the automation error scope, the font
// family list and typed text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"
#include "platform/os/single_instance.h"
#include "platform/xbase/error_handler.h"

namespace framework {

// Whether another copy of the program runs for this user. The first call takes the per-user
// single-instance lock, which this process then holds until exit (or releaseVelmarInstance); a
// copy that finds the lock taken asks the holder to bring its window to the front and gets TRUE.
// The caption the start sequence passes no longer decides anything: a window of another program
// that shows the text must not stop this one. FALSE also when no lock can be taken (no per-user
// runtime folder), so the program still starts.
bool ISVELMARRUNNING(std::string_view caption);
// The lock this process holds (null before ISVELMARRUNNING or when another copy runs); the shell
// watches its requestFd() for raise requests.
os::SingleInstance* velmarInstance();
// Where the lock lives: os::SingleInstance::defaultFolder() unless a test sets another folder.
void setVelmarInstanceFolder(std::string folder);
// Gives the lock up (tests, and exit).
void releaseVelmarInstance();

// Whether an outside program runs: a window whose title contains `name`, or a process of that
// name (os::isApplicationRunning), letters compared in upper case, blanks around `name` ignored.
// An empty name matches nothing.
bool ISAPPLRUNNING(std::string_view name);

// While it lives, an error raised by an automation call is swallowed: the call breaks off and
// yields nothing (xbase::callOrNil), the caller goes on, nothing is reported. The previous
// handler is current again when the scope ends.
class OleErrorScope : public xbase::ErrorHandlerScope {
 public:
  OleErrorScope() : xbase::ErrorHandlerScope(xbase::OLEERRORHANDLER) {}
};

// The installed font families as the screen back end reports them; the headless model has none
// until a back end installs its source.
using FontFamilySource = std::function<std::vector<std::string>()>;
void setFontFamilySource(FontFamilySource source);

// The font family names, trimmed, sorted by their first 16 characters in upper case. The source
// is asked once per run; later calls return copies of the same list.
std::vector<std::string> MDGETFONTLIST();
// Forgets the cached list (tests).
void resetFontList();

// Posts one WM_CHAR per character of `text` (UTF-8; the code point as wParam) to `control`,
// without waiting for it.
void SKEYBOARD(const gui::Window& control, std::string_view text);

}  // namespace framework
