/*
 * Takes a label run from an empty work table to a previewed report and on to the records to book.
 * A table from openLabelTable is filled by copyForLabels, indexed by orderPrintCopy, folded into a
 * second table where several QSOs share a label, and shown by printLabelReport. printedCarries,
 * walkPrintedUpTo and bookedRecord then lead from the printed QSOs back to log records. The
 * functions keep no state, but they move the cursors of the tables they are given.
 */
#include "exchange/label_run.h"

#include "data/log_index.h"
#include "data/qsl_work_tables.h"
#include "exchange/label_fold.h"
#include "exchange/qsl_states.h"
#include "framework/dialogs/dlgprogress.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/report/rp_report.h"
#include "platform/table/append_from.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace qsl {

using xbase::Value;

std::string sentLetter() {
  return outgoingLetter(CardState::kDone, settings::definitions().DEF_LANGUAGE);
}

std::unique_ptr<table::DbServer> openLabelTable(gui::Window* owner, const std::string& file) {
  const std::string path = os::programFolder() + file;
  std::string reason;
  const bool multi = xbase::LOWER(file) == "qslmulti.dbf";
  const bool made =
      data::ensureWorkTable(path, multi ? data::qslMultiLayout() : data::qslSortLayout(), &reason);
  auto table = std::make_unique<table::DbServer>();
  // The flag after the path is the shared one, here off. When the table could not be made, nothing
  // is opened and the reason already given is kept.
  if (made) table->init(Value(path), Value(false), Value(false), Value("DBFCDX"));
  if (!made || !table->used()) {
    // The open error is used only when making the table gave no reason of its own.
    if (reason.empty() && table->status()) reason = table->status()->description;
    gui::messageBox(
        owner,
        lang::pick(
            "Die Arbeitstabelle " + path + " kann nicht exklusiv geöffnet werden.\r\n" + reason,
            "The work table " + path + " cannot be opened exclusively.\r\n" + reason),
        "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return nullptr;
  }
  // Records left from an earlier run go here; zap needs the exclusive open above.
  table->zap();
  return table;
}

void copyForLabels(table::DbServer& copy, table::DbServer& source,
                   const table::Condition& condition, std::uint32_t savedRecord) {
  source.suspendNotification();
  table::TransferOptions options;
  options.condition = condition;
  try {
    table::appendFrom(copy.area(), source.area(), options);
  } catch (...) {
    // A copy ended by a run-time error (a full disk) must not leave the source's windows deaf to
    // it for good.
    source.resetNotification();
    source.goTo(savedRecord);
    throw;
  }
  // The move back happens while notifications are still suspended, so they resume with the source
  // on its saved record.
  source.goTo(savedRecord);
  source.resetNotification();
}

void orderPrintCopy(table::DbServer& copy, gui::Window* owner) {
  copy.commit();
  copy.goTop();
  // The index is let go before its file is deleted. Both spellings are removed because a file
  // system that respects case can hold either one.
  copy.clearIndex();
  os::deleteFile(os::programFolder() + "__sqsl__.cdx");
  os::deleteFile(os::programFolder() + "__sqsl__.CDX");
  data::CREATESQSLINDEX(copy, owner);
  copy.setOrder(Value(std::string("_sqsl_")));
  copy.goTop();
}

bool holdsLabels(table::DbServer& copy) {
  if (copy.lastRec() > 0) return true;
  gui::messageBox(nullptr, lang::text(2247), lang::text(2246),
                  gui::MB_OK | gui::MB_ICONINFORMATION);
  return false;
}

void foldWithProgress(gui::Window* owner, table::DbServer& sorted, table::DbServer& labels,
                      int perLabel) {
  {
    auto progress = gui::create<framework::DLGPROGRESS>(owner);
    progress->setCaption(lang::text(2244));
    progress->setCancel(false);
    // The bar counts QSOs read, not labels built: ten QSOs folded into four labels still take it
    // to ten.
    progress->setCount(sorted.lastRec());
    progress->UPDATETEXT(lang::text(2245));
    progress->show(gui::SW_SHOWNORMAL);
    try {
      foldLabels(sorted.area(), labels.area(), perLabel,
                 [&](std::uint32_t n) { progress->UPDATEBAR(n); });
    } catch (...) {
      // A fold that a run-time error ends (a full disk) takes its progress dialog with it.
      progress->endDialog(gui::IDCANCEL);
      throw;
    }
    progress->endDialog(gui::IDOK);
  }
  labels.commit();
  // The fold leaves the sorted table at its end and the labels on the last one appended, so both
  // are rewound for the report.
  labels.goTop();
  sorted.goTop();
}

bool printLabelReport(gui::Window* owner, const std::string& folder, const std::string& mask,
                      const std::string& caption, const std::string& source, table::DbServer& table,
                      bool indexed) {
  gui::FileDialog files(owner, false);
  files.fileName = os::programFolder() + folder + "/" + mask;
  // A cancelled choice returns before the table is touched, so it stays open exclusively as it
  // was.
  if (!files.show() || files.fileName.empty()) return false;
  // The report reads the table through a cursor of its own, which an exclusive open would shut
  // out; the modal dialogs keep every other command away until the run ends.
  const std::string path = table.area().path();
  // Path and order name are read before the close, because the reopened table has to be given both
  // again.
  const Value order = table.orderInfo(table::DBOI_NAME);
  table.commit();
  table.close();
  // Opened shared this time, and left open that way for the caller whether or not the report is
  // shown.
  table.init(Value(path), Value(true), Value(false), Value("DBFCDX"));
  // A table without a current order skips this and is read in record order. The index file name is
  // fixed, so an ordered table has to be the one orderPrintCopy indexed.
  if (order.isString() && !order.asString().empty()) {
    table.setIndex(os::programFolder() + "__sqsl__.CDX");
    table.setOrder(order);
  }
  table.goTop();
  report::RpReport r(owner, files.fileName, os::programFolder(),
                     {report::SourceRow(source, {}, indexed ? "__SQSL__" : "",
                                        indexed ? "_SQSL_" : "", {}, &table)});
  const bool opened = r.IsValid();
  // A form that fails on the records themselves (an expression that cannot take their values)
  // shows no preview; the error box has said why.
  const bool shown = opened && r.PrintPreview("VELMAR Report", "VELPRINT.PRN", caption,
                                              "Printing in progress..", true);
  if (!opened)
    gui::messageBox(owner, "Report cannot be opened!", "Report Pro",
                    gui::MB_OK | gui::MB_ICONINFORMATION);
  r.Close();
  // Nothing was printed from a report that could not be opened or laid out, so nothing is booked.
  return shown;
}

bool printedCarries(table::DbServer& sorted, const std::string& callsign) {
  // CALLSIGN comes back padded with blanks and the comparison is exact, so "W1AW" needs six blanks
  // behind it to match.
  const std::string wanted = xbase::PADR(callsign, 10);
  for (sorted.goTop(); !sorted.eof(); sorted.skip(1))
    if (sorted.fieldGet(Value("CALLSIGN")).asString() == wanted) return true;
  return false;
}

// Two passes in one: the first free candidate is remembered as a fallback while the search goes on
// for one that agrees in all compared fields. With candidates 7 and 9, both free and only 9 on the
// printed band, 9 is returned; a later QSO of the same key that matches neither gets 7.
std::uint32_t bookedRecord(table::DbServer& table, const table::DbServer& printed,
                           std::span<const std::uint32_t> candidates,
                           std::set<std::uint32_t>& booked) {
  const auto sameQso = [&] {
    for (const char* f : {"PREFIX", "BAND", "MODE", "FREQ"})
      if (table.fieldPos(f) && printed.fieldPos(f) &&
          !(table.fieldGet(Value(f)) == printed.fieldGet(Value(f))))
        return false;
    return true;
  };
  std::uint32_t free = 0;
  for (const std::uint32_t record : candidates) {
    // A record that cannot be reached is passed over like a booked one.
    if (booked.contains(record) || !table.goTo(record)) continue;
    if (!free) free = record;
    if (sameQso()) {
      free = record;
      break;
    }
  }
  if (free) booked.insert(free);
  // When the fallback wins, the table may stand on a later candidate, so callers go by the
  // returned number and not by the cursor.
  return free;
}

void walkPrintedUpTo(table::DbServer& sorted, const std::string& callsign,
                     const std::function<void(const std::string& key)>& book) {
  const std::string wanted = xbase::PADR(callsign, 10);
  // Set once the wanted callsign is met, so that the next different one ends the walk before it is
  // booked: in the order A, B, B, C with B wanted, A and both B are booked. The same callsign
  // further down, under another DXCCMGR, is not reached.
  bool inRun = false;
  for (sorted.goTop(); !sorted.eof(); sorted.skip(1)) {
    const std::string call = sorted.fieldGet(Value("CALLSIGN")).asString();
    if (call == wanted)
      inRun = true;
    else if (inRun)
      break;
    // The call keeps its padding and DTOS gives eight characters, year first, so the parts of the
    // key stay at fixed places.
    book(call + xbase::DTOS(sorted.fieldGet(Value("DATUM")).asDate()) +
         sorted.fieldGet(Value("AZEIT")).asString());
  }
}

}  // namespace qsl
