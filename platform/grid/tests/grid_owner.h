// The grid's test fixture: an owner window that records the calls the grid makes by name, and
// a log-like table shown by a grid, driven through the test driver.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace grid::testing {

using gui::test::Driver;
using xbase::Symbol;
using xbase::Value;

// The window owning the grid: records the calls the grid makes by name and answers CELLEDIT
// as a test says.
class Owner : public gui::Window {
 public:
  Owner() : gui::Window(nullptr) {}
  Symbol className() const override {
    static const Symbol name("GRIDOWNER");
    return name;
  }
  // A posted WM_USER runs `onUser`, as a command of the window would: on the event loop, where
  // a run-time error reaches the error handler.
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg == gui::WM_USER && onUser) {
      onUser();
      return 1;
    }
    return gui::Window::dispatch(m);
  }
  std::vector<std::string> calls;
  std::function<Value(GridEvent&)> onEdit;
  std::function<void()> onUser;
};

inline void registerOwner() {
  auto log = [](const char* what) {
    return [what](Owner& o, std::span<const Value>) {
      o.calls.push_back(what);
      return Value();
    };
  };
  xbase::defineClass<Owner>("GRIDOWNER")
      .inherits("WINDOW")
      .method("CELLSELECT", log("CELLSELECT"))
      .method("CAPTIONCLICK",
              [](Owner& o, GridEvent* e) {
                o.calls.push_back("CAPTIONCLICK " +
                                  std::string(e->column.objectAs<Column>()->fieldSym().name()));
              })
      .method("CELLDOUBLECLICK",
              [](Owner& o, GridEvent* e) {
                o.calls.push_back("CELLDOUBLECLICK " +
                                  std::to_string(std::int64_t(e->record.asNumber())));
              })
      .method("CELLEDIT",
              [](Owner& o, GridEvent* e) {
                o.calls.push_back("CELLEDIT " + std::to_string(e->mode));
                return o.onEdit ? o.onEdit(*e) : Value();
              })
      .method("COLUMNMOVE",
              [](Owner& o, Column* c, int from, int to) {
                o.calls.push_back("COLUMNMOVE " + std::string(c->fieldSym().name()) + " " +
                                  std::to_string(from) + " " + std::to_string(to));
              })
      .method("COLUMNRESIZE",
              [](Owner& o, Column* c, int from, int to) {
                o.calls.push_back("COLUMNRESIZE " + std::string(c->fieldSym().name()) + " " +
                                  std::to_string(from) + " " + std::to_string(to));
              })
      .method("ONPF12", log("ONPF12"))
      .method("_MARK", log("_MARK"))
      .method("_SORT", log("_SORT"));
}

class GridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerOwner();
    registerGridClasses();
    table::registerServerClasses();
  }

  // A log of `count` records shown by a grid of `rows` data rows, 400 px wide.
  void open(int count, int rows = 5) {
    testing::makeLog(dir_ / "log.dbf", count);
    server_.init(Value(dir_ / "log.dbf"));
    ASSERT_TRUE(server_.used());
    owner_ = gui::create<Owner>();
    owner_->setRect({0, 0, 600, 400});
    owner_->show(gui::SW_SHOWNORMAL);
    grid_ = gui::create<Grid>(owner_.get(), 100);
    grid_->setRect({0, 0, 400, grid_->captionHeight() + rows * grid_->rowHeight()});
    grid_->show(gui::SW_SHOW);
    ASSERT_TRUE(grid_->use(server_));
    grid_->setFocus();
    owner_->calls.clear();
  }

  // The NR values of the shown rows.
  std::vector<int> shownNumbers() const {
    std::vector<int> out;
    int nr = grid_->positionOf(*grid_->findColumn(Symbol("NR"))) - 1;
    for (const Row& r : grid_->rows())
      out.push_back(int(r.cells[std::size_t(nr)].value.asNumber()));
    return out;
  }
  std::string currentCall() const {
    return xbase::RTRIM(server_.fieldGet(Value("CALLSIGN")).asString());
  }

  // A mouse message at top-left canvas point (x, y).
  void mouse(std::uint32_t msg, int x, int y) {
    driver_.send(*grid_, msg, msg == gui::WM_MOUSEMOVE ? gui::MK_LBUTTON : 0,
                 gui::MAKELPARAM(std::uint32_t(x), std::uint32_t(y)));
  }

  Driver driver_;
  os::testing::ScratchFolder dir_;
  table::DbServer server_;
  std::shared_ptr<Owner> owner_;
  std::shared_ptr<Grid> grid_;
};

}  // namespace grid::testing
