// The online callbook over HTTP: the XML interface (a login, then a look-up with the key it
// gave) or the plain page of the configured host. The answers go through the parsers of
// callbook.h. Requests are synchronous for the calling thread; one time budget bounds the whole
// look-up, login included.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http_client.h"
#include "radio/callbook.h"

namespace radio {

// The callbook service's XML interface. Reached over https, so the password in the login's
// query never travels in clear, the request unchanged.
inline constexpr std::string_view kCallbookXmlBase = "https://xmldata.qrz.com";
// The agent parameter of the login.
inline constexpr std::string_view kCallbookAgentParameter = "Velmar 0.1";

struct OnlineCallbookSettings {
  bool xml = false;             // DEF_CD_QRZ_XML
  std::string user;             // DEF_CD_QRZ_ID
  std::string password;         // DEF_CD_QRZ_PW (clear; never logged or shown)
  std::string address;          // DEF_QRZ_URL: host of the plain page
  std::string proxy;            // DEF_QRZ_PROXY
  std::uint32_t proxyPort = 0;  // DEF_QRZ_PROXYPORT
  // The time one look-up may take in all, its login included.
  std::chrono::milliseconds budget{15000};
};

struct OnlineAnswer {
  std::optional<CallbookFields> fields;  // the 15 elements; nothing when the service had none
  // XML mode: the login did not allow the look-up. The caller shows "QRZ Access Error." with
  // the two texts.
  bool accessRefused = false;
  std::string errorText;
  std::string alertText;
  // The service gave no usable answer in time (no connection, time-out, broken reply): why, in
  // words without the address. Then nothing else is set.
  std::string unanswered;
};

class OnlineCallbook {
 public:
  // `xmlBase` is the scheme and host of the XML interface (tests give a local one).
  explicit OnlineCallbook(OnlineCallbookSettings settings,
                          std::string xmlBase = std::string(kCallbookXmlBase));
  ~OnlineCallbook();
  OnlineCallbook(const OnlineCallbook&) = delete;
  OnlineCallbook& operator=(const OnlineCallbook&) = delete;

  // One look-up: in XML mode a login and, when it allows, the look-up of `call` as passed; in
  // plain mode the page of the trimmed `call`, read from its first "csign".
  OnlineAnswer lookUp(std::string_view call);
  // The plain page's host: the address without a leading "http://" or "https://".
  std::string hostAddress() const;
  // A look-up under way gives up soon after *abort turns true (any thread may set it). Not
  // owned; must outlive the look-ups.
  void setAbort(const std::atomic<bool>* abort);
  // Closes the connection and ends the client; later look-ups find nothing. Harmless twice.
  void end();

 private:
  OnlineCallbookSettings settings_;
  std::string xmlBase_;
  std::unique_ptr<net::HttpClient> client_;  // null after end()
};

}  // namespace radio
