// A stand-in for the digital-mode program in the entry window's tests. Started without
// arguments, it writes "started.txt" into its working folder (the folder it was started in and
// its argument count), and with VELMAR_STAND_IN_SERVE=1 in its environment serves the service
// "MIXW" with the topic "QSO", whose items are empty. It ends once "started.txt" is gone or after
// 20 seconds, so no test leaves it behind.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"

int main(int argc, char** /*argv*/) {
  namespace fs = std::filesystem;
  const fs::path marker = fs::current_path() / "started.txt";
  {
    std::ofstream out(marker);
    out << fs::current_path().string() << "\n" << (argc - 1) << "\n";
  }
  std::unique_ptr<ipc::DdeServer> server;
  const char* serve = std::getenv("VELMAR_STAND_IN_SERVE");
  if (serve && std::string(serve) == "1") {
    server = std::make_unique<ipc::DdeServer>("MIXW");
    server->addTopic("QSO");
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end && fs::exists(marker))
    ipc::pumpFor(std::chrono::milliseconds(20));
  return 0;
}
