// The web spot page fetched beside the GUI thread, so a slow or dead host never stops the
// windows: one fetch at a time on a worker thread; when it ends, a message is posted to the
// window that asked, and its GUI thread takes the page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window_handle.h"

namespace cluster {

class WebPageFetch {
 public:
  // The HTTP client's agent name, proxy host and proxy port (see net::HttpClient).
  WebPageFetch(std::string agent, std::string_view proxy, int proxyPort);
  // Ends like end().
  ~WebPageFetch();
  WebPageFetch(const WebPageFetch&) = delete;
  WebPageFetch& operator=(const WebPageFetch&) = delete;

  // Fetches `url` on a worker; when it has ended, `message` (wParam and lParam 0) is posted to
  // `window`. False when none starts: one runs or its page waits to be taken, or ended.
  bool start(std::string url, gui::Handle window, std::uint32_t message);
  // The page of the finished fetch, taken: "" when it failed; nothing when none has finished.
  // `tooLong`, when given, tells whether it failed for a page longer than the client keeps.
  std::optional<std::string> take(bool* tooLong = nullptr);
  // Gives up a running fetch (its worker ends soon on its own, its page dropped), closes the
  // connection and starts no more. Never waits. Harmless twice.
  void end();

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared, std::string url);

  std::shared_ptr<Shared> shared_;  // also held by a running worker; null after end()
};

}  // namespace cluster
