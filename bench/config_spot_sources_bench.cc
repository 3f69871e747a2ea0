// The spot source settings headless (the test driver as host) over a program folder with the
// shipped band seed and country tables:
// - PacketSettingsOpen: the packet-radio dialog made and filled (target < 100 ms);
// - DxSpotFilterOpen: the DX-spot filter made, both country tables read, sorted and shown, the
//   stored entries applied (target < 100 ms);
// - DxSpotBandChange: leaving a band with every entity line chosen for a band with every line
//   chosen (target < 20 ms);
// - DxSpotResort: "Sort on Continent" with every line chosen, the choice restored
//   (target < 50 ms).
#include <benchmark/benchmark.h>

#include "bench/config_program.h"
#include "config/k_packet.h"
#include "config/k_packet_dxspot.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "radio/bands.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

void prepare() {
  static const bool ready = [] {
    bench::configProgram(
        "velmar-bench-spot-sources",
        "[velmar_config_general]\nlanguage=ENGLISH\nownCallsign=DL1ABC\n"
        "[velmar_packet]\nPacketCom=COM2\nPacketProgram=4\nPacketTelnetHost=dxc.example.org\n"
        "[packet_search_bands]\nAllBands=0\nBand40M=40\nBand20M=20\n");
    radio::velBands().CREATEBANDSARRAY();
    return true;
  }();
  (void)ready;
}

gui::ListBox& listOf(config::K_PACKET_DXSPOT& d, const char* name) {
  return *static_cast<gui::ListBox*>(d.control(name));
}

// The filter in DXCC mode with every entity line chosen.
std::shared_ptr<config::K_PACKET_DXSPOT> filterWithEveryLine(gui::Window& owner) {
  auto dialog = gui::create<config::K_PACKET_DXSPOT>(&owner);
  auto* box = static_cast<gui::CheckBox*>(dialog->control("SELDXCCCB"));
  box->setValue(Value(true));
  dialog->buttonClick(*box);
  gui::ListBox& lines = listOf(*dialog, "DXCCLB");
  for (int i = 0; i < lines.itemCount(); ++i) lines.selectItem(i);
  return dialog;
}

void BM_PacketSettingsOpen(benchmark::State& state) {
  prepare();
  bench::timeOpening<config::K_PACKET>(state, [](config::K_PACKET& d) {
    return d.bandItems().size() < 2 ? "no band table" : nullptr;
  });
}
BENCHMARK(BM_PacketSettingsOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxSpotFilterOpen(benchmark::State& state) {
  prepare();
  bench::timeOpening<config::K_PACKET_DXSPOT>(state, [](config::K_PACKET_DXSPOT& d) {
    return d.DXCCARR().empty() ? "no country tables" : nullptr;
  });
}
BENCHMARK(BM_DxSpotFilterOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxSpotBandChange(benchmark::State& state) {
  prepare();
  gui::test::Driver driver;
  auto shell = bench::configShell();
  auto dialog = filterWithEveryLine(*shell);
  const int first = dialog->SPOTARR().at(0).first;
  const int second = dialog->SPOTARR().at(1).first;
  // Both bands hold every line.
  dialog->CHANGESPOTARR(first);
  dialog->CHANGESPOTARR(second);
  int from = first, to = second;
  for (auto _ : state) {
    dialog->CHANGESPOTARR(from);
    dialog->GETSPOTARR(to);
    std::swap(from, to);
  }
  if (listOf(*dialog, "DXCCLB").selectedCount() != listOf(*dialog, "DXCCLB").itemCount())
    state.SkipWithError("the choice was not shown whole");
  gui::destroyAllWindows();
}
BENCHMARK(BM_DxSpotBandChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxSpotResort(benchmark::State& state) {
  prepare();
  gui::test::Driver driver;
  auto shell = bench::configShell();
  auto dialog = filterWithEveryLine(*shell);
  auto* sort = static_cast<gui::CheckBox*>(dialog->control("SORTCONTCB"));
  for (auto _ : state) {
    sort->setValue(Value(!sort->checked()));
    dialog->buttonClick(*sort);
  }
  if (listOf(*dialog, "DXCCLB").selectedCount() == 0) state.SkipWithError("the choice was lost");
  gui::destroyAllWindows();
}
BENCHMARK(BM_DxSpotResort)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
