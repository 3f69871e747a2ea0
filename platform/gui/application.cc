/*
 * Runs an application from start() to the end of its event loop, and keeps the pointer that
 * current() hands out meanwhile.
 */
#include "platform/gui/application.h"

#include <cassert>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"

namespace gui {
namespace {
Application* runningApp = nullptr;
}  // namespace

xbase::Symbol Application::className() const {
  static const xbase::Symbol name("APP");
  return name;
}

int Application::exec() {
  assert(!runningApp && "one application runs at a time");
  // Being a destructor, the cleanup also runs when start() or the loop throws; clearQuit() keeps
  // an old quit request from ending the next exec().
  struct Running {
    Application& app;
    explicit Running(Application& a) : app(a) {
      runningApp = &a;
      a.running_ = true;
    }
    ~Running() {
      runningApp = nullptr;
      app.running_ = false;
      clearQuit();
    }
  } running(*this);
  start();
  // The condition is false throughout, so only a quit request ends the loop.
  runUntil([] { return false; });
  return 0;
}

void Application::quit() {
  postQuitMessage();
}

bool Application::queryEndSession() {
  // Handles are gathered first because a window may be destroyed while another answers;
  // findWindow() then skips it.
  auto windows = topLevelWindows();
  std::vector<Handle> handles;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) handles.push_back((*it)->handle());
  for (Handle h : handles)
    if (findWindow(h) && sendMessage(h, WM_QUERYENDSESSION) == 0) return false;
  return true;
}

Application* Application::current() {
  return runningApp;
}

}  // namespace gui
