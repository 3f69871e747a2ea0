// Report pages as a PDF file. The file is written under a temporary name in the same folder and
// renamed when complete, so a failed or interrupted print never leaves a partial file under the
// final name.
#pragma once

#include <functional>
#include <string>

#include "platform/report/page.h"

namespace gui {
class Window;
}

namespace report {

// The PDF file a print file name stands for: its extension replaced by ".pdf" ("VELPRINT.PRN" ->
// "VELPRINT.pdf"), in the working folder when the name has no folder.
std::string pdfPathFor(const std::string& printFile);

// Told after each page is out: pages done, page count.
using PageProgress = std::function<void(int done, int count)>;

// Writes `doc` through the host's PDF writer; false with *reason when there is none (headless)
// or the file cannot be written.
bool writePdf(const Document& doc, const std::string& path, const PageProgress& progress = {},
              std::string* reason = nullptr);

// Prints `doc` as the document `title` on the system's default printer when it has one; else
// writes it as PDF at `pdfPath`, so that printing without a printer still gives the pages. False
// with *reason when the printer or the file failed.
bool printDocument(const Document& doc, const std::string& title, const std::string& pdfPath,
                   const PageProgress& progress = {}, std::string* reason = nullptr);

// Tells the user that printing `title` failed and why.
void reportPrintFailure(gui::Window* owner, const std::string& reason);

}  // namespace report
