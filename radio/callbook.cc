/*
 * Turns raw answers of two CD libraries and an online callbook into vectors of field texts, where
 * the position tells what a text is. The CD look-ups convert path and call to Windows-1252, ask
 * the provider held in a process-wide slot and pass the buffer to a splitter that cuts at tag
 * bytes. The XML and plain-page readers search for markers instead and share one 15-element
 * layout. Positions from AT are one-based with 0 for "not found", so the tests for 0 come before
 * any arithmetic on them.
 */
#include "radio/callbook.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace radio {

using xbase::ALLTRIM;
using xbase::AT;
using xbase::LEFT;
using xbase::LEN;
using xbase::LTRIM;
using xbase::RTRIM;
using xbase::SUBSTR;
using xbase::UPPER;

namespace {

// No CD library can be loaded here: present nowhere, finds nothing.
class AbsentRacb : public RacbLibrary {
 public:
  bool installed() const override { return false; }
  void cGetVersionNr(std::uint16_t* version) override { *version = 0; }
  // 0 would mean accepted, so 1 is the refusal.
  void cCheckDatabaseFormat(const char*, std::uint16_t* accepted, std::uint16_t*) override {
    *accepted = 1;
  }
  // Leaves the status as the caller preset it, which SEPARATERACB reads as not found.
  void cGetCallInfo(const char*, const char*, char*, std::uint16_t*) override {}
};

class AbsentHamCall : public HamCallLibrary {
 public:
  int LookupCallSign(const char*, const char*, int, char*) override { return 0; }
};

// A function-local static is built at first use, so the slot is ready even for code that runs
// during static initialization. It is returned by reference because the guard assigns to it.
std::shared_ptr<RacbLibrary>& racbSlot() {
  static std::shared_ptr<RacbLibrary> slot = std::make_shared<AbsentRacb>();
  return slot;
}
std::shared_ptr<HamCallLibrary>& hamCallSlot() {
  static std::shared_ptr<HamCallLibrary> slot = std::make_shared<AbsentHamCall>();
  return slot;
}

// The CD folder stored under `key` of the named global store, as the library wants it.
std::string cdPath(const char* key) {
  // A global that holds no string gives an empty path, and the look-up goes on with that.
  xbase::Value path = framework::GETGLOBAL(xbase::Symbol(key));
  return path.isString() ? xbase::utf8ToCp1252(path.asString()) : std::string();
}

std::string field(const std::string& bytes) {
  return xbase::cp1252ToUtf8(bytes);
}

// Every online item fills a one-line field: a line break (CR LF, CR or LF) or a tab is a blank.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Steps onto the LF while `c` still holds the CR, so the pair gives one blank: "a\r\nb"
    // becomes "a b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  }
  return out;
}

// An element's text with each CDATA section replaced by its content, "&" escaped as in the text
// around it (the readers decode entities later, and a CDATA section holds none), on one line.
std::string xmlText(std::string_view raw) {
  constexpr std::string_view kOpen = "<![CDATA[";
  constexpr std::string_view kClose = "]]>";
  std::string out;
  std::size_t pos = 0;
  for (std::size_t open; (open = raw.find(kOpen, pos)) != std::string_view::npos;) {
    out += raw.substr(pos, open - pos);
    const std::size_t from = open + kOpen.size();
    // A section without an end mark runs to the end of the text, because npos is cut down to the
    // size.
    const std::size_t close = std::min(raw.find(kClose, from), raw.size());
    // "A&B" inside a section becomes "A&amp;B", which a later entity decoding turns back into
    // "A&B". Copied bare, the "&" could be taken for the start of an entity.
    for (char c : raw.substr(from, close - from)) out += c == '&' ? "&amp;" : std::string(1, c);
    // For an unclosed section `close` is already the size; three more would lie past the end and
    // make the next substr throw.
    pos = std::min(close + kClose.size(), raw.size());
  }
  out += raw.substr(pos);
  return oneLine(out);
}

}  // namespace

// The reference is good as long as the slot, or a guard that remembers the provider, still owns
// the object. Fetch it anew for each use instead of storing it.
RacbLibrary& racbLibrary() {
  return *racbSlot();
}
HamCallLibrary& hamCallLibrary() {
  return *hamCallSlot();
}

