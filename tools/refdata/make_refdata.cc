// make_refdata <cty.csv> <output folder> [--skipped <file>]
//
// Writes the shipped reference tables (see mapping.h) into the output folder. Everything the
// tables cannot hold is listed, one line each, on stderr or in the --skipped file, and counted
// by reason on stderr. Exit status 1 when cty.csv cannot be read, has malformed lines or the
// tables cannot be written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tools/refdata/cty.h"
#include "tools/refdata/mapping.h"
#include "tools/refdata/writer.h"

int main(int argc, char** argv) {
  std::string input, output, skippedFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--skipped" && i + 1 < argc) {
      skippedFile = argv[++i];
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
    std::cerr << "usage: make_refdata <cty.csv> <output folder> [--skipped <file>]\n";
    return 2;
  }

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "make_refdata: cannot read " << input << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  refdata::CtyFile cty = refdata::parseCty(text.str());
  for (const refdata::CtyError& e : cty.errors)
    std::cerr << input << ":" << e.line << ": " << e.message << "\n";
  if (!cty.errors.empty()) return 1;

  refdata::ReferenceData data = refdata::mapCty(cty.entities);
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
            << data.synonyms.size() << " synonyms; " << data.skipped.size() << " skipped";
  if (!skippedFile.empty()) std::cerr << " (listed in " << skippedFile << ")";
  std::cerr << "\n";
  for (const auto& [reason, count] : counts) std::cerr << "  " << count << " " << reason << "\n";
  return 0;
}
