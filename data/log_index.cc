#include "data/log_index.h"

#include <memory>
#include <string>
#include <vector>

#include "data/index_progress.h"
#include "data/log_location.h"
#include "data/table_server.h"
#include "framework/global_store.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/file_times.h"
#include "platform/table/order_create.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/compare.h"

namespace data {
namespace {

constexpr LogOrder kLogOrders[kLogOrderCount] = {
    {"log1", "CALLSIGN+DTOS(DATUM)+AZEIT", false},
    {"log2",
     "DXCC+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log3",
     "ZONE+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log4",
     "DOK+DXCC+Str(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. "
     "eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log5",
     "LOCATOR+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. "
     "eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log6",
     "WPX+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,IF(eqsl=='R','E','J'))+MODE",
     true},
    {"log7",
     "IOTA+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log8",
     "CALLSIGN+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. "
     "eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log9",
     "LEFT(LOCATOR,4)+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. "
     "eqsl=='E',eqsl,if(eqsl=='R','E','J'))+MODE",
     true},
    {"log10",
     "WAE+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,IF(eqsl=='R','E','J'))+MODE",
     true},
    {"log11", "CALLSIGN+DXCC+DTOS(DATUM)+AZEIT", true},
    {"log12", "CALLSIGN+STR(BAND)", false},
    {"log13",
     "USSTATE+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. "
     "eqsl=='E',eqsl,IF(eqsl=='R','E','J'))+MODE",
     true},
};

// The table layer's rule: an index file named without extension gets ".CDX".
std::string withCdxExtension(std::string_view file) {
  std::string name(file);
  auto slash = name.find_last_of("/\\");
  std::string_view base = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  if (base.find('.') == std::string_view::npos) name += ".CDX";
  return name;
}

void errorBox(std::string_view title, std::string_view text) {
  gui::messageBox(nullptr, text, title, gui::MB_OK | gui::MB_ICONERROR);
}

// Builds one order behind a progress dialog and reports a failure; true when built.
bool buildOrder(table::DbServer& server, gui::Window* owner, const table::OrderSpec& spec,
                const std::string& bag, std::string_view caption, std::string_view text,
                std::string_view failureName) {
  IndexProgress progress(owner, std::string(caption), std::string(text), server.lastRec());
  table::CreateResult result = table::CreateResult::kCreateFailed;
  if (server.used()) {
    xbase::Error error;
    result = table::createOrder(
        server.area(), bag, spec,
        [&progress](std::uint32_t count) { return progress.UPDATEBAR(count); }, &error);
  }
  if (result == table::CreateResult::kConditionFailed)
    gui::messageBox(nullptr, "Error setorder() condition", "Index",
                    gui::MB_OK | gui::MB_ICONINFORMATION);
  else if (result != table::CreateResult::kOk)
    errorBox("ERROR", "Error Creating Order : " + std::string(failureName));
  progress.close();
  return result == table::CreateResult::kOk;
}

// The thirteen orders in one pass over the log, written into the index file at once. The
// dialogs "Index file 1 of 13" to "13 of 13" still follow one another: the first shows the pass,
// which gathers every order's keys; at its end the others follow, and the last stays open while
// the orders are sorted and written.
void buildLogOrders(table::DbServer& log, gui::Window* owner, const std::string& caption,
                    const std::string& path) {
  const std::vector<table::OrderSpec> specs = logOrderSpecs();
  const std::uint32_t total = log.lastRec();
  int shown = 1;
  auto dialogFor = [&](int n) {
    std::string t = std::to_string(n);
    return std::make_unique<IndexProgress>(
        owner, caption, lang::pick("Indexdatei " + t + " von 13", "Index file " + t + " of 13"),
        total);
  };
  auto dialog = dialogFor(shown);
  auto gathered = [&] {
    while (shown < kLogOrderCount) {
      dialog->UPDATEBAR(total);
      dialog->close();
      dialog = dialogFor(++shown);
    }
  };
  xbase::Error error;
  table::CreateResult result = table::createOrders(
      log.area(), withCdxExtension(path), specs,
      [&](std::uint32_t count) {
        bool go = dialog->UPDATEBAR(count);
        if (count >= total) gathered();
        return go;
      },
      &error);
  if (result == table::CreateResult::kOk) {
    gathered();
    dialog->UPDATEBAR(total);
    log.setOrder(xbase::Value(std::string(kLogOrders[kLogOrderCount - 1].name)));
    log.goTop();
    log.commit();
  } else {
    errorBox("ERROR", "Error Creating Order : " + std::string(kLogOrders[0].name));
  }
  dialog->close();
}

double numberOf(const xbase::Value& v) {
  return v.isNumber() ? v.asNumber() : 0;
}

// Gives every record whose QSONBR is below 1 its record number, when the first record has none.
// An existing serial number is never overwritten.
void numberQsos(table::WorkArea& area) {
  int pos = area.fieldPos("QSONBR");
  std::uint32_t last = area.lastRec();
  if (area.fcount() <= 36 || pos == 0 || last == 0) return;
  area.goTo(1);
  if (numberOf(area.fieldGet(pos)) >= 1) return;
  for (std::uint32_t recno = 1; recno <= last; ++recno) {
    area.goTo(recno);
    if (numberOf(area.fieldGet(pos)) < 1) area.fieldPut(pos, xbase::Value(double(recno)));
  }
}

// The condition of the outgoing-card order decided natively, as its text decides it (GQSL = 'J'
// .or. GQSL = 'Y'): the evaluator's pass over every record of a large log was most of the
// opening of the outgoing-QSL window. None (the text decides, and reports its errors) when GQSL
// is not a character field. The field is looked up in each record's own layout: the native is
// kept for the bag's name, whichever table opens it next.
table::RecordPredicate outgoingCardCondition(table::DbServer& server) {
  static const xbase::Symbol name("GQSL");
  const xbase::Schema* schema = server.used() ? server.area().schema() : nullptr;
  const int gqsl = schema ? schema->find(name) : -1;
  if (gqsl < 0 || schema->field(gqsl).type != 'C') return {};
  return [](const xbase::RecordBinding& record) {
    const int at = record.schema().find(name);
    const xbase::Value* card = at >= 0 ? &record.field(at) : nullptr;
    return card && card->isString() &&
           (xbase::textEquals(card->asString(), "J") || xbase::textEquals(card->asString(), "Y"));
  };
}

// An order that lists every record but holds fewer or more keys than the table has records lost
// pages (one that never reached the disk, a copy broken off): searches in it would miss QSOs.
// Only the orders without the unique flag can be counted so; a missing order counts no key.
bool missesRecords(table::DbServer& log) {
  const std::uint64_t records = log.lastRec();
  for (const LogOrder& o : kLogOrders)
    if (!o.unique && log.orderKeyCount(xbase::Value(std::string(o.name))) != records) return true;
  return false;
}

gui::Window* windowOf(const xbase::Value& v) {
  return v.isObject() ? dynamic_cast<gui::Window*>(v.asObject()) : nullptr;
}

std::string textOf(const xbase::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isSymbol()) return v.asSymbol().str();
  return {};
}

}  // namespace

