/*
 * Holds two pieces of process-wide state in function-local statics, the instance lock and the font
 * list, with the functions that fill, read and reset them. ISVELMARRUNNING has to succeed in
 * taking the lock before velmarInstance has anything to return. ISAPPLRUNNING and SKEYBOARD keep
 * no state here; they hand their work to the os layer and the message queue.
 */
#include "framework/programs.h"

#include <algorithm>
#include <memory>

#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/window_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

struct InstanceState {
  std::unique_ptr<os::SingleInstance> lock;
  std::optional<std::string> folder;  // set by tests
};

InstanceState& instance() {
  static InstanceState state;
  return state;
}

struct FontState {
  FontFamilySource source;
  std::vector<std::string> list;
  bool filled = false;
};

FontState& fonts() {
  static FontState state;
  return state;
}

}  // namespace

bool ISVELMARRUNNING(std::string_view) {
  InstanceState& state = instance();
  // With the lock already held, no second attempt is made that could replace the object the shell
  // watches.
  if (state.lock) return false;
  const std::string folder = state.folder ? *state.folder : os::SingleInstance::defaultFolder();
  if (folder.empty()) return false;
  auto lock = std::make_unique<os::SingleInstance>(folder, "velmar");
  switch (lock->acquire()) {
    case os::SingleInstance::Result::kFirst:
      state.lock = std::move(lock);
      return false;
    // The local lock object dies on return, so state.lock stays null and a later call tries
    // afresh.
    case os::SingleInstance::Result::kOtherRunning:
      return true;
    case os::SingleInstance::Result::kFailed:
      return false;
  }
  return false;
}

os::SingleInstance* velmarInstance() {
  return instance().lock.get();
}

void setVelmarInstanceFolder(std::string folder) {
  instance().folder = std::move(folder);
}

void releaseVelmarInstance() {
  instance().lock.reset();
}

bool ISAPPLRUNNING(std::string_view name) {
  const std::string wanted = xbase::ALLTRIM(name);
  if (wanted.empty()) return false;
  return os::isApplicationRunning(wanted);
}

void setFontFamilySource(FontFamilySource source) {
  fonts().source = std::move(source);
}

std::vector<std::string> MDGETFONTLIST() {
  FontState& state = fonts();
  if (!state.filled) {
    state.list.clear();
    if (state.source) {
      for (const std::string& name : state.source()) state.list.push_back(xbase::ALLTRIM(name));
    }
    // Stable, so names agreeing in their first 16 characters keep the source's order. The order is
    // that of code page 1252 bytes, not of UTF-8.
    std::stable_sort(state.list.begin(), state.list.end(),
                     [](const std::string& a, const std::string& b) {
                       return xbase::utf8ToCp1252(xbase::UPPER(xbase::LEFT(a, 16))) <
                              xbase::utf8ToCp1252(xbase::UPPER(xbase::LEFT(b, 16)));
                     });
    // Set for an empty result too, so a source installed after that is asked only once
    // resetFontList has run.
    state.filled = true;
  }
  return state.list;
}

void resetFontList() {
  fonts().list.clear();
  fonts().filled = false;
}

void SKEYBOARD(const gui::Window& control, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // nextChar moves pos past the character it decodes, which is what ends the loop.
    const char32_t c = xbase::nextChar(text, pos);
    gui::postMessage(control, gui::WM_CHAR, static_cast<std::uint64_t>(c), 0);
  }
}

}  // namespace framework