// The current providers are remembered before anything is replaced. A null argument leaves its
// slot as it is.
CallbookLibraryGuard::CallbookLibraryGuard(std::shared_ptr<RacbLibrary> racb,
                                           std::shared_ptr<HamCallLibrary> hamCall)
    : previousRacb_(racbSlot()), previousHamCall_(hamCallSlot()) {
  if (racb) racbSlot() = std::move(racb);
  if (hamCall) hamCallSlot() = std::move(hamCall);
}

// Puts both slots back, also one that was not replaced. Nested guards must therefore end in
// reverse order of their creation, or an older guard's provider is overwritten by a newer one's
// memory.
CallbookLibraryGuard::~CallbookLibraryGuard() {
  racbSlot() = previousRacb_;
  hamCallSlot() = previousHamCall_;
}

namespace {

// The check of CHECK_CALLBOOKCD on `folder` (Windows-1252); `warnAlways` warns whatever the
// settings hold.
bool checkRacbFolder(const std::string& folder, bool warnAlways) {
  auto say = [&](int caption, int message) {
    if (warnAlways || settings::definitions().DEF_CD_RACB_INST)
      framework::showMessageBox(
          {lang::text(caption), lang::text(message), framework::MB_ICONEXCLAMATION});
  };
  RacbLibrary& library = racbLibrary();
  if (!library.installed()) {
    say(1887, 1888);
    return false;
  }
  std::uint16_t version = 0;
  library.cGetVersionNr(&version);
  if (version >= 9) {
    // Preset to refused, so a library that writes nothing does not pass the check.
    std::uint16_t accepted = 1;
    std::uint16_t second = 0;
    library.cCheckDatabaseFormat(folder.c_str(), &accepted, &second);
    if (accepted == 0) return true;
  }
  say(1885, 1886);
  return false;
}

}  // namespace

bool CHECK_CALLBOOKCD() {
  return checkRacbFolder(cdPath("GCCD_PATH"), false);
}

bool CHECK_CALLBOOKCD(std::string_view folder) {
  return checkRacbFolder(xbase::utf8ToCp1252(std::string(folder)), true);
}

// A control byte below 32 closes the running field and names the next one. The bytes 1 "SMITH" 2
// "OTTAWA" 0 put "SMITH" in fields[0] when the 2 arrives and "OTTAWA" in fields[1] at the 0. When
// a tag comes twice, its last text stays.
CallbookFields splitRacbAnswer(std::string_view answer) {
  CallbookFields fields(26);
  int current = 0;
  std::string collected;
  // The zero byte ends the last field; an answer that fills the buffer ends there.
  const std::size_t end = std::min(answer.find('\0'), answer.size());
  // Runs one step beyond the text on purpose: at i == end the byte counts as 0 and closes the last
  // field.
  for (std::size_t i = 0; i <= end; ++i) {
    // Unsigned matters here: where char is signed, a letter such as 0xE9 would be negative and
    // pass for a control byte.
    const unsigned char byte = i < end ? static_cast<unsigned char>(answer[i]) : 0;
    if (byte >= 32) {
      collected += static_cast<char>(byte);
      continue;
    }
    if (current >= 1 && current <= 26) {
      fields[current - 1] = field(collected);
      collected.clear();
    }
    current = byte;
  }
  return fields;
}

std::optional<CallbookFields> SEPARATERACB(std::string_view call) {
  std::array<char, RacbLibrary::kAnswerSize> buffer;
  buffer.fill(' ');
  // Not the found status, so a library that leaves the variable alone counts as not knowing the
  // call.
  std::uint16_t status = RacbLibrary::kStatusPreset;
  const std::string path = cdPath("GCCD_PATH");
  const std::string lower = xbase::utf8ToCp1252(xbase::LOWER(call));
  racbLibrary().cGetCallInfo(path.c_str(), lower.c_str(), buffer.data(), &status);
  if (status != RacbLibrary::kStatusFound) return std::nullopt;
  // The size is given explicitly, since an answer may fill the buffer without a zero byte.
  return splitRacbAnswer(std::string_view(buffer.data(), buffer.size()));
}

