/*
 * Holds the pending steps in one function-local queue: callers append or replace steps, and the
 * host takes them from the front and runs them itself.
 */
#include "platform/gui/idle_preparation.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/gui/host.h"

namespace gui {

namespace {

struct PreparationStep {
  std::string name;
  std::function<void()> run;
};

std::deque<PreparationStep>& waitingPreparations() {
  static std::deque<PreparationStep> waiting;
  return waiting;
}

}  // namespace

void prepareWhenIdle(const std::string& name, std::function<void()> step) {
  std::deque<PreparationStep>& waiting = waitingPreparations();
  // An empty name matches nothing, so the unnamed font steps all queue up. A replaced step keeps
  // its place in the order.
  auto same = std::find_if(waiting.begin(), waiting.end(), [&](const PreparationStep& s) {
    return !name.empty() && s.name == name;
  });
  if (same != waiting.end())
    same->run = std::move(step);
  else
    waiting.push_back({name, std::move(step)});
}

void prepareFontsWhenIdle(const std::vector<Font>& fonts) {
  for (const Font& font : fonts) prepareWhenIdle({}, [font] { host().prepareFont(font); });
}

std::function<void()> takePreparation() {
  std::deque<PreparationStep>& waiting = waitingPreparations();
  if (waiting.empty()) return {};
  // Taken off before it runs, so a running step may queue more work.
  std::function<void()> next = std::move(waiting.front().run);
  waiting.pop_front();
  return next;
}

}  // namespace gui
