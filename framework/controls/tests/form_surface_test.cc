// Hover buttons and Esc on the surface of a form window, through the replaced surface handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/controls/hoverbutton.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/gui/data_window.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/recording_canvas.h"

namespace framework::testing {
namespace {

// A form window that notes the messages its surface hands up.
class NotingForm : public gui::DataWindow {
 public:
  explicit NotingForm(gui::Window* owner) : gui::DataWindow(owner) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg == gui::WM_COMMAND || m.msg == gui::WM_DRAWITEM || m.msg == gui::WM_MEASUREITEM)
      seen.push_back({m.msg, std::uint32_t(m.wParam)});
    return gui::DataWindow::dispatch(m);
  }
  struct Seen {
    std::uint32_t msg, wParam;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
};

class FormSurfaceTest : public FieldTest {
 protected:
  FormSurfaceTest() {
    shell_ = gui::create<gui::Window>(nullptr);
    shell_->setRect({0, 0, 600, 400});
    shell_->show(gui::SW_SHOWNORMAL);
    form_ = gui::create<NotingForm>(shell_.get());
    form_->setRect({0, 0, 400, 300});
    form_->show(gui::SW_SHOWNORMAL);
  }
  template <typename T, typename... Args>
  std::shared_ptr<T> onSurface(int id, Args&&... args) {
    auto c = gui::create<T>(&form_->surface(), id, std::forward<Args>(args)...);
    c->setRect({10, 10 + 40 * int(form_->surface().ownedWindows().size()), 100, 30});
    c->show(gui::SW_SHOWNORMAL);
    return c;
  }
  std::size_t painted(gui::Window& w) {
    gui::RecordingCanvas canvas({100, 30});
    w.invalidate();
    w.paintTo(canvas);
    return canvas.ops().size();
  }
  std::size_t count(std::uint32_t msg) const {
    return std::size_t(std::count_if(form_->seen.begin(), form_->seen.end(),
                                     [&](const auto& s) { return s.msg == msg; }));
  }

  std::size_t cancels(std::uint32_t wParam) const {
    return std::size_t(std::count(form_->seen.begin(), form_->seen.end(),
                                  NotingForm::Seen{gui::WM_COMMAND, wParam}));
  }

  std::shared_ptr<gui::Window> shell_;
  std::shared_ptr<NotingForm> form_;
};

TEST_F(FormSurfaceTest, HoverButtonsPaintThemselvesAndOtherOwnerDrawnButtonsGoToTheForm) {
  auto hover = onSurface<HOVERBUTTON>(40, "Go");
  EXPECT_GT(painted(*hover), 0u);
  EXPECT_EQ(count(gui::WM_DRAWITEM), 0u);
  auto plain = onSurface<gui::PushButton>(41, "Plain", gui::BS_OWNERDRAW);
  painted(*plain);
  EXPECT_EQ(count(gui::WM_DRAWITEM), 1u);
  // Measure requests are never taken on the way.
  gui::sendMessage(form_->surface(), gui::WM_MEASUREITEM, 40);
  EXPECT_EQ(count(gui::WM_MEASUREITEM), 1u);
}

TEST_F(FormSurfaceTest, EscOnTheSurfaceGivesTheFormOneCancel) {
  auto field = onSurface<gui::SingleLineEdit>(42);
  field->setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_ESCAPE));
  EXPECT_EQ(cancels(gui::IDCANCEL), 1u);
  // A Cancel with a notification code is an ordinary command: handed up once, as any other.
  const std::uint32_t notified = std::uint32_t(gui::MAKEWPARAM(gui::IDCANCEL, 1));
  gui::sendMessage(form_->surface(), gui::WM_COMMAND, notified);
  EXPECT_EQ(cancels(notified), 1u);
}

TEST_F(FormSurfaceTest, AFormThatEndsOnCancelLeavesTheSurfaceHandlingSafely) {
  class ClosingForm : public NotingForm {
   public:
    using NotingForm::NotingForm;
    void command(int id, int, gui::Handle) override {
      if (id == gui::IDCANCEL) destroy();
    }
  };
  auto form = gui::create<ClosingForm>(shell_.get());
  form->show(gui::SW_SHOWNORMAL);
  std::shared_ptr<gui::Window> surface = form->surface().weak_from_this().lock();
  form.reset();
  EXPECT_EQ(gui::sendMessage(*surface, gui::WM_COMMAND, gui::IDCANCEL), 0);
  EXPECT_FALSE(surface->alive());
}

}  // namespace
}  // namespace framework::testing
