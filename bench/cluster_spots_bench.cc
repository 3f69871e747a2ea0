// The spot monitor: one spot line through the pipeline with both look-ups and the status file
// opened and closed (target < 2 ms); 1,000 recorded lines from a local cluster into the monitor
// (< 2 s); opening the monitor with a full $$DXSPOT.TXT (< 100 ms). The packet terminal: a 4 KiB
// burst of 50 cluster lines from a pseudo-terminal shown and run through the pipeline (< 50 ms);
// a key stroke in its keyboard line (< 1 ms). The spot lists: a spot added to a list of 256
// rows (< 1 ms); painting a full list (< 10 ms); a double click to a filled and analysed QSO
// entry window on the 1,000,000-QSO log, the transceiver's pauses left out (< 20 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/entry_program.h"
#include "cluster/cluster_classes.h"
#include "cluster/packet_terminal.h"
#include "cluster/packetdde.h"
#include "cluster/spot_list.h"
#include "cluster/testing/spot_tables.h"
#include "cluster/testing/stub_cluster.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/waits.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/winshell.h"
#include "station/velserial_object.h"

namespace {

using namespace std::chrono_literals;

std::string spotLine(int n) {
  const std::string call = (n % 2 ? "DL" : "JW") + std::to_string(n % 1000) + "AB";
  std::string line = "DX de F5XX:";
  const std::string khz = std::to_string(14000 + n % 300) + ".0";
  line += std::string(24 - line.size() - khz.size(), ' ') + khz + "  " + call;
  line += std::string(40 - line.size(), ' ') + "CQ" + std::string(31, ' ') + "1234Z";
  return line;
}

// A program folder with the reference tables and a configuration, and the monitor's settings.
class MonitorFolder {
 public:
  explicit MonitorFolder(const std::string& config = "[packet_search_bands]\r\nAllBands=1\r\n") {
    saved_ = settings::definitions();
    previous_ = os::programFolder();
    os::setProgramFolder(dir_.str() + "/");
    cluster::testing::writeSpotTables(dir_.str() + "/", xbase::DATE());
    framework::setActiveConfiguration("Standard");
    dir_.write("VelCfg/Standard.cfg", config);
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    shell::registerProgramClasses();
    cluster::registerClusterClasses();
    radio::velBands().CREATEBANDSARRAY();
    auto& def = settings::definitions();
    def.DEF_PRPROG = 4;
    def.DEF_DXMSG = "XXXX";
    def.DEF_DXDXCC = 7;
    def.DEF_PRSOUND = 65535;
    def.DEF_SAVEDX = false;
    def.DEF_CALL = "DL1ABC";  // answers the cluster's login prompt
  }
  ~MonitorFolder() {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    os::setProgramFolder(previous_);
    settings::definitions() = saved_;
  }
  void write(const std::string& name, const std::string& text) { dir_.write(name, text); }

