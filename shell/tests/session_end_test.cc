// A logout's signal closes the shell as its close box does, but only once nothing holds it: no
// dialog's loop, no long run pumping messages, no disabled shell.
#include "shell/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <memory>

#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"

namespace shell {
namespace {

// A shell that counts the closes it was asked for and agrees while `agree`.
class CountingShell : public gui::Window {
 public:
  CountingShell() : gui::Window(nullptr) {}
  bool queryClose() override {
    ++asked;
    return agree;
  }
  int asked = 0;
  bool agree = true;
};

// Runs `action` for each WM_USER.
class Action : public gui::Window {
 public:
  explicit Action(std::function<void()> action)
      : gui::Window(nullptr), action_(std::move(action)) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg == gui::WM_USER) action_();
    return gui::Window::dispatch(m);
  }

 private:
  std::function<void()> action_;
};

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = gui::create<CountingShell>();
    shell_->show(gui::SW_SHOWNORMAL);
  }
  gui::test::Driver driver_;
  SessionEnd end_;
  std::shared_ptr<CountingShell> shell_;
};

TEST_F(SessionEndTest, TheSignalClosesTheShellOnceAtTheTopOfTheLoop) {
  end_.poll(*shell_);
  EXPECT_EQ(shell_->asked, 0);  // nothing asked
  shell_->agree = false;        // a window that refuses ends the request
  ASSERT_EQ(::raise(SIGTERM), 0);
  end_.poll(*shell_);
  end_.poll(*shell_);
  EXPECT_EQ(shell_->asked, 1);
  EXPECT_TRUE(shell_->alive());
  shell_->agree = true;  // the next signal asks again
  ASSERT_EQ(::raise(SIGHUP), 0);
  end_.poll(*shell_);
  EXPECT_EQ(shell_->asked, 2);
  EXPECT_FALSE(shell_->alive());
}

TEST_F(SessionEndTest, TheCloseWaitsForWhatHoldsTheShell) {
  ASSERT_EQ(::raise(SIGTERM), 0);
  shell_->enable(false);  // a dialog over it
  end_.poll(*shell_);
  shell_->enable(true);
  // A long run pumping its window's messages: the poll runs inside the run's own message.
  auto poller = gui::create<Action>([&] { end_.poll(*shell_); });
  auto run = gui::create<Action>([&] {
    gui::postMessage(*poller, gui::WM_USER);
    gui::processPending();
  });
  driver_.post(*run, gui::WM_USER);
  driver_.drain();
  // A dialog's loop inside the program's loop.
  gui::runUntil([&] {
    gui::runUntil([&] {
      end_.poll(*shell_);
      return true;
    });
    return true;
  });
  EXPECT_EQ(shell_->asked, 0);
  driver_.post(*poller, gui::WM_USER);  // the program's loop itself
  driver_.drain();
  EXPECT_EQ(shell_->asked, 1);
}

}  // namespace
}  // namespace shell
