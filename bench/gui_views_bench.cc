// Repainting a 500-row list view whose owner colours every row through custom draw. Target: under
// 5 ms.
//   BM_ListViewRepaint500ColouredRows  the model's share of a paint, one notification round trip
//                                      per row
//   BM_ListViewPaint500RowsOnCanvas    the whole paint on a recording canvas: rows filled in
//                                      their colours, cells drawn
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listview.h"
#include "platform/gui/recording_canvas.h"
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

constexpr int kRows = 500;

// A list of kRows rows, all in view, owned by `owner`.
std::shared_ptr<gui::ListView> colouredList(gui::Window& owner) {
  auto list = gui::create<gui::ListView>(&owner, 1);
  list->setRect({0, 0, 600, gui::ListView::kHeaderHeight + kRows * gui::ListView::kRowHeight});
  list->addColumn(xbase::Symbol("CALL"), "Call", 10);
  list->addColumn(xbase::Symbol("BAND"), "Band", 5);
  for (int i = 0; i < kRows; ++i) {
    int row = list->insertRow();
    list->setText(row, xbase::Symbol("CALL"), "DL" + std::to_string(i));
    list->setText(row, xbase::Symbol("BAND"), "20M");
  }
  return list;
}

void BM_ListViewRepaint500ColouredRows(benchmark::State& state) {
  auto owner = gui::create<ColouringOwner>();
  auto list = colouredList(*owner);
  for (auto _ : state) {
    gui::sendMessage(*list, gui::WM_PAINT);
    benchmark::DoNotOptimize(list->paintedRows().data());
  }
  if (list->paintedRows().size() != kRows) state.SkipWithError("not every row was painted");
  gui::destroyAllWindows();
}
BENCHMARK(BM_ListViewRepaint500ColouredRows)->Unit(benchmark::kMicrosecond);

void BM_ListViewPaint500RowsOnCanvas(benchmark::State& state) {
  auto owner = gui::create<ColouringOwner>();
  auto list = colouredList(*owner);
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