 private:
  os::testing::ScratchFolder dir_;
  ipc::testing::RuntimeFolder runtime_;
  std::string previous_;
  settings::VEL_DEFINITIONS saved_;
};

void BM_SpotLineThroughThePipeline(benchmark::State& state) {
  gui::test::Driver driver;
  MonitorFolder folder;
  auto monitor = gui::create<cluster::PACKETDDE>(nullptr);
  const std::string lines[] = {spotLine(1) + "\r\n", spotLine(2) + "\r\n"};
  std::size_t n = 0;
  for (auto _ : state) monitor->ADDDXMESSAGE(lines[n++ % 2]);  // never a repeat
  if (monitor->monitorLines().empty()) state.SkipWithError("no line reached the monitor");
  monitor->destroy();
}
BENCHMARK(BM_SpotLineThroughThePipeline)->Unit(benchmark::kMicrosecond);

void BM_ThousandClusterLinesIntoTheMonitor(benchmark::State& state) {
  gui::test::Driver driver;
  std::string recorded;
  for (int n = 0; n < 1000; ++n) recorded += spotLine(n) + "\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    cluster::testing::StubCluster stub({{"login: ", recorded}});
    MonitorFolder folder(
        "[packet_search_bands]\r\nAllBands=1\r\n[velmar_packet]\r\n"
        "PacketTelnetHost=127.0.0.1\r\nPacketTelnetPort=" +
        std::to_string(stub.port()) + "\r\n");
    state.ResumeTiming();
    auto monitor = gui::create<cluster::PACKETDDE>(nullptr);
    driver.waitUntil([&] { return stub.dropped() == 1 && !monitor->telnetConnected(); }, 10s);
    state.PauseTiming();
    if (monitor->monitorLines().size() != 51) state.SkipWithError("the lines did not arrive");
    monitor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandClusterLinesIntoTheMonitor)->Unit(benchmark::kMillisecond);

void BM_OpenTheMonitorWithAFullSpotFile(benchmark::State& state) {
  gui::test::Driver driver;
  MonitorFolder folder;
  auto& def = settings::definitions();
  def.DEF_SAVEDX = true;
  def.DEF_MAXDX = 255;  // the largest limit: 256 lines stay
  std::string text;
  for (int n = 0; n < 256; ++n) text += spotLine(n) + "\r\n";
  folder.write("$$DXSPOT.TXT", text);
  for (auto _ : state) {
    auto monitor = gui::create<cluster::PACKETDDE>(nullptr);
    benchmark::DoNotOptimize(monitor.get());
    state.PauseTiming();
    if (monitor->monitorLines().size() != 256) state.SkipWithError("the file was not preloaded");
    monitor->destroy();  // without closing: the file stays as it is
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTheMonitorWithAFullSpotFile)->Unit(benchmark::kMillisecond);

// The terminal on a pseudo-terminal's port, showing what it receives.
class TerminalOnPty {
 public:
  TerminalOnPty() {
    station::registerVelSerialClass();
    auto& def = settings::definitions();
    def.DEF_COM = pty.slavePath();
    def.DEF_INITDX.clear();
    def.DEF_PACKDSP = true;
    def.DEF_PKTNOCR = false;
    def.DEF_MAXRX = 200;
    terminal = gui::create<cluster::PACKET>(nullptr);
  }
  ~TerminalOnPty() { terminal->destroy(); }
  bool valid() const { return terminal->COMMPORTVALID(); }

  MonitorFolder folder;
  serial::testing::PtyPair pty;
  std::shared_ptr<cluster::PACKET> terminal;
};

void BM_TerminalBurstOfFiftyLines(benchmark::State& state) {
  gui::test::Driver driver;
  TerminalOnPty on;
  if (!on.valid()) return state.SkipWithError("the pseudo-terminal did not open");
  std::string burst;
  for (int n = 0; n < 50; ++n) burst += spotLine(n) + "\r\n";
  burst.resize(4096, ' ');  // a prompt after the lines waits in the buffer
  auto* port = dynamic_cast<station::VELSERIAL*>(on.terminal->port());
  // In two halves: the line discipline holds less than 4 KiB at once.
  const std::string halves[] = {burst.substr(0, 2048), burst.substr(2048)};
  for (auto _ : state) {
    for (const std::string& half : halves) {
      on.pty.send(half);
      while (port->INBUFFERCOUNT() < int(half.size())) {
      }
      on.terminal->dispatch({gui::WM_COMMNOTIFY, 0, 0});
    }
    state.PauseTiming();
    cluster::PACKET::receiveBuffer().clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TerminalBurstOfFiftyLines)->Unit(benchmark::kMillisecond);

void BM_KeyStrokeInTheKeyboardLine(benchmark::State& state) {
  gui::test::Driver driver;
  TerminalOnPty on;
  if (!on.valid()) return state.SkipWithError("the pseudo-terminal did not open");
  gui::Window& line = *on.terminal->inputPane();
  on.terminal->PUTTEXTTOMLE("SH/DX 20 ON 20M ");
  for (auto _ : state) {
    line.dispatch({gui::WM_KEYDOWN, 'A', 0});
    line.dispatch({gui::WM_CHAR, 'a', 0});
    state.PauseTiming();
    on.terminal->PUTTEXTTOMLE("SH/DX 20 ON 20M ");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KeyStrokeInTheKeyboardLine)->Unit(benchmark::kMicrosecond);

cluster::SpotTexts spotOf(const std::string& call, const std::string& comment = "CQ") {
  return {call, "14.0250", "1234Z", "DL   ", "14", "28", "Germany", " 45", "DL1ABC", comment, "N"};
}

// A spot list filled to its largest limit: 256 rows.
std::shared_ptr<cluster::PKTNEWDXCC> fullList() {
  settings::definitions().DEF_MAXDX = 255;
  auto list = gui::create<cluster::PKTNEWDXCC>(nullptr);
  list->setRect({0, 0, 800, 600});
  list->show(gui::SW_SHOWNORMAL);
  for (int n = 0; n < 256; ++n) list->ADDCALLSIGN(spotOf("K" + std::to_string(n) + "AB"));
  return list;
}

void BM_SpotAddedToAFullList(benchmark::State& state) {
  gui::test::Driver driver;
  MonitorFolder folder;
  auto list = fullList();
  int n = 1000;
  for (auto _ : state) list->ADDCALLSIGN(spotOf("W" + std::to_string(++n) + "AB"));
  if (list->list()->rowCount() != 256) state.SkipWithError("the list did not keep 256 rows");
  list->destroy();
}
BENCHMARK(BM_SpotAddedToAFullList)->Unit(benchmark::kMicrosecond);

void BM_PaintAFullList(benchmark::State& state) {
  gui::test::Driver driver;
  MonitorFolder folder;
  auto list = fullList();
  gui::ListView& view = *list->list();
  view.setRect({0, 0, 800, 600});
  for (auto _ : state) view.paint();
  state.counters["rows_painted"] = double(view.paintedRows().size());
  list->destroy();
}
BENCHMARK(BM_PaintAFullList)->Unit(benchmark::kMillisecond);

void BM_DoubleClickToTheEntryWindow(benchmark::State& state) {
  bench::EntryProgram program;
  gui::test::Driver driver;
  framework::WaitGuard noPauses(driver.clock());
  cluster::registerClusterClasses();
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->setRect({0, 0, 1000, 750});
  shell->show(gui::SW_SHOWNORMAL);
  xbase::Value entry = xbase::createInstance(xbase::Symbol("CALLINPUT"), {shell->value()});
  auto* window = entry.objectAs<qso::CALLINPUT>();
  xbase::Value made = xbase::createInstance(xbase::Symbol("PKTNEWDXCC"), {shell->value()});
  auto* list = made.objectAs<cluster::PKTNEWDXCC>();
  if (!window || !list) return state.SkipWithError("the windows did not open");
  list->ADDCALLSIGN(spotOf("DL1ABC", "IOTA EU-005"));
  list->ADDCALLSIGN(spotOf("JA1XYZ"));
  int row = 0;
  for (auto _ : state) {
    list->LISTVIEWMOUSEBUTTONDOUBLECLICK(row);  // the other callsign each time
    driver.drain();                             // and what the entry window posted itself
    row = 1 - row;
  }
  if (xbase::TRIM(window->QSO_CALL_VAR->textValue()) != "DL1ABC" ||
      xbase::TRIM(window->QSO_DXCC_VAR->textValue()).empty())
    state.SkipWithError("the last spot's callsign was not filled in and analysed");
  state.counters["message_boxes"] = double(driver.messageBoxes().size());
}
BENCHMARK(BM_DoubleClickToTheEntryWindow)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
