/*
 * Serves DDE topics on one socket per service name, shared by the DdeServer objects of a thread
 * that use that name. endpointFor() finds or makes the shared ServiceEndpoint, whose topics map
 * leads a client's frame to the object offering the topic, and that object's virtual methods
 * supply the data or take it. In the other direction updateTopic() pushes a fresh value to the
 * clients with a hot link. The socket and its path last until the endpoint's last holder lets go.
 */
#include "platform/ipc/dde_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/ipc/channel.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/intake.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"

namespace ipc {
namespace {
namespace dde_server {

// Frames one client may have served per pump, so a flooding client cannot hold the GUI thread.
constexpr int kFramesPerPump = 64;

Frame error(int kind) {
  return {Op::kError, {std::to_string(kind)}};
}

}  // namespace dde_server
}  // namespace

class ServiceEndpoint : public Pollable, public std::enable_shared_from_this<ServiceEndpoint> {
 public:
  ServiceEndpoint(int listenFd, std::string path) : listenFd_(listenFd), path_(std::move(path)) {}
  ~ServiceEndpoint() override {
    ::close(listenFd_);
    unlink(path_.c_str());
  }

  // The pointers do not own their objects; withdraw() takes an object's entries out before the
  // object goes away.
  std::map<std::string, DdeServer*> topics;  // offered topic -> the object that offers it

  void service() override {
    auto keep = shared_from_this();  // a callback may withdraw the last object
    admit(listenFd_, clients_);
    for (std::size_t i = 0; i < clients_.size(); ++i) {
      Client& c = *clients_[i];
      serveFrames(c.channel, dde_server::kFramesPerPump, [&](const Frame& f) { answer(c, f); });
    }
    // Answering and pushing only close channels, so the client being served stays in place until
    // dead ones are erased here.
    std::erase_if(clients_, [](const auto& c) { return !c->channel.alive(); });
  }

  void descriptors(std::vector<int>& out) const override {
    out.push_back(listenFd_);
    for (const auto& c : clients_) c->channel.descriptors(out);
  }

  bool pending() const override {
    return std::any_of(clients_.begin(), clients_.end(),
                       [](const auto& c) { return c->channel.pending(); });
  }

  void push(const std::string& topic, const std::string& item, const std::string& value) {
    for (auto& c : clients_) {
      // Topic and item must match the link exactly, including case. queue() does not wait, so a
      // slow client cannot delay the others.
      if (c->links.count({topic, item})) c->channel.queue({Op::kUpdate, {topic, item, value}});
    }
  }

 private:
  struct Client {
    explicit Client(int fd) : channel(fd) {}
    Channel channel;
    std::set<std::pair<std::string, std::string>> links;  // hot links: topic, item
  };

  void answer(Client& c, const Frame& f) {
    const std::string& topic = f.field(0);
    auto it = topics.find(topic);
    // Looked up anew for each frame, as topics can be withdrawn between two of them. Without a
    // server, the cases that need one break out to the kind 2 error at the end.
    DdeServer* server = it == topics.end() ? nullptr : it->second;
    switch (f.op) {
      case Op::kConnect:
        c.channel.queue(server ? Frame{Op::kOk, {}} : dde_server::error(2));
        return;
      case Op::kRequest: {
        if (!server) break;
        std::string value = server->dataRequest(topic, f.field(1));
        // The links are a set, so asking twice for the same item still gives one update per push.
        // A later request without the flag leaves the link in place.
        if (f.field(2) == "1") c.links.insert({topic, f.field(1)});
        c.channel.queue({Op::kData, {value}});
        return;
      }
      case Op::kPoke:
        if (!server) break;
        if (f.field(2).size() > kMaxData) {
          c.channel.queue(dde_server::error(1));
          return;
        }
        // The callback may withdraw this server, so the pointer is not used after the call; the
        // same holds for the request and execute cases.
        server->dataUpdate(topic, f.field(1), f.field(2));
        c.channel.queue({Op::kOk, {}});
        return;
      case Op::kExecute:
        if (!server) break;
        server->executeRequest(topic, f.field(1));
        c.channel.queue({Op::kOk, {}});
        return;
      default:  // a disconnect, or something only a server may send
        c.channel.close();
        return;
    }
    c.channel.queue(dde_server::error(2));
  }

  int listenFd_;
  std::string path_;
  std::vector<std::unique_ptr<Client>> clients_;
};

namespace {
namespace dde_server {

std::map<std::string, std::weak_ptr<ServiceEndpoint>>& endpoints() {
  // Weak pointers keep the map from holding a socket open: when the last DdeServer of a service
  // goes, its entry expires, and the next one for that path makes a new endpoint.
  thread_local std::map<std::string, std::weak_ptr<ServiceEndpoint>> all;  // by socket path
  return all;
}

std::shared_ptr<ServiceEndpoint> endpointFor(const std::string& service) {
  std::string folder = privateFolder("velmar-dde");
  if (folder.empty()) return nullptr;
  std::string path = socketPath(folder, service);
  // Indexing adds an empty entry for a new path; locking it gives null, and the code goes on to
  // listen.
  if (auto existing = endpoints()[path].lock()) return existing;
  int fd = listenAt(path);
  if (fd < 0) return nullptr;
  auto endpoint = std::make_shared<ServiceEndpoint>(fd, path);
  endpoints()[path] = endpoint;
  return endpoint;
}

}  // namespace dde_server
}  // namespace

// endpoint_ is built from service_, so service_ must be declared before it in the class. When no
// endpoint can be had, endpoint_ is null and addTopic() returns false.
DdeServer::DdeServer(std::string service)
    : service_(std::move(service)), endpoint_(dde_server::endpointFor(service_)) {}

DdeServer::~DdeServer() {
  withdraw();
}

bool DdeServer::addTopic(const std::string& topic) {
  if (!endpoint_) return false;
  // emplace does not replace: a topic already offered keeps its object, and the second offer
  // returns false.
  return endpoint_->topics.emplace(topic, this).second;
}

void DdeServer::withdraw() {
  if (!endpoint_) return;
  // The entries must go before the endpoint is released, since other objects may keep it alive and
  // clients would then reach a dead pointer. A second call finds endpoint_ null and does nothing,
  // so the destructor may follow an explicit withdraw().
  std::erase_if(endpoint_->topics, [this](const auto& t) { return t.second == this; });
  endpoint_.reset();
}

void DdeServer::updateTopic(const std::string& topic, const std::string& item) {
  // The value is asked for once per update, even when no client has a link, and the same text goes
  // to each linked client.
  if (endpoint_) endpoint_->push(topic, item, dataRequest(topic, item));
}

// These defaults give an empty value and ignore pokes and commands; the client still gets a normal
// answer, not an error.
std::string DdeServer::dataRequest(const std::string&, const std::string&) {
  return {};
}
void DdeServer::dataUpdate(const std::string&, const std::string&, const std::string&) {}
void DdeServer::executeRequest(const std::string&, const std::string&) {}

}  // namespace ipc
