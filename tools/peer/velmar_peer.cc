// velmar-peer: talks to the program's local conversations from a terminal, or plays an outside
// program for it, for trying the station links by hand. Same user only, like every peer.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/automation.h"
#include "platform/ipc/automation_peer.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/xbase/error_handler.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kUsage = R"(usage:
  velmar-peer request SERVICE TOPIC ITEM
  velmar-peer poke SERVICE TOPIC ITEM DATA
  velmar-peer execute SERVICE TOPIC COMMAND
  velmar-peer advise SERVICE TOPIC ITEM [COUNT]    print updates (COUNT of them, else until ^C)
  velmar-peer serve SERVICE TOPIC [ITEM=VALUE...]  answer requests, print pokes and executes
  velmar-peer get PROGID PROPERTY
  velmar-peer put PROGID PROPERTY VALUE
  velmar-peer call PROGID METHOD [VALUE...]
  velmar-peer serve-rig [PROGID]                   a rig-control program's rig object
  velmar-peer serve-map [PROGID]                   a map program
Values of automation calls are typed: sTEXT, nNUMBER, l0 or l1, u for nothing; anything else is
a text. Exit status: 0 done, 1 the peer failed or is not there, 2 wrong usage.
)";

// Set by the signal handler and read by the pumping loops, which are the only places that react to
// it.
std::atomic<bool> stopping{false};

void stop(int) {
  stopping = true;
}

// Pumps in slices of 250 ms and looks at the flag between them. Returning normally lets the
// caller's server object be destroyed and the process end with status 0, which a signal's default
// action would not.
void serveUntilStopped() {
  signal(SIGINT, stop);
  signal(SIGTERM, stop);
  while (!stopping) ipc::pumpFor(250ms);
}

// A nil from decodeValue is accepted only for the text "u"; with other text it means the word was
// no typed value, and the word itself is passed on as a text.
xbase::Value argument(std::string_view text) {
  xbase::Value v = ipc::decodeValue(text);
  if (v.isNil() && text != "u") return xbase::Value(std::string(text));
  return v;
}

void print(const xbase::Value& v) {
  std::printf("%s\n", ipc::encodeValue(v).c_str());
}

// Answers requests with the values given; prints what clients send.
class ScriptedServer : public ipc::DdeServer {
 public:
  ScriptedServer(std::string service, std::string topic, std::map<std::string, std::string> values)
      : DdeServer(std::move(service)), topic_(std::move(topic)), values_(std::move(values)) {
    // The member is used because the parameter has been moved from.
    addTopic(topic_);
  }
  // Looks the item up without regard to the topic; an item not given on the command line is
  // answered with an empty text.
  std::string dataRequest(const std::string&, const std::string& item) override {
    auto it = values_.find(item);
    return it == values_.end() ? "" : it->second;
  }
  void dataUpdate(const std::string& topic, const std::string& item,
                  const std::string& data) override {
    std::printf("poke %s %s %s\n", topic.c_str(), item.c_str(), data.c_str());
    // Standard output is fully buffered when it is a pipe, so without the flush a reading program
    // would not see the line while the server runs.
    std::fflush(stdout);
  }
  void executeRequest(const std::string& topic, const std::string& command) override {
    std::printf("execute %s %s\n", topic.c_str(), command.c_str());
    std::fflush(stdout);
  }

 private:
  std::string topic_;
  std::map<std::string, std::string> values_;
};

// Runs one client verb and returns the exit status. Connecting is common to the verbs; advise is
// what remains after the other three have returned. The callbacks write to this function's locals
// by reference, so these are declared before the client and outlive it.
int dde(const std::vector<std::string>& a) {
  const std::string& verb = a[0];
  // The kind from the client's error callback; still -1 in the report when that callback was not
  // called.
  int failed = -1;
  long updates = 0;
  ipc::DdeClient client(
      a[1],
      [&](const std::string& topic, const std::string& item, const std::string& data) {
        ++updates;
        std::printf("%s %s %s\n", topic.c_str(), item.c_str(), data.c_str());
        std::fflush(stdout);
      },
      [&](int kind) { failed = kind; });
  auto report = [&] {
    std::fprintf(stderr, "velmar-peer: %s failed, error kind %d\n", verb.c_str(), failed);
    return 1;
  };
  if (!client.connect(a[2])) return report();
  if (verb == "request") {
    auto value = client.request(a[2], a[3]);
    if (!value) return report();
    std::printf("%s\n", value->c_str());
    return 0;
  }
  if (verb == "poke") return client.poke(a[2], a[3], a[4]) ? 0 : report();
  if (verb == "execute") return client.execute(a[2], a[3]) ? 0 : report();
  // advise
  long count = a.size() > 4 ? std::strtol(a[4].c_str(), nullptr, 10) : -1;
  // The link request also brings the current value. That one is printed but not counted in
  // updates, so a full run with COUNT 2 prints at least three lines.
  auto value = client.request(a[2], a[3], /*link=*/true);
  if (!value) return report();
  std::printf("%s %s %s\n", a[2].c_str(), a[3].c_str(), value->c_str());
  std::fflush(stdout);
  signal(SIGINT, stop);
  signal(SIGTERM, stop);
  while (!stopping && client.connected() && (count < 0 || updates < count)) ipc::pumpFor(250ms);
  ipc::pump();  // updates read with the last answer
  // Without a count, stopping and a lost connection both end with 0; with one, falling short of it
  // is a failure.
  return count < 0 || updates >= count ? 0 : 1;
}

