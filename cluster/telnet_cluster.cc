#include "cluster/telnet_cluster.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <mutex>
#include <system_error>
#include <thread>

#include "platform/gui/event_loop.h"
#include "platform/net/url.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/spot_line.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace cluster {

TelnetTarget telnetTarget() {
  const settings::ConfigReader reader(settings::configurationPath());
  constexpr std::string_view kSection = "velmar_packet";
  TelnetTarget target;
  // Node lists write "host:port". The port written so is the one meant: the packet settings
  // write the port key whatever was typed, telnet's 23 when nothing was.
  const net::HostPort node = net::splitHostPort(reader.stored(kSection, "PacketTelnetHost"));
  target.host = node.host;
  target.port = node.port != 0
                    ? node.port
                    : static_cast<int>(xbase::VAL(reader.stored(kSection, "PacketTelnetPort")));
  if (target.port == 0) target.port = kTelnetPort;
  target.login = xbase::ALLTRIM(reader.upper(kSection, "PacketTelnetLogin"));
  if (target.login.empty()) target.login = xbase::ALLTRIM(settings::definitions().DEF_CALL);
  return target;
}

namespace {

// A node sends nothing while the band is quiet, and a link that died meanwhile (a router
// restarted, an address changed) would look connected for ever: the system asks the node after
// two quiet minutes and gives the connection up when four asks, 30 s apart, go unanswered.
void watchForADeadLink(int fd) {
  const int on = 1, idle = kKeepAliveIdleSeconds, interval = kKeepAliveIntervalSeconds,
            count = kKeepAliveProbes;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

bool isSpot(std::string_view line) {
  return line.size() >= 6 && xbase::UPPER(line.substr(0, 6)) == "DX DE ";
}

// A spot the node broke off before its time ("DX de W9ZZQ: 14025.0 JA1Z" of JA1ZZV) names
// another call, or none of the comment: it is no spot to hand on. `line` ends as handed on.
bool isBrokenOffSpot(std::string_view line) {
  return isSpot(line) && radio::GETDXBAND(xbase::UPPER(line)).time.empty();
}

}  // namespace

struct TelnetCluster::Attempt {
  std::mutex mutex;  // guards what follows
  bool cancelled = false;
  bool done = false;
  int fd = -1;  // the connected socket, -1 when the attempt failed
};

TelnetCluster::TelnetCluster(gui::Window& window, std::uint32_t timerId,
                             std::uint32_t connectMessage, TelnetTarget target, LineSink lines,
                             StateSink states, NoticeSink notices)
    : window_(window),
      timerId_(timerId),
      connectMessage_(connectMessage),
      target_(std::move(target)),
      lines_(std::move(lines)),
      states_(std::move(states)),
      notices_(std::move(notices)) {
  watch_ = std::make_unique<gui::DescriptorWatchRegistration>(gui::DescriptorWatch{
      [this] {
        return connection_.isOpen() ? std::vector<int>{connection_.descriptor()}
                                    : std::vector<int>{};
      },
      [this] { readable(); }});
}

TelnetCluster::~TelnetCluster() {
  watch_.reset();
  window_.killTimer(timerId_);
  if (!attempt_) return;
  std::lock_guard<std::mutex> lock(attempt_->mutex);
  attempt_->cancelled = true;
  // A connection made but not taken yet closes here.
  if (attempt_->done && attempt_->fd >= 0) net::TcpConnection().adopt(attempt_->fd);
}

void TelnetCluster::connect() {
  window_.killTimer(timerId_);
  if (attempt_) return;
  stream_.reset();
  connection_.close();
  auto attempt = std::make_shared<Attempt>();
  try {
    std::thread([attempt, host = target_.host, port = target_.port, window = window_.handle(),
                 message = connectMessage_] {
      net::TcpConnection made;
      made.open(host, port);
      std::lock_guard<std::mutex> lock(attempt->mutex);
      if (attempt->cancelled) return;
      attempt->fd = made.release();
      attempt->done = true;
      gui::postMessage(window, message);
    }).detach();
  } catch (const std::system_error&) {
    scheduleRetry();
    return;
  }
  attempt_ = std::move(attempt);
}

void TelnetCluster::connectEnded() {
  if (!attempt_) return;
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(attempt_->mutex);
    if (!attempt_->done) return;
    fd = attempt_->fd;
  }
  attempt_.reset();
  if (fd < 0) {
    scheduleRetry();
    return;
  }
  connection_.adopt(fd);
  watchForADeadLink(fd);
  states_(State::kConnected, 0);
}

void TelnetCluster::timer() {
  connect();
}

void TelnetCluster::scheduleRetry() {
  const int seconds = reconnectDelaySeconds(++failures_);
  window_.setTimer(timerId_, static_cast<std::uint32_t>(seconds) * 1000u);
  states_(State::kWaiting, seconds);
}

void TelnetCluster::readable() {
  if (!connection_.isOpen()) return;
  const std::string bytes = connection_.readAvailable();
  for (const std::string& line : stream_.feed(bytes)) {
    // A node that takes the login and closes ("already connected") is not asked every 10 s:
    // only a connection that brought a spot starts the waits afresh.
    if (isSpot(line)) failures_ = 0;
    lines_(line + "\r\n");
  }
  if (stream_.takeCutNotice() && notices_) notices_(kCutNotice);
  if (stream_.takeLoginPrompt() && !target_.login.empty()) connection_.send(target_.login + "\r\n");
  if (connection_.isOpen()) return;
  if (std::string rest = stream_.takeRest(); !rest.empty()) {
    rest += "\r\n";
    if (!isBrokenOffSpot(rest)) lines_(rest);
  }
  scheduleRetry();
}

}  // namespace cluster
