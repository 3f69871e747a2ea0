// The monitor's own telnet DX-cluster client (packet mode 4 with a host set): it connects beside
// the GUI thread (a host that does not answer never stops the windows), answers the login prompt
// with the callsign, hands every received line + CR LF on (also the last one of a node that closed
// before its line end, unless it is a spot broken off before its time), and after a drop or a
// failed connect tries again after 10 s, 30 s, then every 60 s, on the window's timer (a
// connection that brought no spot, such as a login refused, counts as a failed one); a link that
// died without a word is found by the system's keep-alive checks and tried again the same way. A
// cluster that sends without a pause is read a slice at a time (the socket stays readable, so the
// loop comes back after serving other work), and lines longer than the stream keeps are cut, said
// once per connection. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cluster/telnet_stream.h"
#include "platform/gui/descriptor_watch.h"
#include "platform/gui/window.h"
#include "platform/net/tcp_connection.h"

namespace cluster {

inline constexpr int kTelnetPort = 23;
// A connection that stays quiet is checked after kKeepAliveIdleSeconds, every
// kKeepAliveIntervalSeconds, and given up after kKeepAliveProbes checks unanswered.
inline constexpr int kKeepAliveIdleSeconds = 120;
inline constexpr int kKeepAliveIntervalSeconds = 30;
inline constexpr int kKeepAliveProbes = 4;

// The keys PacketTelnetHost, PacketTelnetPort and PacketTelnetLogin of velmar_packet.
struct TelnetTarget {
  std::string host;        // empty: no own client; "host:port" gives the port as well
  int port = kTelnetPort;  // the telnet port when the key is empty or 0
  std::string login;  // the callsign sent at the prompt; the own callsign when the key is empty
};
// The target of the active configuration.
TelnetTarget telnetTarget();

class TelnetCluster {
 public:
  enum class State { kConnected, kWaiting };
  using LineSink = std::function<void(const std::string& line)>;
  // Told every change: connected, or waiting `seconds` before the next attempt.
  using StateSink = std::function<void(State state, int seconds)>;
  // Told what the monitor should show beside the cluster's lines (that lines were cut).
  using NoticeSink = std::function<void(const std::string& text)>;
  static constexpr const char* kCutNotice =
      "*** Lines longer than 1024 characters from the cluster are cut.";

  // REQUIRES: `window` outlives this, forwards its timer `timerId` to timer() and the message
  // `connectMessage`, posted when a connection attempt has ended, to connectEnded().
  TelnetCluster(gui::Window& window, std::uint32_t timerId, std::uint32_t connectMessage,
                TelnetTarget target, LineSink lines, StateSink states,
                NoticeSink notices = nullptr);
  ~TelnetCluster();
  TelnetCluster(const TelnetCluster&) = delete;
  TelnetCluster& operator=(const TelnetCluster&) = delete;

  // Starts one connection attempt on a worker, unless one runs; a failure schedules the next.
  void connect();
  void connectEnded();
  void timer();
  bool connected() const { return connection_.isOpen(); }

 private:
  void readable();
  void scheduleRetry();

  struct Attempt;

  gui::Window& window_;
  std::uint32_t timerId_;
  std::uint32_t connectMessage_;
  TelnetTarget target_;
  LineSink lines_;
  StateSink states_;
  NoticeSink notices_;
  net::TcpConnection connection_;
  TelnetStream stream_;
  int failures_ = 0;                  // attempts since the last connection that brought a spot
  std::shared_ptr<Attempt> attempt_;  // the running attempt, shared with its worker
  std::unique_ptr<gui::DescriptorWatchRegistration> watch_;
};

}  // namespace cluster
