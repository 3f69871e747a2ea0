#include "qso/entry/contest_numbers.h"

#include <cctype>
#include <optional>

#include "platform/os/errors.h"
#include "platform/os/folders.h"
#include "platform/os/low_file.h"
#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "settings/qso_entry_layout.h"

namespace qso {
namespace {

// The leading digits of `s` as a number; 0 when `s` starts with no digit.
long long leadingNumber(std::string_view s) {
  long long n = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The counter file's report, opened for reading and writing as the entry window does; nothing
// when the file does not exist, 7 blanks when it exists but cannot be opened.
std::optional<std::string> storedReport(const std::string& path) {
  os::LowFile file = os::LowFile::open(path, os::Access::kReadWrite, os::Share::kDenyNone);
  if (!file.isOpen() && file.error() == os::win::kFileNotFound) return std::nullopt;
  const std::string bytes = file.isOpen() ? file.read(std::size_t(kContestReportWidth)) : "";
  return xbase::PADR(xbase::cp1252ToUtf8(bytes), kContestReportWidth);
}

// Whether `next` holds no higher serial than `stored`. The report part is compared first: the
// file keeps whatever report the contest began with, so a CW contact may carry "59099" and must
// not read it as 590|99. The mode's length is tried first, then the other; when neither report
// part matches the two are not of one count and the contact's own number is stored.
bool serialNotAbove(std::string_view next, std::string_view stored, bool cw) {
  const std::string a = xbase::LTRIM(next), b = xbase::LTRIM(stored);
  for (bool threeDigits : {cw, !cw}) {
    const std::size_t n = threeDigits ? 3 : 2;
    if (a.size() > n && b.size() > n && a.compare(0, n, b, 0, n) == 0)
      return contestSerial(a, threeDigits) <= contestSerial(b, threeDigits);
  }
  return false;
}

}  // namespace

std::string firstContestReport(bool cw) {
  return cw ? "599001 " : "59001  ";
}

std::string nextContestReport(std::string_view report) {
  const std::string trimmed = xbase::ALLTRIM(report);
  std::string next;
  // The carry keeps the report digits in front of the serial; it is meant for a three-digit
  // serial behind at most three report digits, so a longer report (5991999) simply counts on.
  if (trimmed.size() <= 6 && xbase::RIGHT(trimmed, 3) == "999") {
    next = xbase::ALLTRIM(xbase::STUFF(xbase::PADL(trimmed, 6) + " ", 4, 4, "1000"));
  } else {
    next = std::to_string(leadingNumber(trimmed) + 1);
  }
  return xbase::PADR(next, kContestReportWidth);
}

long long contestSerial(std::string_view report, bool cw) {
  const std::string trimmed = xbase::LTRIM(report);
  const std::size_t skip = cw ? 3 : 2;
  if (trimmed.size() <= skip) return 0;
  return leadingNumber(std::string_view(trimmed).substr(skip));
}

std::string contestNumberPath(int band) {
  return os::resolvePath(os::joinNative(os::programFolder(), settings::GET_MEM_FILE(band)));
}

std::string readContestReport(int band, bool cw) {
  return storedReport(contestNumberPath(band)).value_or(firstContestReport(cw));
}

std::string advanceContestReport(std::string_view report, int band, bool cw) {
  const std::string next = nextContestReport(report);
  const std::string path = contestNumberPath(band);
  const std::optional<std::string> stored = storedReport(path);
  if (stored && serialNotAbove(next, *stored, cw)) return *stored;
  os::LowFile file = os::LowFile::open(path, os::Access::kReadWrite, os::Share::kDenyWrite);
  if (!file.isOpen() && file.error() == os::win::kFileNotFound) file = os::LowFile::create(path);
  if (!file.isOpen()) return next;
  // In place: bytes after the seventh stay, as the file's readers ignore them.
  (void)file.write(xbase::utf8ToCp1252(next));
  file.close();
  return next;
}

}  // namespace qso
