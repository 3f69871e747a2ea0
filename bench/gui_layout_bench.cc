// Building a window from a layout table, and repainting a coloured list view on a canvas.
//   BM_BuildLayout150Controls     a 150-control form made by class name, placed in dialog units
//                                 and shown; target: under 2 ms.
//   BM_ListViewPaint500Rows...    a 500-row list view whose owner colours every row through
//                                 custom draw, painted on a recording canvas; target: under 5 ms.
#include <benchmark/benchmark.h>

#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"
#include "platform/gui/listview.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/big_layout.h"
#include "platform/gui/view_notify.h"

namespace {

void BM_BuildLayout150Controls(benchmark::State& state) {
  gui::registerClasses();
  const gui::LayoutSpec& spec = gui::testing::bigLayout(150);
  std::size_t built = 0;
  for (auto _ : state) {
    auto form = gui::create<gui::DialogWindow>(nullptr, false);
    gui::Layout layout(*form, spec);
    built = layout.entries().size();
    benchmark::DoNotOptimize(built);
    state.PauseTiming();
    form->destroy();
    state.ResumeTiming();
  }
  if (built != 150) state.SkipWithError("not every control was built");
  gui::destroyAllWindows();
}
BENCHMARK(BM_BuildLayout150Controls)->Unit(benchmark::kMicrosecond);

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

void BM_ListViewPaint500RowsOnCanvas(benchmark::State& state) {
  auto owner = gui::create<ColouringOwner>();
  auto list = gui::create<gui::ListView>(owner.get(), 1);
  constexpr int kRows = 500;
  list->setRect({0, 0, 600, gui::ListView::kHeaderHeight + kRows * gui::ListView::kRowHeight});
  list->addColumn(xbase::Symbol("CALL"), "Call", 10);
  list->addColumn(xbase::Symbol("BAND"), "Band", 5);
  for (int i = 0; i < kRows; ++i) {
    int row = list->insertRow();
    list->setText(row, xbase::Symbol("CALL"), "DL" + std::to_string(i));
    list->setText(row, xbase::Symbol("BAND"), "20M");
  }
  gui::RecordingCanvas canvas(list->size());
  for (auto _ : state) {
    canvas.clear();
    list->paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().data());
  }
  if (list->paintedRows().size() != kRows) state.SkipWithError("not every row was painted");
  gui::destroyAllWindows();
}
BENCHMARK(BM_ListViewPaint500RowsOnCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
