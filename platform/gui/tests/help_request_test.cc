/*
 * Follows a help request from the F1 key up through the windows. The fixture builds a chain of top
 * window, form and field with the focus on the field, and each window logs the request as it
 * passes. A window's answer decides whether the request stops there or goes on to its owner. The
 * log entries name the receiver first and then the origin, so a test sees both the path and what
 * was carried along it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/window.h"

namespace gui {
namespace {

using xbase::Symbol;

// Writes down the help requests that reach it: "<name>:<window the request began in>:<context>".
class HelpWindow : public Window {
 public:
  HelpWindow(std::vector<std::string>& log, std::string name, Window* owner, Kind kind)
      : Window(owner, kind), log_(log), name_(std::move(name)) {}
  // Returning true ends the climb, false sends the request on to the owner. The caption comes from
  // the event's window, not from this one, so it stays the same all the way up.
  bool helpRequest(const HelpRequestEvent& e) override {
    log_.push_back(name_ + ":" + (e.window ? e.window->caption() : "?") + ":" + e.helpContext);
    return takes;
  }
  void menuEvent(const MenuCommandEvent& e) override {
    log_.push_back(name_ + ":" + std::string(e.name.name()));
  }
  bool takes = false;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class HelpRequestTest : public ::testing::Test {
 protected:
  HelpRequestTest() {
    top_ = create<HelpWindow>(log_, "top", nullptr, Window::Kind::kTopLevel);
    top_->setRect({0, 0, 400, 300});
    form_ = create<HelpWindow>(log_, "form", top_.get(), Window::Kind::kChild);
    form_->setRect({0, 0, 300, 200});
    field_ = create<HelpWindow>(log_, "field", form_.get(), Window::Kind::kChild);
    field_->setRect({10, 10, 80, 20});
    field_->setCaption("CALL");
    // The last argument is the help context; it turns up in the log as "CallHelp".
    field_->setHyperLabel(std::make_shared<HyperLabel>(Symbol("CALL"), "", "", "CallHelp"));
    for (Window* w : {static_cast<Window*>(top_.get()), static_cast<Window*>(form_.get()),
                      static_cast<Window*>(field_.get())})
      w->show(SW_SHOWNORMAL);
    // Keys go to the focused window, so this is where the requests begin.
    field_->setFocus();
  }

  std::vector<std::string> log_;  // outlives the driver, whose end destroys the windows
  test::Driver driver_;
  std::shared_ptr<HelpWindow> top_, form_, field_;
};

TEST_F(HelpRequestTest, F1GoesUpTheOwnerChainUntilAWindowTakesIt) {
  form_->takes = true;
  ASSERT_TRUE(driver_.pressKey(VK_F1));
  EXPECT_EQ(log_, (std::vector<std::string>{"field:CALL:CallHelp", "form:CALL:CallHelp"}));

  // The second press needs an empty log, or the first path would still stand in front of it.
  log_.clear();
  form_->takes = false;
  // The key counts as delivered even when no window takes the request.
  ASSERT_TRUE(driver_.pressKey(VK_F1));
  EXPECT_EQ(log_, (std::vector<std::string>{"field:CALL:CallHelp", "form:CALL:CallHelp",
                                            "top:CALL:CallHelp"}));
}

TEST_F(HelpRequestTest, AnOwnedTopLevelWindowHandsTheRequestToItsOwner) {
  auto dialog = create<HelpWindow>(log_, "dialog", form_.get(), Window::Kind::kTopLevel);
  dialog->setCaption("Dialog");
  dialog->show(SW_SHOWNORMAL);
  dialog->setFocus();
  ASSERT_TRUE(driver_.pressKey(VK_F1));
  // The dialog has no hyper label, so the context after the last colon is empty. The climb crosses
  // from a top-level window to the form that owns it.
  EXPECT_EQ(log_, (std::vector<std::string>{"dialog:Dialog:", "form:Dialog:", "top:Dialog:"}));
}

TEST_F(HelpRequestTest, OtherKeysAltF1AndAnF1AcceleratorAskForNoHelp) {
  // VK_F1 + 1 is F2.
  ASSERT_TRUE(driver_.pressKey(VK_F1 + 1));
  ASSERT_TRUE(driver_.pressKey(VK_F1, {.alt = true}));
  EXPECT_TRUE(log_.empty());

  // Where a menu with F1 among its keys is in force, the key is its command.
  auto menu = std::make_shared<Menu>();
  menu->addItem(nullptr, 18980, Symbol("HELPINDEX"), {0, "&Index"});
  menu->accelerators().add({VK_F1}, 18980);
  top_->setMenu(menu);
  ASSERT_TRUE(driver_.pressKey(VK_F1));
  // The entry comes from menuEvent with the item's symbol. No window logs a help request, so the
  // accelerator is looked up before the key can become one.
  EXPECT_EQ(log_, (std::vector<std::string>{"top:HELPINDEX"}));
}

}  // namespace
}  // namespace gui
