// How a window of this folder makes another it opens: the real window, unless a test has set a
// maker of its own (a stand-in that records what it is handed).
#pragma once

#include <functional>
#include <utility>

#include "platform/gui/window.h"

namespace qso {

template <class Link>
class WindowMaker {
 public:
  // Makes the window owned by `owner` (or none); null when it could not be made.
  using Make = std::function<Link*(gui::Window* owner)>;

  explicit WindowMaker(Make real) : real_(std::move(real)) {}
  // Replaces the real window; an empty maker brings it back.
  void set(Make make) { set_ = std::move(make); }
  Link* operator()(gui::Window* owner) const { return set_ ? set_(owner) : real_(owner); }

 private:
  Make real_;
  Make set_;
};

}  // namespace qso
