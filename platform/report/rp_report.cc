/*
 * Runs a report form over tables and sends the pages to a printer, a PDF or the preview. The
 * constructor does the checking: it reads the form, matches its sources with the caller's rows,
 * opens a cursor for each and makes a trial layout that only compiles. Failures go through fail,
 * which logs them and clears valid_, and most later work depends on that flag. Print and
 * PrintPreview lay the pages out afresh into last_, and the preview's own print and export
 * commands reuse those same pages. Variables and the filter therefore have to be set before either
 * call, and Close comes last.
 */
#include "platform/report/rp_report.h"

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/os/paths.h"
#include "platform/report/form_reader.h"
#include "platform/report/language.h"
#include "platform/report/layout.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/symbol.h"

namespace report {
namespace {

// Symbol does the comparing, so a caller's row and a form's source match without regard to case,
// as variable names do.
bool sameName(std::string_view a, std::string_view b) {
  return xbase::Symbol(std::string(a)) == xbase::Symbol(std::string(b));
}

// The callback keeps a reference to the window, so it must not outlive the progress guard; the
// callers here build it inside the guard's block.
PageProgress pageProgress(PrintProgress& window) {
  return [&window](int done, int count) { window.pages(done, count); };
}

}  // namespace

// Each early return leaves valid_ false, its initial value, so a half-built report refuses layouts
// and variable access.
RpReport::RpReport(gui::Window* owner, std::string reportFile, std::string dataFolder,
                   std::vector<SourceRow> rows)
    : owner_(owner), file_(std::move(reportFile)), dataFolder_(std::move(dataFolder)) {
  auto read = readFormFile(os::resolvePath(file_));
  if (auto* error = std::get_if<FormError>(&read)) {
    fail(error->line, error->reason);
    return;
  }
  form_ = std::move(std::get<Form>(read));
  // A form without sources reads the caller's first row.
  if (form_.sources.empty() && !rows.empty())
    form_.sources.push_back({rows.front().name, {}, {}, {}});
  if (form_.sources.empty()) {
    fail(0, "the form names no data source");
    return;
  }
  // Example: the form names file, index and order, and the caller's row has only a file. The row's
  // file wins, while index and order stay the form's.
  for (const SourceDef& def : form_.sources) {
    // The caller's row of that name says where the table is; the form's own entries fill in.
    SourceRow row(def.name, def.file, def.index, def.order);
    auto given = std::find_if(rows.begin(), rows.end(),
                              [&](const SourceRow& r) { return sameName(r.name, def.name); });
    if (given != rows.end()) {
      row.server = given->server;
      if (!given->file.empty()) row.file = given->file;
      if (!given->index.empty()) row.index = given->index;
      if (!given->order.empty()) row.order = given->order;
    }
    std::string reason;
    auto src = Source::open(row, dataFolder_, &reason);
    if (!src) {
      fail(0, "source \"" + def.name + "\": " + reason);
      return;
    }
    // The order of the form's sources is kept, because layOutPages takes the first one as the
    // table whose records are read.
    sources_.push_back(std::move(src));
  }
  // The variables must exist before the trial layout below, since expressions may name them.
  for (const VariableDef& v : form_.variables)
    variables_.set(xbase::Symbol(v.name), xbase::Value(v.value));
  // Set ahead of the trial layout because layOutPages gives up at once while the report is
  // invalid.
  valid_ = true;
  // Every expression must compile now, so that IsValid tells.
  if (!layOutPages(-1)) valid_ = false;
}

// Close may already have run; it empties the list, so a second call finds no table to close.
RpReport::~RpReport() {
  Close();
}

void RpReport::fail(int line, const std::string& reason) {
  xbase::Error e;
  e.subsystem = "REPORT";
  e.operation = "RpReport";
  e.fileName = file_;
  e.description = "Report cannot be opened: " +
                  (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + reason;
  xbase::appendErrorLog(e);
  valid_ = false;
}

xbase::Value RpReport::GetVariableValue(std::string_view name) const {
  if (!valid_) return {};
  const xbase::Value* v = variables_.find(xbase::Symbol(std::string(name)));
  return v ? *v : xbase::Value();
}

// The lookup comes first so that a misspelt name does not create a new variable.
void RpReport::SetVariableValue(std::string_view name, const xbase::Value& value) {
  const xbase::Symbol key{std::string(name)};
  if (valid_ && variables_.find(key)) variables_.set(key, value);
}

// The text is only stored here; a mistake in it shows at the next layout.
void RpReport::FilterExpression(std::string text) {
  filter_ = std::move(text);
}

// The input holds pointers to this object's form, variables and open tables, so it serves for this
// one call only. Two filters go along: the caller's or else the form's, and the one inherited from
// a lent server.
std::optional<Document> RpReport::layOutPages(int maxPages) {
  if (!valid_ || sources_.empty()) return std::nullopt;
  Source& detail = *sources_.front();
  LayoutInput in;
  in.form = &form_;
  in.records = &detail.area();
  in.variables = &variables_;
  for (auto& src : sources_) in.sources.push_back({src->name(), &src->area()});
  in.filters = {filter_ ? *filter_ : form_.filter, detail.inheritedFilter()};
  // A negative page count only compiles: no record is read.
  in.maxPages = maxPages;
  auto result = layOut(in);
  if (auto* error = std::get_if<FormError>(&result)) {
    fail(error->line, error->reason);
    return std::nullopt;
  }
  return std::get<Document>(std::move(result));
}

bool RpReport::Print(const std::string& title, const std::string& printFile,
                     const std::string& caption, const std::string& message) {
  std::string reason;
  bool done = false;
  {
    // The inner block takes the progress window down before any failure box comes up.
    PrintProgressGuard progress(owner_, caption, message);
    last_ = layOutPages();
    done = last_ && printDocument(*last_, title, pdfPathFor(printFile),
                                  pageProgress(progress.window()), &reason);
  }
  // An invalid report is the caller's to tell; a valid one that did not print says why here.
  if (!done && valid_) reportPrintFailure(owner_, last_ ? reason : layoutFailure());
  return done;
}

bool RpReport::PrintPreview(const std::string& title, const std::string& printFile,
                            const std::string& caption, const std::string& message,
                            bool /*modal*/) {
  {
    PrintProgressGuard progress(owner_, caption, message);
    last_ = layOutPages();
  }
  if (!last_) {
    if (valid_) reportPrintFailure(owner_, layoutFailure());
    return false;
  }
  PreviewOutput output;
  output.pdfPath = pdfPathFor(printFile);
  // The preview prints the pages it shows; the progress window stands over the preview.
  output.print = [this, title, caption, message, path = output.pdfPath] {
    std::string reason;
    bool done = false;
    {
      PrintProgressGuard progress(gui::activeWindow(), caption, message);
      done = last_ && printDocument(*last_, title, path, pageProgress(progress.window()), &reason);
    }
    if (!done) reportPrintFailure(gui::activeWindow(), reason);
    return done;
  };
  // The export gets its path from the preview at the time of the call, unlike the print command,
  // whose path is fixed beforehand. The captions are copied because the callbacks are handed over
  // to the preview window.
  output.exportPdf = [this, caption, message](const std::string& path) {
    std::string reason;
    bool done = false;
    {
      PrintProgressGuard progress(gui::activeWindow(), caption, message);
      done = last_ && writePdf(*last_, path, pageProgress(progress.window()), &reason);
    }
    if (!done) reportPrintFailure(gui::activeWindow(), reason);
    return done;
  };
  auto preview = gui::create<PreviewWindow>(owner_, *last_, std::move(output));
  preview->setCaption(caption);
  preview->show(gui::SW_SHOWNORMAL);
  return true;
}

std::string RpReport::layoutFailure() const {
  return reportText("The report could not be laid out; the error log tells why.",
                    "Der Report konnte nicht aufbereitet werden; das Fehlerprotokoll nennt den "
                    "Grund.");
}

// Each table is closed before its Source is freed. The pages in last_ stay readable, but no new
// layout is possible.
void RpReport::Close() {
  for (auto& src : sources_) src->area().close();
  sources_.clear();
}

}  // namespace report
