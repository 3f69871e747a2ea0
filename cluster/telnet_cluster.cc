#include "cluster/telnet_cluster.h"

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace cluster {

TelnetTarget telnetTarget() {
  const settings::ConfigReader reader(settings::configurationPath());
  constexpr std::string_view kSection = "velmar_packet";
  TelnetTarget target;
  target.host = xbase::ALLTRIM(reader.stored(kSection, "PacketTelnetHost"));
  target.port = static_cast<int>(xbase::VAL(reader.stored(kSection, "PacketTelnetPort")));
  target.login = xbase::ALLTRIM(reader.upper(kSection, "PacketTelnetLogin"));
  if (target.login.empty()) target.login = xbase::ALLTRIM(settings::definitions().DEF_CALL);
  return target;
}

TelnetCluster::TelnetCluster(gui::Window& window, std::uint32_t timerId, TelnetTarget target,
                             LineSink lines, StateSink states)
    : window_(window),
      timerId_(timerId),
      target_(std::move(target)),
      lines_(std::move(lines)),
      states_(std::move(states)) {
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
}

void TelnetCluster::connect() {
  window_.killTimer(timerId_);
  stream_.reset();
  if (!connection_.open(target_.host, target_.port)) {
    scheduleRetry();
    return;
  }
  attempt_ = 0;
  states_(State::kConnected, 0);
}

void TelnetCluster::timer() {
  connect();
}

void TelnetCluster::scheduleRetry() {
  const int seconds = reconnectDelaySeconds(++attempt_);
  window_.setTimer(timerId_, static_cast<std::uint32_t>(seconds) * 1000u);
  states_(State::kWaiting, seconds);
}

void TelnetCluster::readable() {
  if (!connection_.isOpen()) return;
  const std::string bytes = connection_.readAvailable();
  for (const std::string& line : stream_.feed(bytes)) lines_(line + "\r\n");
  if (stream_.takeLoginPrompt() && !target_.login.empty()) connection_.send(target_.login + "\r\n");
  if (connection_.isOpen()) return;
  if (std::string rest = stream_.takeRest(); !rest.empty()) lines_(rest + "\r\n");
  scheduleRetry();
}

}  // namespace cluster
