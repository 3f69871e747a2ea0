#include "log/maintenance/log_merge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "data/log_recovery.h"
#include "log/export/export_run.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/raw_scan.h"
#include "platform/table/record_bytes.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace logbook {
namespace {

using xbase::Value;

// A source field paired with the log field of the same name (0: the source has none, or one of
// another kind). `raw`: text of the same width, copied as stored.
struct FieldPair {
  int log = 0;
  int source = 0;
  bool leftTrim = false;
  bool raw = false;
};

// `ansiLog`: the log stores its text in Windows-1252, as the source's is read.
std::vector<FieldPair> pairFields(const table::WorkArea& log, const table::WorkArea& source,
                                  bool ansiLog) {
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
    const bool leftTrim = name == "QTHREF";
    pairs.push_back(
        {to, from, leftTrim, ansiLog && !leftTrim && a->type == 'C' && a->width == b->width});
  }
  return pairs;
}

std::string text(const table::RecordBytes& a, int pos) {
  const Value v = a.fieldGet(pos);
  return v.isString() ? v.asString() : std::string();
}

double number(const table::RecordBytes& a, int pos) {
  const Value v = a.fieldGet(pos);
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
  std::string text(const table::RecordBytes& src) const {
    const Value v = src.fieldGet(source);
    return xbase::PADR(xbase::LEFT(v.isString() ? v.asString() : std::string(), int(width)),
                       int(width));
  }
  double number(const table::RecordBytes& src) const {
    const Value v = src.fieldGet(source);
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
// as it is (looked up once for every key and callsign of the run, in key order, so that each seek
// starts near the one before), and beside it the chosen QSOs' log1 keys and, per callsign, their
// log8 entries (a QSO is one when no earlier QSO has its key: log8 is unique).
class RunView {
 public:
  explicit RunView(table::DbServer& log) : log_(log) {}

  // Looks up the log1 keys the run will ask for (each cut to the key length as a seek does).
  void lookUpLog1(std::vector<std::string> keys) {
    sortUnique(keys);
    log_.area().setOrder("log1");
    for (std::string& key : keys)
      if (log_.seek(Value(key))) inLog1_.insert(std::move(key));
  }
  // Reads the log8 entries of the callsigns; an empty one is none (the log's are padded).
  void lookUpLog8(std::vector<std::string> calls) {
    sortUnique(calls);
    if (!calls.empty() && calls.front().empty()) calls.erase(calls.begin());
    readLog8(calls);
  }
  bool inLog1(const std::string& key) const { return inLog1_.count(key) != 0; }

  // A seek of `key` in log1 finds a QSO of the log or one chosen before.
  bool seekLog1(const std::string& key, std::size_t keyLength) {
    if (inLog1(key)) return true;
    const std::string cut = key.substr(0, keyLength);
    auto it = chosenLog1_.lower_bound(cut);
    return it != chosenLog1_.end() && it->compare(0, cut.size(), cut) == 0;
  }

  // The log8 entries of `call` in key order's stead (the checks look for any match): those of the
  // log, then those of the QSOs chosen.
  std::vector<Log8Entry>& log8Of(const std::string& call) { return log8_[call]; }

  // A QSO chosen: its log1 key, and its log8 entry unless an earlier QSO has that key.
  void chooseLog1(const std::string& key) { chosenLog1_.insert(key); }
  void chooseLog8(const std::string& call, Log8Entry entry) {
    std::vector<Log8Entry>& entries = log8Of(call);
    for (const Log8Entry& e : entries)
      if (e.band == entry.band && e.eqslClass == entry.eqslClass && e.mode == entry.mode) return;
    entries.push_back(std::move(entry));
  }

 private:
  static void sortUnique(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  }

  void readLog8(const std::vector<std::string>& calls) {
    table::WorkArea& area = log_.area();
    // Deleted QSOs keep their keys: they are read too, and shown as navigation would show them.
    const std::optional<bool> own = area.deletedShown();
    const bool deletedShown = own.value_or(table::deletedVisible());
    area.setDeletedShown(true);
    area.setOrder("log8");
    // The entries' records from the order alone, then read in record order: neighbours come in
    // one read.
    std::vector<std::pair<std::uint32_t, const std::string*>> entries;
    for (const std::string& call : calls) {
      area.setScope(Value(call), Value(call));
      for (log_.seek(Value(call)); !log_.eof(); log_.skip())
        entries.emplace_back(log_.recNo(), &call);
    }
    area.clearScope();
    area.setDeletedShown(own);
    area.setOrder("log1");
    std::sort(entries.begin(), entries.end());
    table::RawScan scan(area);
    table::RecordBytes record(area);
    const int band = area.fieldPos("BAND"), eqsl = area.fieldPos("EQSL"),
              mode = area.fieldPos("MODE"), gqsl = area.fieldPos("GQSL"),
              dxcc = area.fieldPos("DXCC");
    constexpr std::uint32_t kNear = 32;  // records stepped over rather than read alone
    for (const auto& [recno, call] : entries) {
      if (scan.recNo() < recno && recno - scan.recNo() <= kNear) {
        while (scan.recNo() < recno && scan.next()) {
        }
      } else if (!scan.read(recno)) {
        continue;
      }
      if (scan.recNo() != recno) continue;
      record.view(scan.record());
      Log8Entry e;
      e.band = number(record, band);
      e.eqsl = text(record, eqsl);
      e.eqslClass = eqslClass(e.eqsl);
      e.mode = text(record, mode);
      e.gqsl = text(record, gqsl);
      e.dxcc = text(record, dxcc);
      e.shown = deletedShown || scan.record()[0] != '*';
      log8_[*call].push_back(std::move(e));
    }
  }

  table::DbServer& log_;
  std::unordered_set<std::string> inLog1_;
  std::set<std::string> chosenLog1_;
  std::unordered_map<std::string, std::vector<Log8Entry>> log8_;
};

struct QslMatches {
  bool sent = false;
  bool received = false;
};

// The source fields the run reads as they are (0: the source has none).
struct SourceFields {
  int call, date, azeit, band, mode, dxcc;
  explicit SourceFields(const table::WorkArea& src)
      : call(src.fieldPos("CALLSIGN")),
        date(src.fieldPos("DATUM")),
        azeit(src.fieldPos("AZEIT")),
        band(src.fieldPos("BAND")),
        mode(src.fieldPos("MODE")),
        dxcc(src.fieldPos("DXCC")) {}
};

// For the QSL update of each direction that is on: whether an earlier QSO of the source record's
// callsign (an entry of log8: one per distinct callsign, band, QSL state and mode) matches.
QslMatches qslMatches(RunView& run, const table::RecordBytes& src, const SourceFields& fields,
                      const std::string& call, const MergeOptions& options) {
  QslMatches found;
  if (!options.sent.on && !options.received.on) return found;
  const double band = number(src, fields.band);
  const std::string mode = text(src, fields.mode), dxcc = text(src, fields.dxcc);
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
  data::RunMarker marker("merge");  // told at the next start when the run is cut short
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
  // The source is read a block of records at a time, its text as Windows-1252: text fields of
  // the same width go into a log that stores Windows-1252 as they are.
  table::RawScan scan(source);
  table::RecordBytes record(source);
  const std::vector<FieldPair> pairs = pairFields(target, source, table::RawScan(target).ansi());
  const SourceFields fields(source);
  const int callWidth = int(callField->width);
  const Stored azeit(target, pairs, "AZEIT"), band(target, pairs, "BAND"),
      mode(target, pairs, "MODE"), gqsl(target, pairs, "GQSL"), eqsl(target, pairs, "EQSL"),
      dxcc(target, pairs, "DXCC");
  const std::size_t log1Length = std::size_t(callWidth) + 8 + azeit.width;
  auto callOf = [&] {
    return xbase::PADR(xbase::LEFT(text(record, fields.call), callWidth), callWidth);
  };

  // First the QSOs to append are chosen, the log only read: its orders then take all their keys
  // together, sorted, when the QSOs are appended. What the chosen QSOs add to log1 and log8 is
  // kept beside the log, so that they count as existing for the later ones.
  RunView run(log);
  // Only the records present at the start are read, whatever the source is.
  const std::uint32_t last = source.lastRec();
  const bool qslChecks = options.sent.on || options.received.on;
  auto log1Key = [&] {
    const Value date = record.fieldGet(fields.date);
    return callOf() + xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date()) +
           text(record, fields.azeit);
  };
  {
    std::vector<std::string> keys, calls;
    std::uint32_t live = 0;
    while (scan.next() && scan.recNo() <= last) {
      if (scan.record()[0] == '*') continue;  // deleted
      ++live;
      record.view(scan.record());
      if (options.newOnly) keys.push_back(log1Key());
      if (qslChecks) calls.push_back(callOf());
    }
    // A large run reads nearly every page of the orders it looks up, and of all of them when the
    // QSOs go in; a few QSOs read a few pages.
    if (live >= target.lastRec() / 100) target.preloadOrders();
    run.lookUpLog1(keys);
    if (qslChecks && options.newOnly)  // a QSO the log has is not looked at again
      for (std::size_t i = 0; i < calls.size(); ++i)
        if (run.inLog1(keys[i])) calls[i].clear();
    run.lookUpLog8(std::move(calls));
  }
  std::vector<Pick> picks;
  table::RawScan choosing(source);
  while (choosing.next() && choosing.recNo() <= last) {
    if (progress) progress(choosing.recNo());
    if (choosing.record()[0] == '*') continue;  // deleted
    record.view(choosing.record());
    const std::string call = callOf();
    const Value date = record.fieldGet(fields.date);
    const std::string day = xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date());
    if (options.newOnly && run.seekLog1(log1Key(), log1Length)) continue;
    Pick pick{choosing.recNo(), qslMatches(run, record, fields, call, options)};
    // Only what a later look of this run asks for is kept.
    if (options.newOnly) run.chooseLog1(call + day + azeit.text(record));
    if (qslChecks) {
      Log8Entry entry;
      entry.band = band.number(record);
      entry.mode = mode.text(record);
      entry.gqsl = pick.matched.sent ? std::string("N") : gqsl.text(record);
      entry.eqsl = pick.matched.received ? std::string("N") : eqsl.text(record);
      entry.eqslClass = eqslClass(entry.eqsl);
      entry.dxcc = dxcc.text(record);
      run.chooseLog8(call, std::move(entry));
    }
    picks.push_back(pick);
  }

  // The log's orders are held from the first QSO to the commit at the end, unless another user
  // waits for them: their pages go out once, and the keys of the appended QSOs go in together.
  table::WriteBatch batch(target);
  table::RawScan again(source);
  const int gqslPos = target.fieldPos("GQSL"), eqslPos = target.fieldPos("EQSL"),
            callPos = target.fieldPos("CALLSIGN"), numberPos = target.fieldPos("QSONBR");
  for (const Pick& pick : picks) {
    if (progress) progress(pick.recno);
    while (again.recNo() < pick.recno && again.next()) {
    }
    if (again.recNo() != pick.recno) {  // the source lost records meanwhile
      result.refused = true;
      break;
    }
    record.view(again.record());
    if (!log.append()) {
      result.refused = true;
      break;
    }
    for (const FieldPair& p : pairs) {
      if (p.raw) {
        target.fieldPutRaw(p.log, record.fieldGetRaw(p.source));
        continue;
      }
      Value v = record.fieldGet(p.source);
      if (p.leftTrim && v.isString()) v = Value(xbase::LTRIM(v.asString()));
      target.fieldPut(p.log, v);
    }
    target.fieldPut(callPos, Value(callOf()));
    if (pick.matched.sent) target.fieldPut(gqslPos, Value("N"));
    if (pick.matched.received) target.fieldPut(eqslPos, Value("N"));
    target.fieldPut(numberPos, Value(double(log.recNo())));
    // Each QSO reaches the table whole when the log moves on; the disk is synced once, at the end.
    ++result.appended;
  }
  if (!log.commit()) result.failed = true;
  batch.end();
  return result;
}

}  // namespace logbook
