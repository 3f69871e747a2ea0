// The import run's frame (checks, one run at a time, its tables, end steps) and the text input.
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "data/log_recovery.h"
#include "exchange/adif_reader.h"
#include "exchange/text_lines.h"
#include "import/dok_districts.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportfilenames.h"
#include "import/tabqsoimportformating.h"
#include "platform/gui/message_box.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/dates.h"
#include "radio/locator.h"

namespace qsoimport {

using xbase::Value;

namespace {

int activeRuns = 0;

// How the list of what a run could not keep begins.
constexpr std::string_view kLossReportHead = "QSO import into ";

void closeRunHandle(int& handle) {
  if (handle != 0) ::close(handle);
  handle = 0;
}

int leadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000000; ++i)
    n = n * 10 + (text[i] - '0');
  return n;
}

std::string upper(const std::string& text) {
  return xbase::UPPER(text);
}

// The log's zones and the award tables have two digits without blanks: CQ zone 5 is "05".
std::string twoDigitZone(const std::string& text) {
  const std::string zone = xbase::ALLTRIM(text);
  return zone.size() == 1 && zone[0] >= '0' && zone[0] <= '9' ? "0" + zone : zone;
}

// How a delimited line ends: every enclosed field closed (each closing text end followed by a
// delimiter or the line's end, as spreadsheets write them), inside an enclosed field, or with a
// text end that a spreadsheet would not have written.
enum class Enclosing { kClosed, kOpen, kIrregular };

Enclosing enclosing(std::string_view line, std::string_view delimiter, std::string_view textEnd) {
  std::size_t pos = 0;
  for (;;) {
    if (line.substr(pos).starts_with(textEnd)) {
      for (pos += textEnd.size();;) {
        const std::size_t end = line.find(textEnd, pos);
        if (end == std::string_view::npos) return Enclosing::kOpen;
        pos = end + textEnd.size();
        if (!line.substr(pos).starts_with(textEnd)) break;
        pos += textEnd.size();  // a doubled text end stands for one
      }
      if (pos < line.size() && !line.substr(pos).starts_with(delimiter))
        return Enclosing::kIrregular;
    }
    const std::size_t next = line.find(delimiter, pos);
    if (next == std::string_view::npos) return Enclosing::kClosed;
    pos = next + delimiter.size();
  }
}

// A spreadsheet writes a cell with line breaks (remarks of several lines) enclosed, over several
// lines: from `at` on, the lines that make up one record are joined by blanks into lines[at];
// true when lines were joined. A line whose enclosed field no later line closes the way a
// spreadsheet would stays as it is (its field runs to the end of the line).
bool joinEnclosedLineBreaks(std::vector<std::string>& lines, std::size_t at,
                            std::string_view delimiter, std::string_view textEnd) {
  constexpr std::size_t kMostLines = 20;
  if (textEnd.empty() || delimiter.empty() ||
      enclosing(lines[at], delimiter, textEnd) != Enclosing::kOpen)
    return false;
  std::string joined = lines[at];
  for (std::size_t next = at + 1; next < lines.size() && next <= at + kMostLines; ++next) {
    joined += " " + lines[next];
    const Enclosing e = enclosing(joined, delimiter, textEnd);
    if (e == Enclosing::kIrregular) return false;
    if (e == Enclosing::kClosed) {
      lines[at] = std::move(joined);
      lines.erase(lines.begin() + std::ptrdiff_t(at + 1), lines.begin() + std::ptrdiff_t(next + 1));
      return true;
    }
  }
  return false;
}

}  // namespace

bool QSOIMPORT::anyRunActive() {
  return activeRuns > 0;
}

