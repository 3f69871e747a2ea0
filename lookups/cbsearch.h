// CBSEARCH: what the callbook says about a callsign, from the RACB CD, the HamCall CD and the
// online callbook. Each search replaces only its own source's answer, so after a round of
// searches the engine holds one answer per source and its users may switch between them.
// The engine never reads the search order; its users apply it through callbookDisplayOrder().
// The online source is also asked beside the GUI thread (STARTQRZ, TAKEQRZ), for windows that
// must not wait on the network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_handle.h"
#include "platform/xbase/value.h"
#include "radio/callbook.h"
#include "radio/callbook_online.h"
#include "radio/callbook_order.h"

namespace lookups {

class OnlineLookups;

// The name of the online callbook service on captions and buttons.
inline constexpr std::string_view kOnlineServiceName = "QRZ";

// Items taken from the network are cut to this many characters, so a hostile answer cannot
// flood the page or the QSO fields.
inline constexpr int kMaxOnlineItem = 200;

// The scheme and host of the online XML interface for engines made while the guard lives
// (tests point it at a local server).
class CallbookXmlBaseGuard {
 public:
  explicit CallbookXmlBaseGuard(std::string base);
  ~CallbookXmlBaseGuard();
  CallbookXmlBaseGuard(const CallbookXmlBaseGuard&) = delete;
  CallbookXmlBaseGuard& operator=(const CallbookXmlBaseGuard&) = delete;

 private:
  std::string previous_;
};

class CBSEARCH : public xbase::Object {
 public:
  // Reads the online callbook's settings (address, proxy, user, password) from the settings
  // object; connects to nothing yet.
  CBSEARCH();
  ~CBSEARCH() override;
  xbase::Symbol className() const override;

  void SEARCHRACB(std::string_view call);
  void SEARCHBUCK(std::string_view call);
  // Waits for the online answer, within the look-up's budget.
  void SEARCHQRZ(std::string_view call);
  // The 15 online elements as readable text (online_text.h), or an empty vector. A refused login
  // shows "QRZ Access Error.".
  radio::CallbookFields HTTP_SEARCH(std::string_view call);
  // SEARCHQRZ in two halves. STARTQRZ forgets the online answer and starts the look-up of
  // `call` on a worker thread, which posts `message` to `window` when it is done; false when
  // none starts (ended, or the server is remembered as not answering). GUI thread.
  bool STARTQRZ(const std::string& call, gui::Handle window, std::uint32_t message);
  // After the message: takes the answer when it is for `call`, as SEARCHQRZ would have. True
  // once the look-up of `call` is over (also when it ended without an answer); false while its
  // answer is still to come. GUI thread.
  bool TAKEQRZ(const std::string& call);
  // Why the online server did not answer, the first time this is asked after it failed (the
  // one report of the outage); "" otherwise.
  std::string QRZOUTAGE();
  // Whether the online callbook refused the login at the last search that waited for it.
  bool QRZREFUSED() const { return onlineRefused_; }
  std::string GETHOSTADDR() const;
  // Ends the online connection; later online searches find nothing. Harmless twice.
  void ENDCB();

  bool HASRACBDATA() const { return racbFound_; }
  bool HASBUCKDATA() const { return buckFound_; }
  bool HASQRZDATA() const { return onlineFound_; }
  bool ISUSARACB() const { return racbUsa_; }
  bool ISUSABUCK() const { return buckUsa_; }
  bool ISUSAQRZ() const { return onlineUsa_; }

  // Element n (1-based) of a source's last answer; "" when there is none.
  std::string racb(int n) const { return item(racb_, n); }
  std::string buck(int n) const { return item(buck_, n); }
  std::string online(int n) const { return item(online_, n); }
  const std::string& racbLocator() const { return racbLocator_; }
  const std::string& onlineOperatorName() const { return onlineName_; }

 private:
  static std::string item(const radio::CallbookFields& fields, int n);
  // The answer's 15 elements cut to size; a refused login shows its box and gives none.
  static radio::CallbookFields onlineFields(radio::OnlineAnswer answer);
  // Takes an online answer as the source's new one.
  void keepOnline(radio::CallbookFields answer);

  radio::CallbookFields racb_;    // 26 elements, completed by SEARCHRACB
  radio::CallbookFields buck_;    // 39 elements, first name cleaned
  radio::CallbookFields online_;  // 15 elements
  bool racbUsa_ = false, buckUsa_ = false, onlineUsa_ = false;
  bool racbFound_ = false, buckFound_ = false, onlineFound_ = false;
  bool onlineRefused_ = false;
  std::string racbLocator_;  // six characters, from the CD or, for US records, the coordinates
  std::string onlineName_;   // first word of the online name line
  std::unique_ptr<OnlineLookups> onlineService_;  // null after ENDCB
};

// Registers CBSEARCH with its methods and item properties.
void registerCallbookEngine();

}  // namespace lookups
