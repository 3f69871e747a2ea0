// DDE stand-in requests between two processes: a forked server serves one topic, this process
// asks 1,000 times per iteration. Target: below 100 µs per request.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"

namespace {

// Answers each request with the item name it was asked for, so the server does no lookup and the
// time measured is mostly the exchange itself.
class Echo : public ipc::DdeServer {
 public:
  Echo() : DdeServer("VELMAR4WIN") { addTopic("VELMAR_DATA"); }
  std::string dataRequest(const std::string&, const std::string& item) override { return item; }
};

void BM_ThousandRequestsBetweenProcesses(benchmark::State& state) {
  auto folder =
      std::filesystem::temp_directory_path() / ("velmar-ddebench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Set before the fork, so that both processes inherit the same runtime folder.
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  int ready[2];
  if (pipe(ready) != 0) return;
  pid_t child = fork();
  if (child == 0) {
    Echo server;
    char ok = server.registered() ? '1' : '0';
    [[maybe_unused]] ssize_t w = write(ready[1], &ok, 1);
    // The child never leaves this loop and so never runs the benchmark code below; the parent ends
    // it with SIGTERM.
    for (;;) ipc::pumpFor(std::chrono::milliseconds(100));
  }
  char ok = '0';
  // Blocks until the child has tried to register, so connect cannot run ahead of the server.
  [[maybe_unused]] ssize_t r = read(ready[0], &ok, 1);
  ipc::DdeClient client("VELMAR4WIN");
  if (ok != '1' || !client.connect("VELMAR_DATA")) {
    state.SkipWithError("server did not come up");
  } else {
    for (auto _ : state) {
      // With 1,000 requests an iteration, the milliseconds reported read as microseconds per
      // request: 80 ms means 80 µs.
      for (int i = 0; i < 1000; ++i)
        benchmark::DoNotOptimize(client.request("VELMAR_DATA", "FREQUENCY"));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
  }
  client.disconnect();
  kill(child, SIGTERM);
  // Reaps the child before its runtime folder is removed.
  waitpid(child, nullptr, 0);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ThousandRequestsBetweenProcesses)->Unit(benchmark::kMillisecond);

}  // namespace