// Creates the object for the ProgID, then does one get, put or call on it. An error raised on the
// way is caught by trapError and becomes a message and exit status 1, so nothing is printed as a
// result after a failure.
int automation(const std::vector<std::string>& a) {
  auto object = ipc::createObject(a[1]);
  if (!object) {
    std::fprintf(stderr, "velmar-peer: no program serves %s\n", a[1].c_str());
    return 1;
  }
  xbase::Value result;
  auto error = xbase::trapError([&] {
    if (a[0] == "get") {
      result = object->get(a[2]);
    } else if (a[0] == "put") {
      object->put(a[2], argument(a[3]));
    } else {
      std::vector<xbase::Value> args;
      // Words 0 to 2 are the verb, the ProgID and the method; values start at 3.
      for (std::size_t i = 3; i < a.size(); ++i) args.push_back(argument(a[i]));
      result = object->call(a[2], args);
      for (const auto& arg : args) print(arg);  // by reference: as the call left them
    }
  });
  if (error) {
    std::fprintf(stderr, "velmar-peer: %s\n", error->description.c_str());
    return 1;
  }
  // A put has no result to show.
  if (a[0] != "put") print(result);
  return 0;
}

// Serves a fake rig or a fake map, chosen by the verb, until a signal comes. The factory copies
// the rig flag and makes a new fake at each call.
int serveFake(const std::vector<std::string>& a) {
  bool rig = a[0] == "serve-rig";
  std::string progId = a.size() > 1 ? a[1] : rig ? "FTLink.FTConnector" : "vb5VELMAP.VELMAP";
  ipc::AutomationService service(progId, [rig]() -> std::unique_ptr<ipc::AutomationObject> {
    if (rig) return std::make_unique<ipc::testing::FakeRig>();
    return std::make_unique<ipc::testing::FakeMap>();
  });
  if (!service.listening()) {
    std::fprintf(stderr, "velmar-peer: cannot serve %s\n", progId.c_str());
    return 1;
  }
  serveUntilStopped();
  return 0;
}

int serve(const std::vector<std::string>& a) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 3; i < a.size(); ++i) {
    // Splits at the first "=", so a value may contain more of them: PACKET=a=b gives item PACKET
    // the value a=b. An item named twice keeps its last value.
    auto eq = a[i].find('=');
    if (eq == std::string::npos) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    values[a[i].substr(0, eq)] = a[i].substr(eq + 1);
  }
  ScriptedServer server(a[1], a[2], std::move(values));
  if (!server.registered()) {
    std::fprintf(stderr, "velmar-peer: cannot serve %s\n", a[1].c_str());
    return 1;
  }
  // Printed only after registration succeeded, and flushed, so a script can wait for this line
  // before it connects.
  std::printf("serving %s\n", a[1].c_str());
  std::fflush(stdout);
  serveUntilStopped();
  return 0;
}

}  // namespace

// Checks the verb and the number of words before calling a handler. The handlers index their words
// without checking, so the least count here must cover the highest index a handler reads: poke
// reads a[4] and needs five words, the verb included.
int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  // The verb and how many words it takes at least and at most (-1: any).
  const std::map<std::string, std::pair<int, int>> verbs = {
      {"request", {4, 4}},   {"poke", {5, 5}},     {"execute", {4, 4}}, {"advise", {4, 5}},
      {"serve", {3, -1}},    {"get", {3, 3}},      {"put", {4, 4}},     {"call", {3, -1}},
      {"serve-rig", {1, 2}}, {"serve-map", {1, 2}}};
  // With no words there is no a[0] to look up; this case joins the unknown verbs.
  auto it = a.empty() ? verbs.end() : verbs.find(a[0]);
  if (it == verbs.end() || int(a.size()) < it->second.first ||
      (it->second.second >= 0 && int(a.size()) > it->second.second)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string& verb = a[0];
  if (verb == "serve") return serve(a);
  if (verb == "serve-rig" || verb == "serve-map") return serveFake(a);
  if (verb == "get" || verb == "put" || verb == "call") return automation(a);
  return dde(a);
}
