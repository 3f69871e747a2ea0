#include "station/cat/catcontrol_worker.h"

#include <atomic>
#include <optional>
#include <string_view>

#include "framework/waits.h"
#include "station/cat/kenwood_ascii.h"
#include "station/cat/yaesu_ascii.h"

namespace station::cat {

namespace {

using Kind = CatRequestKind;
using Worker = RequestWorker<CatRequest, CatAnswer>;

class SerialConversation final : public Worker::Conversation, private CatSession {
 public:
  SerialConversation(std::shared_ptr<SharedPort> port, const settings::VEL_DEFINITIONS& d)
      : shared_(std::move(port)), port_(shared_->port), family_(makeCatFamily(d)) {}

  AfterRequest converse(const CatRequest& r, const Worker::Reply& reply,
                        const std::atomic<bool>& stop) override;
  void finish() override {
    std::lock_guard lock(shared_->mutex);
    port_.close();
    shared_->threadEnded = true;
    shared_->released.notify_all();
  }

 private:
  // The operation of `r` on the family; kInfo leaves its answer in `info`.
  bool run(const CatRequest& r, std::string& info);

  // --- CatSession ---
  const settings::VEL_DEFINITIONS& settings() const override { return *request_->settings; }
  void deliver(const CatReading& reading) override {
    (*reply_)({.what = CatAnswer::What::kReading, .reading = reading});
  }
  void showError(std::string_view text) override {
    (*reply_)({.what = CatAnswer::What::kError, .text = std::string(text)});
  }
  bool request(std::string_view bytes, int awaited, std::uint32_t pauseMs) override {
    send(bytes);
    pause(pauseMs);
    return await(awaited);
  }
  void send(std::string_view bytes) override;
  void pause(std::uint32_t ms) override {
    if (!*stop_) framework::waitMs(ms);
  }
  bool await(int awaited) override;
  std::optional<unsigned char> take() override;

  // Each use of the port holds the lock.
  std::unique_lock<std::mutex> use() { return std::unique_lock(shared_->mutex); }

  const std::shared_ptr<SharedPort> shared_;
  serial::Serial& port_;                     // shared_->port
  const std::unique_ptr<CatFamily> family_;  // never null: the controller asks only then
  // The request under way, its reply and the worker's stop; set for each request.
  const CatRequest* request_ = nullptr;
  const Worker::Reply* reply_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  std::size_t taken_ = 0;  // characters the request has taken
};

AfterRequest SerialConversation::converse(const CatRequest& r, const Worker::Reply& reply,
                                          const std::atomic<bool>& stop) {
  request_ = &r;
  reply_ = &reply;
  stop_ = &stop;
  taken_ = 0;
  std::string info;
  const bool ok = run(r, info);
  reply({.what = CatAnswer::What::kDone, .kind = r.kind, .ok = ok, .text = std::move(info)});
  const bool cycle = r.kind == Kind::kMode || r.kind == Kind::kPoll;
  return cycle && !ok ? AfterRequest::kDropReads : AfterRequest::kGoOn;
}

bool SerialConversation::run(const CatRequest& r, std::string& info) {
  CatSession& s = *this;
  switch (r.kind) {
    case Kind::kMode:
    case Kind::kPoll:
      return family_->readMode(s);
    case Kind::kQrg:
      return family_->readQrg(s);
    case Kind::kSmeter:
      return family_->readSmeter(s, r.text);
    case Kind::kInfo: {
      std::optional<std::string> answer;
      if (dynamic_cast<KenwoodFamily*>(family_.get()))
        answer = KenwoodFamily::PUTIFTOKENWOOD(s);
      else if (dynamic_cast<YaesuAsciiFamily*>(family_.get()))
        answer = YaesuAsciiFamily::PUTIFTOYAESU(s);
      info = answer.value_or("");
      return answer.has_value();
    }
    case Kind::kSetQrg:
      return family_->sendQrg(s, r.hz);
    case Kind::kSetMode:
      return family_->sendMode(s, r.mode);
    case Kind::kAutoInfo:
      family_->switchAutoInfo(s, r.on);
      return true;
    case Kind::kWrite:
      if (r.on) {
        send(r.text);
      } else {
        const auto lock = use();
        for (char c : r.text) {
          if (*stop_) break;
          port_.write(std::string_view(&c, 1));
        }
      }
      return true;
  }
  return true;
}

void SerialConversation::send(std::string_view bytes) {
  if (*stop_) return;
  const auto lock = use();
  // Input only: the command written just before must still reach the transceiver, which a
  // purge of the output would cut short when the next one follows at once.
  port_.flushInput();
  for (char c : bytes) {
    // A line that takes no more output holds each write for its time-out.
    if (*stop_) return;
    port_.write(std::string_view(&c, 1));
  }
}

bool SerialConversation::await(int awaited) {
  // In steps, so that an end asked meanwhile is seen.
  auto came = [&] {
    if (*stop_) return true;
    const auto lock = use();
    return port_.receiverPending() >= awaited;
  };
  const bool ok = framework::waitUntil(came, CatWorker::kAnswerWaitMs, CatWorker::kPendingStepMs);
  return ok && !*stop_;
}

std::optional<unsigned char> SerialConversation::take() {
  if (*stop_) return std::nullopt;
  auto lock = use();
  if (port_.receiverPending() <= 0) return std::nullopt;
  if (taken_ >= kLongestKept) {
    // A transceiver that keeps sending would hold the thread in the drain for ever.
    port_.flushInput();
    lock.unlock();
    (*reply_)({.what = CatAnswer::What::kFlood});
    return std::nullopt;
  }
  const std::string c = port_.read(1);
  if (c.empty()) return std::nullopt;
  ++taken_;
  return static_cast<unsigned char>(c.front());
}

}  // namespace

bool CatRequest::isRead() const {
  switch (kind) {
    case Kind::kMode:
    case Kind::kPoll:
    case Kind::kQrg:
    case Kind::kSmeter:
    case Kind::kInfo:
      return true;
    case Kind::kSetQrg:
    case Kind::kSetMode:
    case Kind::kAutoInfo:
    case Kind::kWrite:
      return false;
  }
  return false;
}

CatWorker::CatWorker(gui::Handle notify, std::uint32_t message, std::shared_ptr<SharedPort> port,
                     const settings::VEL_DEFINITIONS& d)
    : Worker(notify, message, std::make_unique<SerialConversation>(std::move(port), d)) {}

}  // namespace station::cat