// Bytes from 182 up are tags, lower ones text. With "W1AW" 182 "SMITH" 183, the 182 stores "W1AW"
// in fields[0] and opens element 2, and the 183 stores "SMITH" in fields[1].
CallbookFields splitHamCallAnswer(std::string_view answer, int length) {
  CallbookFields fields(39);
  const std::string_view text = answer.substr(0, answer.find('\0'));
  // A negative length must become 0 before the conversion to an unsigned type, where it would turn
  // into a huge count.
  const std::size_t end = std::min<std::size_t>(text.size(), std::max(length, 0));
  int current = 1;
  std::string collected;
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 182) {
      collected += static_cast<char>(byte);
      continue;
    }
    // Tags 182 to 219 give elements 2 to 39. Those above 219 give 40 and more, which would index
    // past the vector.
    if (current >= 1 && current <= 39) {
      fields[current - 1] = field(collected);
      collected.clear();
    }
    current = byte - 180;
  }
  return fields;
}

std::optional<CallbookFields> SEPARATEBUCK(std::string_view call) {
  std::array<char, HamCallLibrary::kAnswerSize> buffer{};
  const std::string path = cdPath("GCCD1_PATH");
  // The call keeps its letter case here, unlike in the RACB look-up.
  const std::string bytes = xbase::utf8ToCp1252(call);
  const int length = hamCallLibrary().LookupCallSign(path.c_str(), bytes.c_str(),
                                                     HamCallLibrary::kAnswerSize, buffer.data());
  if (length <= 0) return std::nullopt;
  return splitHamCallAnswer(std::string_view(buffer.data(), buffer.size()), length);
}

// For "zip" in "<zip>06111</zip>" the open tag is at 1 with length 5, so the text starts at 6; the
// close tag is at 11, which leaves 5 characters.
std::string GET_QRZ_XML(std::string_view tag, std::string_view xml) {
  const std::string open = "<" + std::string(tag) + ">";
  const int from = AT(open, xml);
  const int to = AT("</" + std::string(tag) + ">", xml);
  if (from == 0 || to == 0 || to < from) return {};
  const int start = from + LEN(open);
  return to > start ? SUBSTR(xml, start, to - start) : std::string();
}

// Only the first blank splits the line. A first word ending in a digit is dropped, so "D-80331
// Munich" gives "Munich"; a remainder starting with a digit is cut off. "New York 10001" comes
// back whole, as "York 10001" starts with a letter.
std::string cityOfAddress(std::string_view address) {
  const int blank = AT(" ", address);
  if (blank == 0) return std::string(address);
  const std::string first = LEFT(address, blank - 1);
  const std::string rest = SUBSTR(address, blank + 1);
  std::string city(address);
  if (!first.empty() && xbase::ISDIGIT(xbase::RIGHT(first, 1))) city = rest;
  if (xbase::ISDIGIT(rest)) city = LEFT(city, LEN(first));
  return city;
}

std::optional<CallbookFields> SEPARATE_QRZ_XML(std::string_view xml) {
  if (AT("<Callsign>", xml) == 0) return std::nullopt;
  auto tag = [&](std::string_view name) { return xmlText(GET_QRZ_XML(name, xml)); };
  CallbookFields f(15);
  const std::string addr2 = tag("addr2");
  // The separators stay when elements are missing: with none of the four present the text is " , ,
  // ".
  f[0] = tag("fname") + " " + tag("name") + ", " + tag("addr1") + ", " + addr2;
  f[1] = tag("state");
  f[2] = tag("zip");
  f[3] = tag("county");
  f[4] = tag("class");
  f[5] = tag("efdate");
  f[6] = tag("email");
  f[7] = tag("GMTOffset");
  f[8] = tag("country");
  f[9] = f[8];
  f[10] = tag("lon");
  f[11] = tag("lat");
  f[12] = UPPER(tag("grid"));
  const std::string manager = tag("qslmgr");
  f[13] = manager == "NONE" ? std::string() : manager;
  f[14] = cityOfAddress(addr2);
  return f;
}