void QSOIMPORT::QSOIMPSTARTPB() {
  if (running_ || activeRuns > 0) {
    gui::messageBox(this, "Another QSO import is running. Start this one when it has ended.",
                    "QSO Import", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  line_.clear();
  analysis_.clear();
  present_ = {};
  losses_.clear();
  countryRecords_.clear();
  cancelled_ = false;
  parts_ = {};

  gui::Window* start = control("QSOIMPSTARTPB");
  gui::Window* cancel = control("CANCELPB");
  bool checked = OPENIMPINPFILE();
  if (checked && !OPENIMPDEFFILE()) {
    closeRunHandle(inputFile_);
    checked = false;
  }
  if (checked && !OPENIMPOUTFILE()) {
    closeRunHandle(definitionFile_);
    closeRunHandle(inputFile_);
    checked = false;
  }
  if (checked) {
    running_ = true;
    ++activeRuns;
    countryFields_.reset(countries_ && countries_->used() ? &countries_->area() : nullptr);
    keepPageSettings_ = true;
    forgetPageSettings();
    data::RunMarker marker("import");  // told at the next start when the run is cut short
    if (cancel) cancel->enable();
    if (start) start->disable();
    // Whatever ends the run, even a run-time error, its files are closed and the window is left
    // ready for the next one.
    struct Release {
      QSOIMPORT& w;
      ~Release() {
        --activeRuns;
        w.keepPageSettings_ = false;
        w.specialCalls_.reset();
        if (std::uncaught_exceptions() > 0) {
          w.running_ = false;
          if (gui::Window* c = w.control("CANCELPB")) c->disable();
          if (gui::Window* s = w.control("QSOIMPSTARTPB")) s->enable();
        }
        w.closeRunTables();
        closeRunHandle(w.definitionFile_);
        closeRunHandle(w.inputFile_);
      }
    } release{*this};
    switch (mode_) {
      case kAdif:
        runAdif();
        break;
      case kDbase:
        runDbase();
        break;
      default:
        runText();
    }
  }
  if (cancel) cancel->disable();
  if (start) start->enable();
  if (cancelled_) {
    // Refused (and the run flag cleared) after Cancel; done after a close request.
    if (queryClose()) destroy();
  } else {
    running_ = false;
  }
}

void QSOIMPORT::runText() {
  const TABQSOIMPORTFORMATING* format = formatPage();
  if (!format) return;
  setDateForm(format->GETDATEFORM());
  setDelimiters(format->GETDELIMITER(), format->GETTEXTEND());
  int startLine = leadingNumber(format->GETSLINE());
  QSOIMPSEPFIELDS();

  if (!openOutput()) return;
  std::string bytes;
  const bool read = readAll(inputFile_, bytes);
  // A spreadsheet's "Unicode text" is UTF-16 behind its byte-order mark.
  utf16ToUtf8(bytes);
  // No text file holds a zero byte: a table or program file chosen by mistake is not read as
  // lines of garbage.
  if (bytes.find('\0') != std::string::npos) {
    UPDATEQSONR("");
    closeRunTables();
    const TABQSOIMPORTFILENAMES* names = fileNamesPage();
    gui::messageBox(this,
                    (names ? names->GETINPFILENAME() : std::string("The input file")) +
                        " is no text file (it holds zero bytes, as tables and programs do). "
                        "Nothing was imported.",
                    "QSO Import", gui::MB_OK | gui::MB_ICONHAND);
    return;
  }
  // The byte-order mark an editor or spreadsheet puts before UTF-8 text is no part of the line.
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int written = 0, skipped = 0, counter = 1, joined = 0;
  std::vector<std::string> lines = splitImportLines(decodeImportText(text));
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (startLine > 1) {
      --startLine;
      continue;
    }
    if (!fixedColumns_ && joinEnclosedLineBreaks(lines, at, delimiter_, textEnd_)) ++joined;
    line_ = std::move(lines[at]);
    if (blankLine(line_) || lineFieldsBlank()) {
      ++skipped;
      continue;
    }
    processLine();
    ++written;
    UPDATEQSONR(std::to_string(++counter));
    if (cancelled_) break;
    line_.clear();
    parts_ = {};
  }
  UPDATEQSONR("");
  closeRunTables();
  // Said, so that a ham can check the few QSOs whose lines were read as one.
  if (!cancelled_)
    reportComplete(written, skipped, read,
                   joined ? "QSOs whose cells hold line breaks, read over several lines: " +
                                std::to_string(joined)
                          : std::string());
}

bool QSOIMPORT::readAll(int handle, std::string& bytes) {
  // Room for the whole file at once: a large one is not copied again at each doubling.
  struct stat file {};
  if (::fstat(handle, &file) == 0 && file.st_size > 0)
    bytes.reserve(bytes.size() + std::size_t(file.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(handle, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) return false;
    bytes.append(buffer, std::size_t(n));
  }
}

bool QSOIMPORT::openOutput() {
  auto area = std::make_shared<table::WorkArea>();
  xbase::Error error;
  if (!area->tryUse(outputFile_, "__nl", {.shared = false}, &error)) {
    gui::messageBox(this, "Cannot open " + outputFile_, "Error", gui::MB_OK | gui::MB_ICONHAND);
    return false;
  }
  output_ = area;
  outFields_.reset(area.get());
  districts_ = std::make_shared<DokDistricts>();
  return true;
}

void QSOIMPORT::closeRunTables() {
  for (std::shared_ptr<table::WorkArea>* area : {&input_, &entities_, &output_}) {
    if (*area) (*area)->close();
    area->reset();
  }
  for (FieldPositions* positions : {&outFields_, &countryFields_, &entityFields_})
    positions->reset(nullptr);
  districts_.reset();
}

void QSOIMPORT::reportComplete(int written, int skipped, bool readToEnd, std::string_view note) {
  std::string text = "Import complete\n\nQSOs written: " + std::to_string(written);
  if (skipped > 0) text += "\nEmpty lines skipped: " + std::to_string(skipped);
  if (!readToEnd) text += "\nThe input file could not be read to its end.";
  if (!note.empty()) text += "\n" + std::string(note);
  unsigned icon = note.empty() ? gui::MB_ICONINFORMATION : gui::MB_ICONEXCLAMATION;
  if (!losses_.empty()) {
    // The whole list goes beside the output table; the box shows it too, as far as it is read.
    std::string path = lossReportPath(outputFile_);
    // Beside an input of the same name (log.txt imported into log.dbf), or a file that is no list
    // of an earlier import (a contest log, a text export), the list takes a name of its own
    // instead of replacing it.
    const auto kept = [&](const std::string& name) {
      if (outputIsARunFile(name)) return true;
      std::ifstream earlier(name, std::ios::binary);
      std::string head(kLossReportHead.size(), '\0');
      earlier.read(head.data(), std::streamsize(head.size()));
      return earlier.gcount() > 0 && head != kLossReportHead;
    };
    if (kept(path)) {
      const std::string stem = path.substr(0, path.size() - 4) + "_import";
      path = stem + ".txt";
      for (int n = 2; kept(path) && n < 100; ++n) path = stem + std::to_string(n) + ".txt";
    }
    const std::string list = losses_.text();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << kLossReportHead << outputFile_ << "\n\n" << list;
    file.close();
    text += "\n\nNot everything was imported as the input holds it.\n\n" + list;
    text += file ? "\nThis list is in " + path + "."
                 : "\nThe list could not be written to " + path + ".";
    icon = gui::MB_ICONEXCLAMATION;
  }
  gui::messageBox(this, text, "QSO Import", gui::MB_OK | icon);
}

void QSOIMPORT::setDelimiters(std::string delimiter, std::string textEnd) {
  delimiter_ = std::move(delimiter);
  textEnd_ = std::move(textEnd);
}

void QSOIMPORT::QSOIMPSEPFIELDS() {
  included_.clear();
  const TABQSOIMPORTFIELDS* fields = fieldsPage();
  if (!fields) return;
  const FieldDefinitions table = fields->GETFIELDVALUES();
  const int rows = std::min<int>(int(table.size()), kFieldDefinitionRows) - 1;
  for (int i = 1; i <= rows; ++i) {
    const FieldDefinition& r = table[std::size_t(i - 1)];
    // The callsign row has no box and is always included.
    if (r[0] != "Y" && i != 1) continue;
    included_.push_back({i, leadingNumber(r[1]), leadingNumber(r[2]), leadingNumber(r[3])});
  }
  constexpr std::pair<int, PresentField> kPresent[] = {{2, kDate},  {11, kQth}, {18, kRemarks},
                                                       {31, kDxcc}, {32, kWae}, {33, kWpx},
                                                       {34, kZone}, {35, kItu}, {36, kContinent}};
  for (const auto& [row, flag] : kPresent)
    for (const IncludedField& f : included_)
      if (f.row == row) present_[flag] = true;
}

std::string QSOIMPORT::EXTRACTFIELD(int row) const {
  for (const IncludedField& f : included_) {
    if (f.row != row) continue;
    if (fixedColumns_) return fixedField(line_, f.start, f.length);
    return delimitedField(line_, f.number, delimiter_, textEnd_);
  }
  return {};
}

bool QSOIMPORT::lineFieldsBlank() const {
  for (const IncludedField& f : included_)
    if (!xbase::ALLTRIM(EXTRACTFIELD(f.row)).empty()) return false;
  return true;
}

void QSOIMPORT::unreadable(LogField field, std::string_view text) {
  // Zeros alone ("0", "00.00.0000"), as some programs write for no date or band, hold nothing.
  if (text.find_first_not_of("0 ./-:") != std::string_view::npos)
    losses_.add(ImportLosses::kUnreadable, logFieldName(field), xbase::ALLTRIM(text));
}

std::string QSOIMPORT::endTime(const std::string& text) {
  const std::string t = GETQSOTIME(text);
  if (t.empty()) unreadable(LogField::kEzeit, text);
  const std::string padded = t.size() < 5 ? xbase::PADR(t, 5) : t;
  // Hours or minutes left blank: the QSO ended when it began.
  if (padded.substr(0, 2) == "  " || padded.substr(padded.size() - 2) == "  ")
    return output_->fieldGet("AZEIT").asString();
  return t;
}

void QSOIMPORT::processLine() {
  table::WorkArea& out = *output_;
  out.append();
  using F = LogField;
  const auto put = [&](F field, const Value& v) { putValue(field, v, logFieldName(field)); };
  if (present_[kDate]) {
    const std::string text = EXTRACTFIELD(2);
    const xbase::Date date = xbase::ALLTRIM(text).empty() ? radio::CORRECTDATE() : GETQSODATE(text);
    if (date.empty()) unreadable(F::kDatum, text);
    put(F::kDatum, Value(date));
  }
  if (present_[kDxcc]) put(F::kDxcc, Value(upper(EXTRACTFIELD(31))));
  if (present_[kWae]) put(F::kWae, Value(upper(EXTRACTFIELD(32))));
  if (present_[kWpx]) put(F::kWpx, Value(upper(EXTRACTFIELD(33))));
  if (present_[kZone]) put(F::kZone, Value(twoDigitZone(EXTRACTFIELD(34))));
  if (present_[kItu]) put(F::kItu, Value(twoDigitZone(EXTRACTFIELD(35))));
  if (present_[kContinent]) put(F::kCn, Value(upper(EXTRACTFIELD(36))));
  if (present_[kQth]) put(F::kOrt, Value(EXTRACTFIELD(11)));
  if (present_[kRemarks]) put(F::kBem, Value(EXTRACTFIELD(18)));

  // Fields taken as the line holds them, by row.
  static constexpr std::pair<int, LogField> kPlain[] = {
      {8, F::kErpt},     {9, F::kGrpt},     {10, F::kOpName},   {15, F::kDig},
      {17, F::kSpez},    {19, F::kUsState}, {20, F::kUsCounty}, {21, F::kPwr},
      {22, F::kRig},     {23, F::kTx},      {24, F::kAnt},      {28, F::kSatMode},
      {29, F::kSatName}, {30, F::kQthRef},  {37, F::kQslType},  {39, F::kLotwState}};
  // In capitals, as the dBase import stores them: the DOK award and the district table know DOKs
  // so, a manager is a callsign, and the awards and mode counts compare modes (ft8 is FT8).
  static constexpr std::pair<int, LogField> kCapitals[] = {
      {5, F::kMode}, {12, F::kDok}, {13, F::kDistrict}, {27, F::kQslMgr}};
  const TABQSOIMPORTFORMATING* format = formatPage();
  const std::string take = format ? format->GETTAKEQRG() : std::string("QRG");
  for (const IncludedField& f : included_) {
    const std::string text = EXTRACTFIELD(f.row);
    switch (f.row) {
      case 1:
        break;
      case 3: {
        const std::string time = GETQSOTIME(text);
        if (time.empty()) unreadable(F::kAzeit, text);
        put(F::kAzeit, Value(time));
        break;
      }
      case 4:
        put(F::kEzeit, Value(endTime(text)));
        break;
      case 6:
        if (take == "QRG") put(F::kFreq, Value(GETQSOQRG(text)));
        break;
      case 7:
        if (take != "BAND") break;
        if (leadingNumber(text) == 0) unreadable(F::kBand, text);
        put(F::kBand, Value(double(leadingNumber(text))));
        break;
      case 14:
        if (radio::LOC_CHK(xbase::TRIM(upper(text)), 0))
          put(F::kLocator, Value(upper(text)));
        else
          unreadable(F::kLocator, text);
        break;
      case 16: {
        // The IOTA award lists its references in capitals.
        std::string iota = upper(text);
        std::erase(iota, '-');
        put(F::kIota, Value(iota));
        break;
      }
      case 25:
      case 26: {
        const F field = f.row == 25 ? F::kEqsl : F::kGqsl;
        const std::string state = f.row == 25 ? GETQSOEQSL(text) : GETQSOGQSL(text);
        if (state.empty()) unreadable(field, text);
        put(field, Value(state));
        break;
      }
      case 38:
        if (!text.empty()) {
          const xbase::Date date = GETQSODATE(text);
          if (date.empty()) unreadable(F::kQslRDate, text);
          put(F::kQslRDate, Value(date));
        }
        break;
      default:
        if (f.row >= 40 && f.row <= 54) {
          put(awardField(f.row - 39), Value(text));
          break;
        }
        for (const auto& [row, field] : kPlain)
          if (row == f.row) put(field, Value(text));
        for (const auto& [row, field] : kCapitals)
          if (row == f.row) put(field, Value(upper(text)));
    }
  }
  // The callsign last, so that what the line brought (a DOK among it) is there for the override
  // rule of the analysis.
  SEPARATE_CALL(upper(EXTRACTFIELD(1)));
  put(F::kPrefix, Value(upper(parts_.prefix)));
  put(F::kCallsign, Value(upper(parts_.call)));
  put(F::kSuffix, Value(upper(parts_.suffix)));
  CALL_CHECK();
  CHECKEMPTYFIELDS();
}

}  // namespace qsoimport