std::uint32_t deletedOutgoingCards(table::DbServer& server, bool* whole) {
  const int gqsl = server.used() ? server.fieldPos("GQSL") : 0;
  if (gqsl == 0) return 0;
  const std::uint32_t records = server.lastRec();
  std::uint32_t deleted = 0;
  table::RawScan scan(server.area());
  while (scan.next()) {
    if (scan.live()) continue;
    const std::string_view card = scan.field(gqsl);
    deleted += card == "J" || card == "Y";
  }
  // A scan that ended early met a read error.
  if (whole) *whole = scan.recNo() >= records;
  return deleted;
}

std::span<const LogOrder> logOrders() {
  return kLogOrders;
}

std::vector<table::OrderSpec> logOrderSpecs() {
  std::vector<table::OrderSpec> specs;
  for (const LogOrder& o : kLogOrders)
    specs.emplace_back(std::string(o.name), std::string(o.key), std::string(), o.unique);
  return specs;
}

bool CREATEINDEX(table::DbServer& server, gui::Window* owner, std::string_view order,
                 std::string_view indexFile, std::string_view key,
                 const table::KeyFunction& keyFunction, bool unique, std::string_view caption,
                 std::string_view text) {
  table::OrderSpec spec(std::string(order), std::string(key), {}, unique);
  spec.key = keyFunction;
  if (!buildOrder(server, owner, spec, withCdxExtension(indexFile), caption, text, order))
    return false;
  server.setOrder(xbase::Value(std::string(order)));
  server.goTop();
  server.commit();
  return true;
}

bool CREATEGQSLINDEX(table::DbServer& server, gui::Window* owner, std::string_view file) {
  table::OrderSpec spec("_gqsl_", "DXCC+CALLSIGN", "GQSL = 'J' .or. GQSL = 'Y'");
  spec.condition = outgoingCardCondition(server);
  const std::string bag = file.empty() ? programFolder() + "__gqsl__.CDX" : std::string(file);
  bool built = buildOrder(server, owner, spec, bag,
                          lang::pick("Index für abgehende QSLs", "Index for outgoing QSLs"),
                          lang::pick("Indizierung läuft...", "Indexing running..."), "__gqsl__");
  if (built) server.commit();
  return built;
}

