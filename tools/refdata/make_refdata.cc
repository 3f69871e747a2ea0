// make_refdata <cty.csv> <output folder> [--history <history.csv>] [--skipped <file>]
//
// Writes the shipped reference tables (see mapping.h and history.h) into the output folder; the
// user's own special callsigns there stay (las_table.h). Everything the tables cannot hold
// is listed, one line each, on stderr or in the --skipped file, and counted by reason on stderr.
// Exit status 1 when a file cannot be read, has malformed lines or the tables cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "tools/refdata/cty.h"
#include "tools/refdata/history.h"
#include "tools/refdata/mapping.h"
#include "tools/refdata/writer.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "make_refdata: cannot read " << path << "\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output, skippedFile, historyFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--skipped" && i + 1 < argc) {
      skippedFile = argv[++i];
    } else if (arg == "--history" && i + 1 < argc) {
      historyFile = argv[++i];
    } else if (input.empty()) {
      input = arg;
    } else if (output.empty()) {
      output = arg;
    } else {
      input.clear();
      break;
    }
  }
  if (input.empty() || output.empty()) {
    std::cerr << "usage: make_refdata <cty.csv> <output folder> [--history <history.csv>] "
                 "[--skipped <file>]\n";
    return 2;
  }

  std::optional<std::string> text = readFile(input);
  if (!text) return 1;
  refdata::CtyFile cty = refdata::parseCty(*text);
  for (const refdata::CtyError& e : cty.errors)
    std::cerr << input << ":" << e.line << ": " << e.message << "\n";
  if (!cty.errors.empty()) return 1;

  refdata::ReferenceData data = refdata::mapCty(cty.entities);
  if (!historyFile.empty()) {
    std::optional<std::string> history = readFile(historyFile);
    if (!history) return 1;
    std::vector<refdata::HistoryError> errors = refdata::applyHistory(*history, data);
    for (const refdata::HistoryError& e : errors)
      std::cerr << historyFile << ":" << e.line << ": " << e.message << "\n";
    if (!errors.empty()) return 1;
  }
  std::string error;
  if (!refdata::writeReferenceData(data, output, &error)) {
    std::cerr << "make_refdata: " << error << "\n";
    return 1;
  }

  std::ofstream listFile;
  if (!skippedFile.empty()) listFile.open(skippedFile, std::ios::trunc);
  std::ostream& list = listFile.is_open() ? static_cast<std::ostream&>(listFile) : std::cerr;
  std::map<std::string, int> counts;
  for (const refdata::Skipped& s : data.skipped) {
    list << "skipped " << s.entity << " " << s.item << ": " << s.reason;
    if (!s.detail.empty()) list << " (" << s.detail << ")";
    list << "\n";
    ++counts[s.reason];
  }
  std::cerr << "make_refdata: " << cty.entities.size() << " entities, " << data.countries.size()
            << " country records, " << data.pointers.size() << " prefix pointers, "
            << data.specialCalls.size() << " special callsigns, " << data.alternatives.size()
            << " alternatives, " << data.credits.size() << " credits, " << data.synonyms.size()
            << " synonyms; " << data.skipped.size() << " skipped";
  if (!skippedFile.empty()) std::cerr << " (listed in " << skippedFile << ")";
  std::cerr << "\n";
  for (const auto& [reason, count] : counts) std::cerr << "  " << count << " " << reason << "\n";
  return 0;
}
