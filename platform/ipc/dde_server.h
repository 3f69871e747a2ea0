// The server side of the DDE stand-in. Objects belong to the thread that made them (the GUI
// thread), which serves them through pump(). A server object offers topics under a service name;
// the process listens on one socket per service (several objects may share it, each with its own
// topics) in the per-user folder "velmar-dde", and takes only peers of the same user. Answers
// and updates never wait on a client: what it has not read yet waits in its channel, and a
// client that lets more than kMaxOutput pile up is dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ipc {

class ServiceEndpoint;

class DdeServer {
 public:
  // Registers the service; registered() says whether that worked (a service another process
  // serves, or no per-user folder, goes unnoticed otherwise).
  explicit DdeServer(std::string service);
  // Withdraws its topics; the socket closes with the last object of the service.
  virtual ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  const std::string& service() const { return service_; }
  bool registered() const { return endpoint_ != nullptr; }
  // Offers `topic` (names compared as written). False when another object of the service has it.
  bool addTopic(const std::string& topic);
  // Withdraws the service for this object now (the DESTROY of the system's classes).
  void withdraw();

  // Asks dataRequest for the value and sends it to every client with a hot link on the item.
  void updateTopic(const std::string& topic, const std::string& item);

  // A client asks for an item of one of this object's topics. "" by default.
  virtual std::string dataRequest(const std::string& topic, const std::string& item);
  // A client poked data; ignored by default.
  virtual void dataUpdate(const std::string& topic, const std::string& item,
                          const std::string& data);
  // A client sent an execute command; ignored by default.
  virtual void executeRequest(const std::string& topic, const std::string& command);

 private:
  std::string service_;
  std::shared_ptr<ServiceEndpoint> endpoint_;  // null when not registered or withdrawn
};

}  // namespace ipc
