// Callbook answers turned into arrays of field texts: the RACB and HamCall CD libraries (through
// the provider interfaces below) and the online callbook's XML answer and plain page.
//
// The CD libraries answer in Windows-1252 bytes; every field text returned here is UTF-8. An
// element the answer does not fill is an empty text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radio {

using CallbookFields = std::vector<std::string>;

// The RACB CD library, with the calls and value shapes of its interface. Texts are
// zero-terminated byte strings; 16-bit variables are written through the pointers.
class RacbLibrary {
 public:
  static constexpr std::size_t kAnswerSize = 500;
  static constexpr std::uint16_t kStatusFound = 0;
  static constexpr std::uint16_t kStatusPreset = 99;

  virtual ~RacbLibrary() = default;
  // Whether the library is present at all (the "raccd32a.dll" test).
  virtual bool installed() const = 0;
  virtual void cGetVersionNr(std::uint16_t* version) = 0;
  // 0 in *accepted means the database at `path` is accepted; *second is not read.
  virtual void cCheckDatabaseFormat(const char* path, std::uint16_t* accepted,
                                    std::uint16_t* second) = 0;
  // `buffer` holds kAnswerSize bytes; on *status 0 it holds the answer ended by a zero byte.
  virtual void cGetCallInfo(const char* path, const char* call, char* buffer,
                            std::uint16_t* status) = 0;
};

// The HamCall CD library.
class HamCallLibrary {
 public:
  static constexpr int kAnswerSize = 1500;

  virtual ~HamCallLibrary() = default;
  // Writes the answer into `buffer` (`size` bytes) and returns its length; 0 or less: not found.
  virtual int LookupCallSign(const char* path, const char* call, int size, char* buffer) = 0;
};

// The libraries in use. Neither CD library exists on this platform: the built-in providers say
// "not installed" and find nothing. Tests install fakes with the guard.
RacbLibrary& racbLibrary();
HamCallLibrary& hamCallLibrary();

class CallbookLibraryGuard {
 public:
  CallbookLibraryGuard(std::shared_ptr<RacbLibrary> racb, std::shared_ptr<HamCallLibrary> hamCall);
  ~CallbookLibraryGuard();
  CallbookLibraryGuard(const CallbookLibraryGuard&) = delete;
  CallbookLibraryGuard& operator=(const CallbookLibraryGuard&) = delete;

 private:
  std::shared_ptr<RacbLibrary> previousRacb_;
  std::shared_ptr<HamCallLibrary> previousHamCall_;
};

// Whether the RACB CD is usable: library present, version 9 or higher and the database at
// GCCD_PATH accepted. When it is not and the settings mark the CD installed, a warning box says
// why (texts 1887/1888 for a missing library, 1885/1886 otherwise).
bool CHECK_CALLBOOKCD();
// The same check of the RACB CD in `folder` (a folder about to be stored), warning whatever the
// settings hold.
bool CHECK_CALLBOOKCD(std::string_view folder);

// Looks `call` up on the RACB CD (path GCCD_PATH, call in lower case): 26 elements, element n the
// field tagged with control byte n; nullopt when the CD does not know the call.
std::optional<CallbookFields> SEPARATERACB(std::string_view call);
// The splitting alone, for an answer of at most RacbLibrary::kAnswerSize bytes (a missing zero
// byte ends the answer at the buffer's end).
CallbookFields splitRacbAnswer(std::string_view answer);

// Looks `call` up on the HamCall CD (path GCCD1_PATH): 39 elements, element 1 the text before the
// first tag byte, element n the text after tag byte 180 + n; nullopt when the CD does not know
// the call.
std::optional<CallbookFields> SEPARATEBUCK(std::string_view call);
// The splitting alone, over the first `length` bytes of the answer up to its first zero byte.
CallbookFields splitHamCallAnswer(std::string_view answer, int length);

// The text between the first "<tag>" and the first "</tag>" (exact case, no attributes); "" when
// either is missing or they stand the wrong way round.
std::string GET_QRZ_XML(std::string_view tag, std::string_view xml);
// The online callbook's XML answer as 15 elements; nullopt when it holds no "<Callsign>".
std::optional<CallbookFields> SEPARATE_QRZ_XML(std::string_view xml);

// The value of the labelled entry ">label:" of the plain page; "" when there is none.
std::string GET_QRZ(std::string_view label, std::string_view page);
// The plain page, cut to begin at "csign", as 15 elements in the XML layout; nullopt when it does
// not begin with "csign".
std::optional<CallbookFields> SEPARATE_QRZ_PLAIN(std::string_view page);

// The city of an address line: "1010 Vienna" gives "Vienna", "Springfield 62701" "Springfield".
std::string cityOfAddress(std::string_view address);

// The name without one leading academic title (any letter case) and the blanks after it.
std::string CLEAN_NAME(std::string_view name);

}  // namespace radio