bool CREATESQSLINDEX(table::DbServer& server, gui::Window* owner) {
  table::OrderSpec spec("_sqsl_", "DXCCMGR+CALLSIGN");
  bool built = buildOrder(server, owner, spec, programFolder() + "__sqsl__.CDX",
                          lang::pick("Index für gewählte QSOs", "Index for selected QSOs"),
                          lang::pick("Indizierung läuft...", "Indexing running..."), "__sqsl__");
  if (built) server.commit();
  return built;
}

bool CREATELOGINDEX(gui::Window* owner, bool lPack) {
  const std::string caption = lang::pick("Logdatei Indizierung", "Log file indexing");
  const std::string path = logPath();
  const std::string dbf = logTablePath();
  const std::string cdx = logIndexPath();

  // Orders are built, and the index file erased, only while the log is held exclusively.
  table::DbServer log;
  log.init(dbf, false);
  const bool exclusive = log.used();
  if (!exclusive) log.init(dbf, true);
  if (!log.used()) {
    errorBox(lang::pick("Logdatei öffnen", "Open Log file"),
             lang::pick("Öffnen der Logdatei " + path + " ist nicht möglich!\r\n" +
                            "Bitte Logdatei freigeben!\r\n\r\nVelmar nun wird beendet.",
                        "Cannot open the Log file " + path + " !\r\n" +
                            "Please release the Log file!\r\n\r\nVelmar will be closed now."));
    return false;
  }

  table::removeIndexLeftovers(cdx);  // of a build killed in an earlier run
  const bool indexExists = os::fileExists(cdx);
  // The key count is taken only while the log is held: another program's appends would change it.
  const bool stale =
      indexExists && (os::writtenLater(dbf, cdx) || log.area().orderCount() < kLogOrderCount ||
                      (exclusive && missesRecords(log)));
  if (!exclusive && (stale || !indexExists)) {
    errorBox(caption, lang::pick("Die Logdatei " + path +
                                     " wird von einem anderen Programm benutzt; ihre "
                                     "Indexdatei kann nicht erneuert werden.",
                                 "The Log file " + path +
                                     " is in use by another program; its Index file cannot be "
                                     "rebuilt."));
    return false;
  }
  if (stale) {
    log.clearIndex();
    os::deleteFile(cdx);
    if (os::fileExists(cdx)) {
      errorBox(caption, lang::pick("Indexdatei konnte nicht gelöscht werden.\r\n" + cdx,
                                   "Cannot delete the Index file.\r\n" + cdx));
      return false;
    }
  }
  if (exclusive && lPack) log.pack();

  log.setOrder(xbase::Value(0.0));
  framework::SETGLOBAL(xbase::Symbol("GIQSOS"), xbase::Value(double(log.lastRec())));
  log.goTop();
  xbase::Value first = log.fieldGet(xbase::Value("DATUM"));
  log.goBottom();
  xbase::Value last = log.fieldGet(xbase::Value("DATUM"));
  setQsoDates(first.isDate() ? first.asDate() : xbase::Date(),
              last.isDate() ? last.asDate() : xbase::Date());
  log.goTop();

  if (exclusive) {
    numberQsos(log.area());
    log.goTop();
    if (!os::fileExists(cdx)) buildLogOrders(log, owner, caption, path);
  }
  log.close();
  return true;
}

void registerIndexMethods() {
  table::addServerMethod(
      "__CREATEINDEX", [](table::DbServer& s, std::span<const xbase::Value> args) {
        CREATEINDEX(s, windowOf(argAt(args, 0)), textOf(argAt(args, 1)), textOf(argAt(args, 2)),
                    textOf(argAt(args, 3)), {}, isTrue(argAt(args, 5)), textOf(argAt(args, 6)),
                    textOf(argAt(args, 7)));
        return xbase::Value::checked(s);
      });
  table::addServerMethod("__CREATEGQSLINDEX",
                         [](table::DbServer& s, std::span<const xbase::Value> args) {
                           CREATEGQSLINDEX(s, windowOf(argAt(args, 0)));
                           return xbase::Value::checked(s);
                         });
  table::addServerMethod("__CREATESQSLINDEX",
                         [](table::DbServer& s, std::span<const xbase::Value> args) {
                           CREATESQSLINDEX(s, windowOf(argAt(args, 0)));
                           return xbase::Value::checked(s);
                         });
}

}  // namespace data