std::string GET_QRZ(std::string_view label, std::string_view page) {
  const std::string key = ">" + std::string(label) + ":";
  const int at = AT(key, page);
  if (at == 0) return {};
  // The value's tag opens somewhere after the label cell; its first ten characters are skipped.
  const std::string after = SUBSTR(page, at + LEN(key) + 1 + 10);
  // With `</td><td class="v">41.7</td>` behind the label's colon, the skip has passed the ">" of
  // the closing cell and `after` starts at `ass="v">`. The next ">" thus ends the value's own tag,
  // and the value runs to the following "<".
  const int open = AT(">", after);
  if (open == 0) return {};
  const std::string tail = SUBSTR(after, open + 1);
  const int close = AT("<", tail);
  return close == 0 ? std::string() : oneLine(LEFT(tail, close - 1));
}

// Collects up to four paragraphs, then searches the labelled entries in what is left behind the
// last opening "<p>" found. Elements 4, 6 and 9, counted from 0, stay empty in this layout.
std::optional<CallbookFields> SEPARATE_QRZ_PLAIN(std::string_view page) {
  if (LEFT(page, 5) != "csign") return std::nullopt;
  CallbookFields f(15);
  std::string remaining(page);
  std::array<std::string, 4> paragraphs;
  for (int i = 0; i < 4; ++i) {
    const int open = AT("<p>", remaining);
    if (open == 0) {
      if (i == 0) break;
      continue;
    }
    // Moves past the opening tag even when its end is missing, so the next round finds the next
    // paragraph and not this one again.
    remaining = SUBSTR(remaining, open + 3);
    const int close = AT("</p>", remaining);
    if (close == 0) continue;
    paragraphs[i] = oneLine(LEFT(remaining, close - 1));
    // The first two carry their own separator, so the joining below adds none and an absent
    // paragraph leaves no stray comma.
    if (i < 2) paragraphs[i] += ", ";
  }
  const std::string& third = paragraphs[2] = RTRIM(paragraphs[2]);
  f[8] = RTRIM(paragraphs[3]);
  // "Newington, CT 06111" gives the city "Newington", the state "CT" and the zip "06111". Without
  // a comma the address, city, state and zip all stay empty.
  if (const int comma = AT(",", third); comma > 0) {
    std::string joined = paragraphs[0] + paragraphs[1] + third;
    if (xbase::RIGHT(joined, 1) == ",") joined = LEFT(joined, LEN(joined) - 1);
    f[0] = joined;
    f[14] = cityOfAddress(LEFT(third, comma - 1));
    const std::string stateZip = LTRIM(SUBSTR(third, comma + 1));
    if (const int blank = AT(" ", stateZip); blank > 0) {
      f[1] = LEFT(stateZip, blank - 1);
      f[2] = LTRIM(SUBSTR(stateZip, blank + 1));
    }
  }

  f[3] = GET_QRZ("US County", remaining);
  f[12] = UPPER(GET_QRZ("Grid Square", remaining));
  f[10] = GET_QRZ("Longitude", remaining);
  f[11] = GET_QRZ("Latitude", remaining);
  f[5] = LEFT(GET_QRZ("Effective", remaining), 11);
  const std::string offset = GET_QRZ("GMT Offset", remaining);
  const int blank = AT(" ", offset);
  f[7] = blank == 0 ? offset : LEFT(offset, blank - 1);
  if (const int qsl = AT("QSL:<", remaining); qsl > 0) {
    // Steps over the five matched characters and three more, which fits a closing tag such as
    // "</b>".
    const std::string tail = SUBSTR(remaining, qsl + 8);
    const int close = AT("<", tail);
    // Without a further "<" the whole rest is taken, whereas GET_QRZ gives an empty text in that
    // case.
    f[13] = ALLTRIM(oneLine(close == 0 ? tail : LEFT(tail, close - 1)));
  }
  return f;
}

std::string CLEAN_NAME(std::string_view name) {
  const std::string upper = UPPER(name);
  // The first match wins, so a longer title must stand before its own beginning: "Dr.Ing. Huber"
  // gives "Huber", but with "DR." tried earlier "Ing. Huber" would remain.
  for (std::string_view title : {"PROF.DR.DR.", "PROF.DR.", "PROF.", "DR.PHIL.NAT.", "DR.ING.",
                                 "DR.", "ING.", "DIPL.ING.", "DIPL.PHYS."}) {
    if (LEFT(upper, LEN(title)) == title) return LTRIM(SUBSTR(name, LEN(title) + 1));
  }
  return std::string(name);
}

}  // namespace radio
