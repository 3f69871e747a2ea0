// The log editor and the QSL windows: the handlers that do more than open their window.
#include <algorithm>
#include <cerrno>

#include "data/log_index.h"
#include "data/log_location.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/table/bulk.h"
#include "platform/table/dbserver.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "shell/log_read_cache.h"
#include "shell/winshell.h"
#include "shell/winshell_open.h"

namespace shell {

namespace {

using xbase::Symbol;
using xbase::Value;

table::DbServer* serverOf(gui::Window& w) {
  Symbol server("SERVER");
  return xbase::hasAccess(w, server) ? xbase::get(w, server).objectAs<table::DbServer>() : nullptr;
}

void setIfPresent(gui::Window& w, std::string_view property, const Value& value) {
  Symbol name(property);
  if (xbase::hasAssign(w, name)) xbase::set(w, name, value);
}

// A one-letter flag field holding `first` or `second`, read as stored.
bool flagIs(std::string_view stored, char first, char second = 0) {
  std::string_view text = xbase::trimRight(stored);
  return text.size() == 1 && (text[0] == first || (second != 0 && text[0] == second));
}

// The outgoing view's order holds the cards to send alone, freshly built: where they are a small
// share of the log, its records are read rather than the whole table (none at all when there
// are no cards).
std::uint32_t countMarkedInOrder(table::WorkArea& area, int mark, int card) {
  std::uint32_t marked = 0;
  for (area.goTop(); !area.eof(); area.skip())
    if (!area.deleted() && flagIs(area.fieldGetRaw(mark), 'M') &&
        flagIs(area.fieldGetRaw(card), 'J', 'Y'))
      ++marked;
  return marked;
}

// The records marked for QSL (SQSL "M") that the window's server shows, the live ones (its
// filter), read straight through the table a block of records at a time, as stored (a log of a
// million QSOs is read in a tenth of a second, against a second record by record through the
// filter); with `outgoingOnly` those of the outgoing-card order (GQSL "J" or "Y"), read through
// that order where it is small. The server is left on the order `order`, for the caller to go to
// its top (each move makes the window's grid and form read their rows again).
// The count is kept while the log table stays as it was counted (log_read_cache.h).
std::uint32_t countMarked(table::DbServer& server, int order, std::string_view bag,
                          bool outgoingOnly) {
  const std::uint32_t marked =
      keptQslCount(server.area().path(), outgoingOnly ? "outgoing" : "marked", [&](bool& whole) {
        int mark = server.fieldPos("SQSL"), card = server.fieldPos("GQSL");
        const bool inOrder =
            outgoingOnly && mark != 0 && card != 0 && server.setOrder(Value(double(order)), bag) &&
            server.orderKeyCount(Value(double(order)), bag) * 4 <= server.lastRec();
        std::uint32_t n = 0;
        if (inOrder) {
          n = countMarkedInOrder(server.area(), mark, card);
        } else if (mark != 0 && (card != 0 || !outgoingOnly)) {
          const std::uint32_t records = server.lastRec();
          table::RawScan scan(server.area());
          while (scan.next())
            if (scan.live() && flagIs(scan.field(mark), 'M') &&
                (!outgoingOnly || flagIs(scan.field(card), 'J', 'Y')))
              ++n;
          // A scan that ended early met a read error: its count is shown, not kept.
          whole = scan.recNo() >= records;
        }
        return n;
      });
  if (!server.setOrder(Value(double(order)), bag)) server.setOrder(Value(double(order)));
  return marked;
}

std::string count(std::uint64_t n) {
  return std::to_string(n);
}

}  // namespace

void WINSHELL::LOGEDIT() {
  if (openRow(*openRowOf(Symbol("_LOGEDIT")))) SHOW_SB();
}

void WINSHELL::SAVELOGDATA() {
  // The log cannot be read while another part of the program holds it exclusively. A folder,
  // FIFO or device in its place is said as what it is, and never waited on.
  const std::string path = os::resolvePath(data::logTablePath());
  if (!os::openRegularFile(path).valid()) {
    const bool refused = errno == EISDIR || errno == os::kNotRegularFile;
    gui::messageBox(
        nullptr,
        refused
            ? os::regularFileMessage(path, errno)
            : lang::pick("Bitte QSO-Eingabe Fenster schließen!", "Please close QSO Input window!"),
        lang::pick("Logdatei sichern", "Backup log file"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  openRow(*openRowOf(Symbol("_SAVELOGDATA")));
}

void WINSHELL::QSLEINGANG() {
  OpenExtras extras;
  extras.prepare = [](gui::Window& w) {
    table::DbServer* server = serverOf(w);
    if (!server) return;
    std::uint32_t marked = countMarked(*server, 1, data::logIndexPath(), false);
    xbase::sendIfPresent(w, Symbol("SETMARKEDQSO"), {Value(double(marked))});
    server->goTop();
    w.setCaption(lang::textOr(1282, "QSL Eingang") + " - Marked QSOs: " + count(marked));
  };
  openRow(*openRowOf(Symbol("_QSLEINGANG")), extras);
}

void WINSHELL::QSLSELECTALL() {
  OpenExtras extras;
  extras.prepare = [](gui::Window& w) {
    setIfPresent(w, "OUTOFALLQSO", Value(true));
    table::DbServer* server = serverOf(w);
    if (!server) return;
    std::uint32_t marked = countMarked(*server, 0, {}, false);
    xbase::sendIfPresent(w, Symbol("SETMARKEDQSO"), {Value(double(marked))});
    server->goTop();
    w.setCaption(lang::textOr(1294, "Alle Logbuchdaten") +
                 " - QSO # 1 - Marked QSOs: " + count(marked));
  };
  openRow(*openRowOf(Symbol("_QSLSELECTALL")), extras);
}

void WINSHELL::QSLSELECTOUTQSL() {
  OpenExtras extras;
  extras.prepare = [this](gui::Window& w) {
    setIfPresent(w, "OUTOFALLQSO", Value(false));
    table::DbServer* server = serverOf(w);
    if (!server) return;
    // Only the log's own index stays: it must follow every change made in the view.
    server->clearIndex();
    server->setIndex(data::logIndexPath());
    // Made afresh on every call, the kept copy standing in while the log is as it was when that
    // was built: the outgoing cards change with every QSL marked elsewhere. A view still open
    // keeps its own file, so its rows stay its own.
    const std::string bag = freeGqslBag();
    os::deleteFile(bag);
    keptOutgoingBag(server->area().path(), bag,
                    [&] { return data::CREATEGQSLINDEX(*server, this, bag); });
    setIfPresent(w, "GQSLBAG", Value(bag));
    server->setIndex(bag);
    std::uint32_t marked = countMarked(*server, 1, bag, true);
    xbase::sendIfPresent(w, Symbol("SETMARKEDQSO"), {Value(double(marked))});
    server->goTop();
    // The file's only order, whatever its tag is called; it holds the deleted QSOs that the
    // view hides, counted once per state of the log and handed to the window for its caption.
    std::uint64_t keys = server->orderKeyCount(Value(1.0), bag);
    const std::uint32_t hidden =
        keptQslCount(server->area().path(), "deleted outgoing",
                     [&](bool& whole) { return data::deletedOutgoingCards(*server, &whole); });
    xbase::sendIfPresent(w, Symbol("SETHIDDENKEYS"), {Value(double(hidden))});
    keys -= std::min<std::uint64_t>(keys, hidden);
    w.setCaption(lang::textOr(1295, "Abgehende QSL") + " - QSOs: " + count(keys) + " (1)" +
                 " - Marked QSOs: " + count(marked));
  };
  openRow(*openRowOf(Symbol("_QSLSELECTOUTQSL")), extras);
}

std::string WINSHELL::freeGqslBag() const {
  std::vector<std::string> held;
  for (gui::Window* child : registry_)
    if (child && xbase::hasAccess(*child, Symbol("GQSLBAG")))
      held.push_back(xbase::UPPER(xbase::get(*child, Symbol("GQSLBAG")).asString()));
  for (int n = 0;; ++n) {
    const std::string bag =
        os::programFolder() + (n == 0 ? "__GQSL__" : "__GQSL" + std::to_string(n) + "__") + ".CDX";
    if (std::find(held.begin(), held.end(), xbase::UPPER(bag)) == held.end()) return bag;
  }
}

void defineLogMenuMembers(xbase::ClassDef<WINSHELL>& def) {
  using W = WINSHELL;
  def.method("_LOGEDIT", &W::LOGEDIT)
      .method("_SAVELOGDATA", &W::SAVELOGDATA)
      .method("_QSLEINGANG", &W::QSLEINGANG)
      .method("_QSLSELECTALL", &W::QSLSELECTALL)
      .method("_QSLSELECTOUTQSL", &W::QSLSELECTOUTQSL);
}

}  // namespace shell
