/*
 * Sends a laid-out document to the default printer or to a PDF file. Both routes use the same page
 * job, which draws a page when the host asks for its index and then reports progress. Each failure
 * returns false and fills in the reason if the caller gave a place for it.
 */
#include "platform/report/pdf_output.h"

#include <cstdio>
#include <filesystem>

#include "platform/gui/host.h"
#include "platform/gui/message_box.h"
#include "platform/os/paths.h"
#include "platform/report/language.h"

namespace report {

std::string pdfPathFor(const std::string& printFile) {
  std::filesystem::path p(os::resolvePath(printFile.empty() ? "VELPRINT.PRN" : printFile));
  p.replace_extension(".pdf");
  // Made absolute here, so a later change of the working folder does not move the target.
  if (p.is_relative()) p = std::filesystem::current_path() / p;
  return p.string();
}

namespace {

gui::PageJob pageJob(const Document& doc, const PageProgress& progress) {
  gui::PageJob job;
  job.pageSize = {doc.page.width, doc.page.height};
  job.millimetresPerUnit = 0.1;
  job.pageCount = static_cast<int>(doc.pages.size());
  // The lambda keeps a reference to `doc`, so the document must outlive every call of paint;
  // `progress` is copied.
  job.paint = [&doc, progress, count = job.pageCount](gui::Canvas& canvas, int index) {
    // Scale 1.0 makes one canvas pixel one page unit, matching the 0.1 mm set above: a width of
    // 2100 is 210 mm.
    drawPage(doc.pages[static_cast<std::size_t>(index)], doc.page, canvas, 1.0);
    if (progress) progress(index + 1, count);
  };
  return job;
}

}  // namespace

bool printDocument(const Document& doc, const std::string& title, const std::string& pdfPath,
                   const PageProgress& progress, std::string* reason) {
  if (!gui::host().hasDefaultPrinter()) return writePdf(doc, pdfPath, progress, reason);
  // A printer that refuses the pages is a failure; the PDF route is taken only when there is no
  // default printer.
  if (gui::host().printPages(title, pageJob(doc, progress))) return true;
  if (reason)
    *reason = reportText("The printer did not take the pages.",
                         "Der Drucker hat die Seiten nicht angenommen.");
  return false;
}

bool writePdf(const Document& doc, const std::string& path, const PageProgress& progress,
              std::string* reason) {
  const gui::PageJob job = pageJob(doc, progress);
  const std::filesystem::path final(path);
  std::filesystem::path temp = final;
  // "out/a.pdf" is first written as "out/.a.pdf.part"; staying in one folder lets the final step
  // be a plain rename.
  temp.replace_filename("." + final.filename().string() + ".part");
  if (!gui::host().writePdf(temp.string(), job)) {
    std::remove(temp.c_str());
    if (reason)
      *reason = reportText("The PDF file " + path + " could not be written.",
                           "Die PDF-Datei " + path + " konnte nicht geschrieben werden.");
    return false;
  }
  std::error_code ec;
  // The error_code overload reports failure instead of throwing, so the temporary file can still
  // be removed below.
  std::filesystem::rename(temp, final, ec);
  if (ec) {
    std::remove(temp.c_str());
    if (reason)
      *reason = reportText("The PDF file " + path + " could not be written: ",
                           "Die PDF-Datei " + path + " konnte nicht geschrieben werden: ") +
                ec.message();
  }
  return !ec;
}

void reportPrintFailure(gui::Window* owner, const std::string& reason) {
  gui::messageBox(owner, reason, reportText("Printing failed", "Druck fehlgeschlagen"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace report
