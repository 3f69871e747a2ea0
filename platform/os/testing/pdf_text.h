// Reads a PDF back with an independent reader (pdftotext of poppler-utils) for tests.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/os/testing/scratch_folder.h"

namespace os::testing {

inline bool havePdfToText() {
  return std::system("command -v pdftotext >/dev/null") == 0;
}

// The text of `pdf` as `pdftotext -layout` lays it out (written beside it as `pdf`.txt);
// "<pdftotext failed>" when it cannot be read.
inline std::string pdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return "<pdftotext failed>";
  return ScratchFolder::readFile(txt);
}

}  // namespace os::testing
