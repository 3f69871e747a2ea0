#include "log/maintenance/log_merge.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "log/export/export_run.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace logbook {
namespace {

using xbase::Value;

// A source field paired with the log field of the same name (0: the source has none, or one of
// another kind).
struct FieldPair {
  int log = 0;
  int source = 0;
  bool leftTrim = false;
};

std::vector<FieldPair> pairFields(const table::WorkArea& log, const table::WorkArea& source) {
  std::vector<FieldPair> pairs;
  for (const table::FieldRow& row : data::logRecordFields()) {
    const std::string_view name = row.name;
    if (name == "QSONBR") continue;
    const int to = log.fieldPos(name);
    const int from = source.fieldPos(name);
    if (to == 0 || from == 0) continue;
    const auto* a = log.fieldInfo(to);
    const auto* b = source.fieldInfo(from);
    if (!a || !b || a->type != b->type) continue;
    pairs.push_back({to, from, name == "QTHREF"});
  }
  return pairs;
}

std::string text(const table::WorkArea& a, std::string_view field) {
  const Value v = a.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

double number(const table::WorkArea& a, std::string_view field) {
  const Value v = a.fieldGet(field);
  return v.isNumber() ? v.asNumber() : 0;
}

// A log field that the run reads back as the log will hold it, with its source field (0: none).
struct Stored {
  int log = 0;
  int source = 0;
  std::uint32_t width = 0;
  int decimals = 0;

  Stored(const table::WorkArea& log, const std::vector<FieldPair>& pairs, std::string_view name) {
    this->log = log.fieldPos(name);
    for (const FieldPair& p : pairs)
      if (p.log == this->log) source = p.source;
    if (const auto* f = log.fieldInfo(this->log)) {
      width = f->width;
      decimals = f->decimals;
    }
  }
  std::string text(const table::WorkArea& src) const {
    const Value v = source ? src.fieldGet(source) : Value();
    return xbase::PADR(xbase::LEFT(v.isString() ? v.asString() : std::string(), int(width)),
                       int(width));
  }
  double number(const table::WorkArea& src) const {
    const Value v = source ? src.fieldGet(source) : Value();
    const double scale = std::pow(10.0, decimals);
    return v.isNumber() ? std::round(v.asNumber() * scale) / scale : 0;
  }
};

// One entry of log8 as the QSL checks look at it.
struct Log8Entry {
  double band = 0;
  std::string eqslClass;  // the key's part for the eQSL state
  std::string mode, gqsl, eqsl, dxcc;
  bool shown = true;  // navigation shows it (not a deleted QSO while those are hidden)
};

// The eQSL state as log8's key holds it: N, J and E as they are, R as E, anything else as J.
std::string eqslClass(const std::string& eqsl) {
  if (eqsl == "N" || eqsl == "J" || eqsl == "E") return eqsl;
  return eqsl == "R" ? "E" : "J";
}

// What the log's orders log1 and log8 will show once the QSOs chosen so far are appended: the log
// as it is (read through its orders), and beside it the chosen QSOs' log1 keys and, per callsign,
// their log8 entries (a QSO is one when no earlier QSO has its key: log8 is unique).
class RunView {
 public:
  explicit RunView(table::DbServer& log) : log_(log) {}

  // A seek of `key` in log1 finds a QSO of the log or one chosen before.
  bool seekLog1(const std::string& key, std::size_t keyLength) {
    if (log_.seek(Value(key))) return true;
    const std::string cut = key.substr(0, keyLength);
    auto it = chosenLog1_.lower_bound(cut);
    return it != chosenLog1_.end() && it->compare(0, cut.size(), cut) == 0;
  }

  // The log8 entries of `call` in key order's stead (the checks look for any match): those of the
  // log, read once, then those of the QSOs chosen.
  std::vector<Log8Entry>& log8Of(const std::string& call) {
    auto [it, fresh] = log8_.try_emplace(call);
    if (fresh) readLog8(call, &it->second);
    return it->second;
  }

  // A QSO chosen: its log1 key, and its log8 entry unless an earlier QSO has that key.
  void chooseLog1(const std::string& key) { chosenLog1_.insert(key); }
  void chooseLog8(const std::string& call, Log8Entry entry) {
    std::vector<Log8Entry>& entries = log8Of(call);
    for (const Log8Entry& e : entries)
      if (e.band == entry.band && e.eqslClass == entry.eqslClass && e.mode == entry.mode) return;
    entries.push_back(std::move(entry));
  }

 private:
  void readLog8(const std::string& call, std::vector<Log8Entry>* out) {
    table::WorkArea& area = log_.area();
    // Deleted QSOs keep their keys: they are read too, and shown as navigation would show them.
    const std::optional<bool> own = area.deletedShown();
    const bool deletedShown = own.value_or(table::deletedVisible());
    area.setDeletedShown(true);
    area.setOrder("log8");
    if (log_.seek(Value(call))) {
      for (; !log_.eof() && text(area, "CALLSIGN") == call; log_.skip()) {
        Log8Entry e;
        e.band = number(area, "BAND");
        e.eqsl = text(area, "EQSL");
        e.eqslClass = eqslClass(e.eqsl);
        e.mode = text(area, "MODE");
        e.gqsl = text(area, "GQSL");
        e.dxcc = text(area, "DXCC");
        e.shown = deletedShown || !area.deleted();
        out->push_back(std::move(e));
      }
    }
    area.setDeletedShown(own);
    area.setOrder("log1");
  }

  table::DbServer& log_;
  std::set<std::string> chosenLog1_;
  std::unordered_map<std::string, std::vector<Log8Entry>> log8_;
};

struct QslMatches {
  bool sent = false;
  bool received = false;
};

// For the QSL update of each direction that is on: whether an earlier QSO of the source record's
// callsign (an entry of log8: one per distinct callsign, band, QSL state and mode) matches.
QslMatches qslMatches(RunView& run, const table::WorkArea& src, const std::string& call,
                      const MergeOptions& options) {
  QslMatches found;
  if (!options.sent.on && !options.received.on) return found;
  const double band = number(src, "BAND");
  const std::string mode = text(src, "MODE"), dxcc = text(src, "DXCC");
  auto matches = [&](const Log8Entry& e, const QslUpdate& update, bool sent) {
    const std::string& qsl = sent ? e.gqsl : e.eqsl;
    const bool candidate =
        options.likeQsoInput || (sent ? qsl == "A" || qsl == "S" : qsl == "E" || qsl == "R");
    return candidate && (!update.band || e.band == band) && (!update.mode || e.mode == mode) &&
           (!(update.band || update.mode) || e.dxcc == dxcc);
  };
  for (const Log8Entry& e : run.log8Of(call)) {
    if (!e.shown) continue;
    found.sent = found.sent || (options.sent.on && matches(e, options.sent, true));
    found.received = found.received || (options.received.on && matches(e, options.received, false));
  }
  return found;
}

// A source QSO to append, with what the QSL checks found for it.
struct Pick {
  std::uint32_t recno = 0;
  QslMatches matched;
};

}  // namespace

std::string mergeSourceTable(const std::string& typed) {
  const std::string name = xbase::ALLTRIM(typed);
  return xbase::UPPER(xbase::RIGHT(name, 4)) == ".DBF" ? name : name + ".DBF";
}

MergeSourceCheck checkMergeSource(const std::string& table) {
  if (!std::filesystem::exists(os::resolvePath(table))) return MergeSourceCheck::kMissing;
  if (isActiveLogTable(table)) return MergeSourceCheck::kActiveLog;
  return data::isLogTable(table) ? MergeSourceCheck::kOk : MergeSourceCheck::kNotALog;
}

MergeResult mergeLog(table::DbServer& log, table::WorkArea& source, const MergeOptions& options,
                     const std::function<void(std::uint32_t)>& progress) {
  source.clearIndex();
  source.setDeletedShown(true);
  source.setFieldAlias("CALLSIGN", 2);
  source.setFieldAlias("OP_NAME", 12);
  MergeResult result;
  table::WorkArea& target = log.area();
  const table::FieldDescriptor* callField =
      log.used() ? target.fieldInfo(target.fieldPos("CALLSIGN")) : nullptr;
  if (!callField) {  // the log could not be opened: nothing can be appended
    result.refused = true;
    return result;
  }
  const std::vector<FieldPair> pairs = pairFields(target, source);
  const int callWidth = int(callField->width);
  const Stored azeit(target, pairs, "AZEIT"), band(target, pairs, "BAND"),
      mode(target, pairs, "MODE"), gqsl(target, pairs, "GQSL"), eqsl(target, pairs, "EQSL"),
      dxcc(target, pairs, "DXCC");
  const std::size_t log1Length = std::size_t(callWidth) + 8 + azeit.width;

  // First the QSOs to append are chosen, the log only read: its orders then take all their keys
  // together, sorted, when the QSOs are appended. What the chosen QSOs add to log1 and log8 is
  // kept beside the log, so that they count as existing for the later ones.
  target.setOrder("log1");
  RunView run(log);
  std::vector<Pick> picks;
  // Only the records present at the start are read, whatever the source is.
  const std::uint32_t last = source.lastRec();
  for (source.goTop(); !source.eof() && source.recNo() <= last; source.skip()) {
    if (progress) progress(source.recNo());
    if (source.deleted()) continue;
    const std::string call =
        xbase::PADR(xbase::LEFT(text(source, "CALLSIGN"), callWidth), callWidth);
    const Value date = source.fieldGet("DATUM");
    const std::string day = xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date());
    if (options.newOnly && run.seekLog1(call + day + text(source, "AZEIT"), log1Length)) continue;
    Pick pick{source.recNo(), qslMatches(run, source, call, options)};
    // Only what a later look of this run asks for is kept.
    if (options.newOnly) run.chooseLog1(call + day + azeit.text(source));
    if (options.sent.on || options.received.on) {
      Log8Entry entry;
      entry.band = band.number(source);
      entry.mode = mode.text(source);
      entry.gqsl = pick.matched.sent ? std::string("N") : gqsl.text(source);
      entry.eqsl = pick.matched.received ? std::string("N") : eqsl.text(source);
      entry.eqslClass = eqslClass(entry.eqsl);
      entry.dxcc = dxcc.text(source);
      run.chooseLog8(call, std::move(entry));
    }
    picks.push_back(pick);
  }

  // The log's orders are held from the first QSO to the commit at the end, unless another user
  // waits for them: their pages go out once, and the keys of the appended QSOs go in together.
  table::WriteBatch batch(target);
  for (const Pick& pick : picks) {
    if (progress) progress(pick.recno);
    source.goTo(pick.recno);
    if (!log.append()) {
      result.refused = true;
      break;
    }
    for (const FieldPair& p : pairs) {
      Value v = source.fieldGet(p.source);
      if (p.leftTrim && v.isString()) v = Value(xbase::LTRIM(v.asString()));
      target.fieldPut(p.log, v);
    }
    target.fieldPut("CALLSIGN", Value(xbase::PADR(xbase::LEFT(text(source, "CALLSIGN"), callWidth),
                                                  callWidth)));
    if (pick.matched.sent) target.fieldPut("GQSL", Value("N"));
    if (pick.matched.received) target.fieldPut("EQSL", Value("N"));
    target.fieldPut("QSONBR", Value(double(log.recNo())));
    // Each QSO reaches the table whole when the log moves on; the disk is synced once, at the end.
    ++result.appended;
  }
  if (!log.commit()) result.failed = true;
  batch.end();
  return result;
}

}  // namespace logbook
