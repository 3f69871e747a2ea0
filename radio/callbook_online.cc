/*
 * Runs one callbook look-up over HTTP and reports how it ended. Plain mode needs one fetch; XML
 * mode logs in first and puts the key from that reply into a second fetch. The constructor creates
 * the client, and end() drops it, after which a look-up returns an empty answer.
 */
#include "radio/callbook_online.h"

#include "platform/net/url.h"
#include "platform/xbase/strings.h"

namespace radio {
namespace {

constexpr std::string_view kAgent = "VELMAR QSO Input";

// The element's text when both its tags stand in the answer in order (GET_QRZ_XML gives "" for
// a missing element and an empty one alike).
std::optional<std::string> element(std::string_view tag, const std::string& xml) {
  std::size_t open = xml.find("<" + std::string(tag) + ">");
  std::size_t close = xml.find("</" + std::string(tag) + ">");
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  return GET_QRZ_XML(tag, xml);
}

}  // namespace

OnlineCallbook::OnlineCallbook(OnlineCallbookSettings settings, std::string xmlBase)
    : settings_(std::move(settings)),
      xmlBase_(std::move(xmlBase)),
      client_(std::make_unique<net::HttpClient>(std::string(kAgent))) {
  client_->setProxy(settings_.proxy);
  client_->setProxyPort(static_cast<int>(settings_.proxyPort));
}

OnlineCallbook::~OnlineCallbook() = default;

void OnlineCallbook::setAbort(const std::atomic<bool>* abort) {
  // The pointer is handed to the client and not kept here, so after end() this does nothing.
  if (client_) client_->abort = abort;
}

void OnlineCallbook::end() {
  if (client_) client_->close();
  client_.reset();
}

std::string OnlineCallbook::hostAddress() const {
  std::string url = net::withScheme(settings_.address);
  // Relies on withScheme having left a "://" in the text; the 3 steps over it.
  return url.substr(url.find("://") + 3);
}

OnlineAnswer OnlineCallbook::lookUp(std::string_view call) {
  OnlineAnswer answer;
  if (!client_) return answer;
  // Set once as a point in time, so whatever the login uses up is missing from the second fetch.
  client_->deadline = std::chrono::steady_clock::now() + settings_.budget;
  // A fetch the server never answered ends the look-up; the caller reports it, not as a refusal.
  auto unanswered = [&](const std::string& body) {
    // An empty body alone does not count, because a server may really answer with nothing.
    if (!body.empty() || !client_->lastUnanswered()) return false;
    answer.unanswered = client_->lastError();
    return true;
  };
  if (!settings_.xml) {
    std::string page = client_->fetch(net::withScheme(settings_.address) + "/cb/" +
                                      net::percentEncode(xbase::ALLTRIM(call)));
    if (unanswered(page)) return answer;
    std::size_t at = page.find("csign");
    // A page without the marker leaves `fields` unset, which means not found and is no error.
    if (at != std::string::npos)
      answer.fields = SEPARATE_QRZ_PLAIN(std::string_view(page).substr(at));
    return answer;
  }
  std::string login =
      client_->fetch(xmlBase_ + "/bin/xml?username=" + net::percentEncode(settings_.user) +
                     ";password=" + net::percentEncode(settings_.password) +
                     ";agent=" + net::percentEncode(kCallbookAgentParameter));
  // Must come before the elements are read: an empty login holds no Key and would be reported as a
  // refusal.
  if (unanswered(login)) return answer;
  // The elements are read in this order; each found one overrules the permission before it.
  bool allowed = false;
  std::string key;
  if (auto value = element("Key", login)) {
    key = *value;
    allowed = true;
  }
  if (auto value = element("Error", login)) {
    answer.errorText = *value;
    allowed = false;
  }
  if (auto value = element("Alert", login)) {
    answer.alertText = *value;
    allowed = false;
  }
  // Overrules an Alert in both text and permission: Key, Alert and SubExp together end allowed,
  // with the SubExp text in `alertText`. Key and Error alone end refused.
  if (auto value = element("SubExp", login)) {
    answer.alertText = *value;
    allowed = true;
  }
  if (!allowed) {
    answer.accessRefused = true;
    return answer;
  }
  // The call goes out untrimmed here, unlike in plain mode.
  std::string result = client_->fetch(xmlBase_ + "/bin/xml?s=" + net::percentEncode(key) +
                                      ";callsign=" + net::percentEncode(call));
  if (unanswered(result)) return answer;
  answer.fields = SEPARATE_QRZ_XML(result);
  return answer;
}

}  // namespace radio
