// Repainting a 500-row list view whose owner colours every row through custom draw: the model's
// share of a paint, one notification round trip per row. Target: under 5 ms.
#include <benchmark/benchmark.h>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listview.h"
#include "platform/gui/view_notify.h"

namespace {

// Colours odd rows as a system window colours its rows.
class ColouringOwner : public gui::Window {
 public:
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != gui::WM_NOTIFY) return Window::dispatch(m);
    auto& cd = gui::notifyRecord<gui::ListViewCustomDraw>(m);
    if (cd.header.code != gui::NM_CUSTOMDRAW) return 0;
    if (cd.stage == gui::CDDS_PREPAINT) return gui::CDRF_NOTIFYITEMDRAW;
    if (cd.stage != gui::CDDS_ITEMPREPAINT) return gui::CDRF_DODEFAULT;
    cd.textColor = 0xFFFFFF;
    cd.backColor = cd.row % 2 ? 0x0000FF : 0xFF0000;
    return gui::CDRF_NEWFONT;
  }
};

void BM_ListViewRepaint500ColouredRows(benchmark::State& state) {
  auto owner = gui::create<ColouringOwner>();
  auto list = gui::create<gui::ListView>(owner.get(), 1);
  constexpr int kRows = 500;
  list->setRect({0, 0, 600, gui::ListView::kHeaderHeight + kRows * gui::ListView::kRowHeight});
  list->addColumn(xbase::Symbol("CALL"), "Call", 10);
  list->addColumn(xbase::Symbol("BAND"), "Band", 5);
  for (int i = 0; i < kRows; ++i)
    list->setText(list->insertRow(), xbase::Symbol("CALL"), "DL" + std::to_string(i));
  for (auto _ : state) {
    gui::sendMessage(*list, gui::WM_PAINT);
    benchmark::DoNotOptimize(list->paintedRows().data());
  }
  if (list->paintedRows().size() != kRows) state.SkipWithError("not every row was painted");
  gui::destroyAllWindows();
}
BENCHMARK(BM_ListViewRepaint500ColouredRows)->Unit(benchmark::kMicrosecond);

}  // namespace
