/*
 * Looks a callsign up in three callbook sources and keeps the last answer of each as a list of
 * text elements numbered from 1. The two CD searches and SEARCHQRZ finish before they return,
 * while STARTQRZ begins an online look-up whose result TAKEQRZ collects later. Both online ways
 * end in keepOnline, so the online answer, its found flag, operator name and US flag change
 * together. The registration at the end publishes the elements under property names, and its table
 * is the map from name to source and element number.
 */
#include "lookups/cbsearch.h"

#include "framework/message_box.h"
#include "lookups/online_lookups.h"
#include "lookups/online_text.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"
#include "settings/settings.h"

namespace lookups {

using radio::CallbookSource;
using radio::kBuckSource;
using radio::kOnlineSource;
using radio::kRacbSource;

namespace {

// One string shared by the whole program, made at first use. The CBSEARCH constructor reads it, so
// a guard must exist before the engine it is meant for is created.
std::string& xmlBase() {
  static std::string base(radio::kCallbookXmlBase);
  return base;
}

// The text before the first blank, the whole text when it has none.
std::string firstWord(std::string_view text) {
  // With no blank, find gives npos and substr takes everything. A text that begins with a blank
  // gives an empty word.
  std::size_t blank = text.find(' ');
  return std::string(text.substr(0, blank));
}

// The empty test comes first so that LEFT and RIGHT have a character to look at. A single letter
// passes both tests; "12a" fails the first.
bool startsAndEndsWithLetters(const std::string& word) {
  return !word.empty() && xbase::ISALPHA(xbase::LEFT(word, 1)) &&
         xbase::ISALPHA(xbase::RIGHT(word, 1));
}

// The city from a one-line address: the part after its last comma, reduced to the words that
// begin and end with a letter when it holds more than one word.
std::string cityOfRacbLine(const std::string& line) {
  // For "Main St 5, Berlin 10115" the tail is "Berlin 10115"; "10115" fails the letter test and
  // the city is "Berlin". A tail of one word is returned as it is, even when it is a number.
  std::size_t comma = line.rfind(',');
  std::string tail = xbase::ALLTRIM(comma == std::string::npos ? line : line.substr(comma + 1));
  if (tail.find(' ') == std::string::npos) return tail;
  std::string city;
  std::size_t start = 0;
  // Each pass takes one word, and the last word leaves through the break. Two blanks in a row
  // yield an empty word, which the letter test drops.
  while (start <= tail.size()) {
    std::size_t blank = tail.find(' ', start);
    std::string word = tail.substr(start, blank == std::string::npos ? blank : blank - start);
    if (startsAndEndsWithLetters(word)) city += (city.empty() ? "" : " ") + word;
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return city;
}

// Stores element n, counted from 1, and lengthens a short list with empty elements first. Setting
// element 25 of a 20-element list makes it 25 long. n must be at least 1, since n - 1 is the
// index.
void setItem(radio::CallbookFields& fields, int n, std::string value) {
  if (fields.size() < static_cast<std::size_t>(n)) fields.resize(n);
  fields[n - 1] = std::move(value);
}

std::string crlf(int lines) {
  return xbase::REPLICATE("\r\n", lines);
}

}  // namespace

// Keeps the base that was in force, so nested guards undo their changes in reverse order.
CallbookXmlBaseGuard::CallbookXmlBaseGuard(std::string base) : previous_(xmlBase()) {
  xmlBase() = std::move(base);
}

CallbookXmlBaseGuard::~CallbookXmlBaseGuard() {
  xmlBase() = previous_;
}

// The settings are read once, here; an engine that already exists does not see later changes to
// them.
CBSEARCH::CBSEARCH() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  radio::OnlineCallbookSettings s;
  s.xml = d.DEF_CD_QRZ_XML;
  s.user = d.DEF_CD_QRZ_ID;
  s.password = d.DEF_CD_QRZ_PW;
  s.address = d.DEF_QRZ_URL;
  s.proxy = d.DEF_QRZ_PROXY;
  s.proxyPort = d.DEF_QRZ_PROXYPORT;
  s.budget = onlineBudget();
  onlineService_ = std::make_unique<OnlineLookups>(std::move(s), xmlBase());
}

// Defined here because the header only declares OnlineLookups, and unique_ptr needs the complete
// type to destroy it.
CBSEARCH::~CBSEARCH() = default;

xbase::Symbol CBSEARCH::className() const {
  return xbase::Symbol("CBSEARCH");
}

std::string CBSEARCH::item(const radio::CallbookFields& fields, int n) {
  // n is tested against 1 before the cast to an unsigned type, where a negative number would
  // become a huge one.
  return n >= 1 && static_cast<std::size_t>(n) <= fields.size() ? fields[n - 1] : std::string();
}

// Fetches the RACB entry and fills gaps in it: the operator name (25) and city (4) are derived
// from the address line (2) only when the entry has none of its own.
void CBSEARCH::SEARCHRACB(std::string_view call) {
  // Everything is cleared before the look-up, so a callsign that is not found cannot show the
  // previous one's data.
  racbFound_ = racbUsa_ = false;
  racb_.clear();
  racbLocator_.clear();
  std::optional<radio::CallbookFields> answer = radio::SEPARATERACB(call);
  if (!answer) return;
  racbFound_ = true;
  racb_ = std::move(*answer);
  std::string line = racb(2);
  if (racb(25).empty()) {
    std::string name = radio::CLEAN_NAME(firstWord(line));
    // When CLEAN_NAME leaves nothing of the first word, the second one is used: if "X" in "X Peter
    // Road" is cleaned away, the name is "Peter". This second word does not pass through
    // CLEAN_NAME.
    if (name.empty() && xbase::LEN(line) > 1) {
      std::size_t blank = line.find(' ');
      name = firstWord(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    setItem(racb_, 25, name);
  }
  if (racb(4).empty()) setItem(racb_, 4, cityOfRacbLine(line));
  racbLocator_.clear();
  std::string stored = xbase::ALLTRIM(racb(26));
  // Only a stored locator of exactly six characters is taken; any other length leaves the locator
  // empty.
  if (xbase::LEN(stored) == 6) racbLocator_ = stored;
  racbUsa_ = !racb(6).empty();
  // A US entry's stored locator is not trusted; its coordinates are degrees west.
  if (racbUsa_) racbLocator_ = radio::MAKE_LOC(360 - xbase::VAL(racb(10)), xbase::VAL(racb(11)));
}

// Simpler than the RACB search: only the first name (4) is cleaned, nothing is derived from other
// elements, and a filled state (12) marks a US entry.
void CBSEARCH::SEARCHBUCK(std::string_view call) {
  buckFound_ = buckUsa_ = false;
  buck_.clear();
  std::optional<radio::CallbookFields> answer = radio::SEPARATEBUCK(call);
  if (!answer) return;
  buckFound_ = true;
  buck_ = std::move(*answer);
  buckUsa_ = !buck(12).empty();
  setItem(buck_, 4, radio::CLEAN_NAME(buck(4)));
}

void CBSEARCH::SEARCHQRZ(std::string_view call) {
  onlineFound_ = false;
  online_.clear();
  keepOnline(HTTP_SEARCH(call));
}

// Passing an empty list is the way to forget the online answer. Unlike the CD sources, which look
// at the state, a US entry is recognised here by element 9 being exactly "USA".
void CBSEARCH::keepOnline(radio::CallbookFields answer) {
  // A search without an answer leaves no item of the one before.
  onlineFound_ = onlineUsa_ = false;
  online_.clear();
  onlineName_.clear();
  if (answer.empty()) return;
  onlineFound_ = true;
  online_ = std::move(answer);
  onlineName_ = firstWord(online(1));
  onlineUsa_ = online(9) == "USA";
}

// The old answer is dropped even when no look-up can start, so a false result also leaves the
// online source without data.
bool CBSEARCH::STARTQRZ(const std::string& call, gui::Handle window, std::uint32_t message) {
  keepOnline({});
  return onlineService_ && onlineService_->start(call, window, message);
}

// After ENDCB this is true at once, as there is nothing left to wait for. Taking an answer with a
// refused login shows the message box from onlineFields, but does not change QRZREFUSED.
bool CBSEARCH::TAKEQRZ(const std::string& call) {
  if (!onlineService_) return true;
  if (std::optional<radio::OnlineAnswer> answer = onlineService_->take(call)) {
    keepOnline(onlineFields(std::move(*answer)));
    return true;
  }
  // Without an answer for this callsign the look-up counts as over only when the service is idle.
  return !onlineService_->busy();
}

std::string CBSEARCH::QRZOUTAGE() {
  return onlineService_ ? onlineService_->takeOutageReport() : std::string();
}

// Returns the elements without storing them, so a direct call leaves the engine's online answer as
// it was; SEARCHQRZ is what keeps them.
radio::CallbookFields CBSEARCH::HTTP_SEARCH(std::string_view call) {
  onlineRefused_ = false;
  if (!onlineService_) return {};
  radio::OnlineAnswer answer = onlineService_->lookUpNow(call);
  // Read before the answer is moved away in the next step.
  onlineRefused_ = answer.accessRefused;
  return onlineFields(std::move(answer));
}

radio::CallbookFields CBSEARCH::onlineFields(radio::OnlineAnswer answer) {
  if (answer.accessRefused) {
    framework::showMessageBox(
        {std::string(kOnlineServiceName),
         "QRZ Access Error." + crlf(2) + xbase::LEFT(onlineText(answer.errorText), kMaxOnlineItem) +
             crlf(2) + xbase::LEFT(onlineText(answer.alertText), kMaxOnlineItem),
         framework::MB_ICONEXCLAMATION});
    return {};
  }
  if (!answer.fields) return {};
  radio::CallbookFields fields = std::move(*answer.fields);
  // Every accepted answer has exactly 15 elements, even if all are blank. The list is then not
  // empty, so keepOnline counts it as found.
  fields.resize(15);
  // The cut follows the conversion, so the limit applies to the text as it will be shown.
  for (std::string& f : fields) f = xbase::LEFT(onlineText(f), kMaxOnlineItem);
  return fields;
}

std::string CBSEARCH::GETHOSTADDR() const {
  return onlineService_ ? onlineService_->hostAddress() : std::string();
}

// The null pointer left here is the state the online methods test for; the answers already held
// stay readable.
void CBSEARCH::ENDCB() {
  onlineService_.reset();
}

void registerCallbookEngine() {
  using C = CBSEARCH;
  auto def = xbase::defineClass<C>("CBSEARCH");
  def.factory([] { return std::make_shared<C>(); })
      .method("SEARCHRACB", [](C& c, std::string call) { c.SEARCHRACB(call); })
      .method("SEARCHBUCK", [](C& c, std::string call) { c.SEARCHBUCK(call); })
      .method("SEARCHQRZ", [](C& c, std::string call) { c.SEARCHQRZ(call); })
      .method("HTTP_SEARCH",
              [](C& c, std::string call) {
                xbase::Array out;
                for (std::string& f : c.HTTP_SEARCH(call)) out.add(xbase::Value(f));
                return xbase::Value(out);
              })
      .method("STARTQRZ", [](C& c, std::string call, std::uint64_t window,
                             std::uint32_t message) { return c.STARTQRZ(call, window, message); })
      .method("TAKEQRZ", [](C& c, std::string call) { return c.TAKEQRZ(call); })
      .method("QRZOUTAGE", &C::QRZOUTAGE)
      .access("QRZREFUSED", &C::QRZREFUSED)
      .method("GETHOSTADDR", &C::GETHOSTADDR)
      .method("ENDCB",
              [](C& c) {
                c.ENDCB();
                return xbase::Value::checked(c);
              })
      .access("HASRACBDATA", &C::HASRACBDATA)
      .access("HASBUCKDATA", &C::HASBUCKDATA)
      .access("HASQRZDATA", &C::HASQRZDATA)
      .access("ISUSARACB", &C::ISUSARACB)
      .access("ISUSABUCK", &C::ISUSABUCK)
      .access("ISUSAQRZ", &C::ISUSAQRZ)
      .access("CB_RACB_LOC", [](C& c) { return c.racbLocator(); })
      .access("CB_QRZ_OPNAME", [](C& c) { return c.onlineOperatorName(); });
  // Counties are cut to the width of the QSO's county field.
  struct Item {
    // element counts from 1 as in racb(), buck() and online(); width 0 means the text is not cut.
    const char* name;
    CallbookSource source;
    int element;
    int width;
  };
  // CB_BUCK_STREET and CB_BUCK_ADDR both read element 8. CB_RACB_LOC and CB_QRZ_OPNAME are
  // registered above instead, because they are derived values and not elements.
  static constexpr Item kItems[] = {
      {"CB_RACB_QTH", kRacbSource, 2, 0},      {"CB_RACB_CITY", kRacbSource, 4, 0},
      {"CB_RACB_ZIP", kRacbSource, 5, 0},      {"CB_RACB_STATE", kRacbSource, 6, 0},
      {"CB_RACB_LIZENZ", kRacbSource, 7, 0},   {"CB_RACB_LDATE", kRacbSource, 8, 0},
      {"CB_RACB_LG", kRacbSource, 10, 0},      {"CB_RACB_BR", kRacbSource, 11, 0},
      {"CB_RACB_COUNTY", kRacbSource, 13, 22}, {"CB_RACB_TZ", kRacbSource, 14, 0},
      {"CB_RACB_DXCC", kRacbSource, 16, 0},    {"CB_RACB_POST", kRacbSource, 17, 0},
      {"CB_RACB_MGRNR", kRacbSource, 18, 0},   {"CB_RACB_EMAIL", kRacbSource, 24, 0},
      {"CB_RACB_OPNAME", kRacbSource, 25, 0},  {"CB_BUCK_LIZENZ", kBuckSource, 2, 0},
      {"CB_BUCK_OPNAME", kBuckSource, 4, 0},   {"CB_BUCK_MIDDLENAME", kBuckSource, 5, 0},
      {"CB_BUCK_LASTNAME", kBuckSource, 6, 0}, {"CB_BUCK_STREET", kBuckSource, 8, 0},
      {"CB_BUCK_ADDR", kBuckSource, 8, 0},     {"CB_BUCK_CITY", kBuckSource, 11, 0},
      {"CB_BUCK_STATE", kBuckSource, 12, 0},   {"CB_BUCK_ZIP", kBuckSource, 13, 0},
      {"CB_BUCK_LDATE", kBuckSource, 15, 0},   {"CB_BUCK_COUNTY", kBuckSource, 18, 22},
      {"CB_BUCK_TZ", kBuckSource, 19, 0},      {"CB_BUCK_BR", kBuckSource, 20, 0},
      {"CB_BUCK_LG", kBuckSource, 21, 0},      {"CB_BUCK_LOC", kBuckSource, 22, 0},
      {"CB_BUCK_EMAIL", kBuckSource, 27, 0},   {"CB_BUCK_QSLMGR", kBuckSource, 28, 0},
      {"CB_QRZ_QTH", kOnlineSource, 1, 0},     {"CB_QRZ_STATE", kOnlineSource, 2, 0},
      {"CB_QRZ_ZIP", kOnlineSource, 3, 0},     {"CB_QRZ_COUNTY", kOnlineSource, 4, 22},
      {"CB_QRZ_LIZENZ", kOnlineSource, 5, 0},  {"CB_QRZ_LDATE", kOnlineSource, 6, 0},
      {"CB_QRZ_TZ", kOnlineSource, 8, 0},      {"CB_QRZ_DXCC", kOnlineSource, 9, 0},
      {"CB_QRZ_POST", kOnlineSource, 10, 0},   {"CB_QRZ_LG", kOnlineSource, 11, 0},
      {"CB_QRZ_BR", kOnlineSource, 12, 0},     {"CB_QRZ_LOC", kOnlineSource, 13, 0},
      {"CB_QRZ_QSLMGR", kOnlineSource, 14, 0}, {"CB_QRZ_CITY", kOnlineSource, 15, 0},
  };
  for (const Item& it : kItems) {
    // The lambda holds its own copy of the row. For CB_QRZ_COUNTY it reads online element 4 and
    // returns its first 22 characters.
    def.access(it.name, [it](C& c) {
      std::string v = it.source == kRacbSource   ? c.racb(it.element)
                      : it.source == kBuckSource ? c.buck(it.element)
                                                 : c.online(it.element);
      return it.width ? xbase::LEFT(v, it.width) : v;
    });
  }
}

}  // namespace lookups
