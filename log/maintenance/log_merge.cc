#include "log/maintenance/log_merge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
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
#include "platform/xbase/numbers.h"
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
  // A number of the source may not fit the log field (it is wider, or has other decimals).
  bool mayOverflow = false;
  bool time = false;  // AZEIT or EZEIT: written as the log writes times (logTime)
};

bool isTimeField(std::string_view name) {
  return name == "AZEIT" || name == "EZEIT";
}

// A time as the log writes it: "HHMM" and "HHMMSS", as other programs write times, become
// "HH:MM"; any other text stays as it is.
std::string logTime(const std::string& time) {
  const std::string t = xbase::TRIM(time);
  if (t.size() != 4 && t.size() != 6) return time;
  if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return time;
  if (t.compare(0, 2, "23") > 0 || t.compare(2, 2, "59") > 0) return time;
  return t.substr(0, 2) + ":" + t.substr(2, 2);
}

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
    // Another program may keep a text of the log record (the remarks) in a memo: its text goes
    // into the field as any text does.
    const bool memoText = a && b && a->type == 'C' && b->type == 'M';
    if (!a || !b || (a->type != b->type && !memoText)) continue;
    const bool leftTrim = name == "QTHREF";
    const bool time = isTimeField(name);
    pairs.push_back(
        {to, from, leftTrim,
         ansiLog && !leftTrim && !time && a->type == 'C' && b->type == 'C' && a->width == b->width,
         a->type == 'N' && (a->width < b->width || a->decimals != b->decimals), time});
  }
  return pairs;
}

// Some writers pad text with zero bytes: they are read as the blanks the log pads with.
std::string blanked(std::string text) {
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

std::string text(const table::RecordBytes& a, int pos) {
  const Value v = a.fieldGet(pos);
  return v.isString() ? blanked(v.asString()) : std::string();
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

  double scale = 1;   // 10 to the decimals
  bool time = false;  // a time, read as the log writes it (logTime)

  Stored(const table::WorkArea& log, const std::vector<FieldPair>& pairs, std::string_view name)
      : time(isTimeField(name)) {
    this->log = log.fieldPos(name);
    for (const FieldPair& p : pairs)
      if (p.log == this->log) source = p.source;
    if (const auto* f = log.fieldInfo(this->log)) {
      width = f->width;
      decimals = f->decimals;
      scale = std::pow(10.0, decimals);
    }
  }
  std::string text(const table::RecordBytes& src) const {
    const Value v = src.fieldGet(source);
    const std::string stored = v.isString() ? blanked(v.asString()) : std::string();
    return xbase::PADR(xbase::LEFT(time ? logTime(stored) : stored, int(width)), int(width));
  }
  double number(const table::RecordBytes& src) const {
    const Value v = src.fieldGet(source);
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

// A live QSO of the source: its record, its callsign cut and padded to the log's width, its log1
// key as the run looks it up (the callsign, DTOS(DATUM) and AZEIT as the source holds it) and the
// key it adds to log1 once chosen (AZEIT as the log will hold it). `inLog1`: a seek of its key
// finds a QSO of the log; `calls`: the log8 entries of its callsign (RunView).
struct SourceQso {
  std::uint32_t recno = 0;
  std::string call, key, chosenKey;
  bool inLog1 = false;
  std::uint32_t calls = 0;
  // The places (in the order of chosen keys) of the chosen keys that begin with its cut key.
  std::uint32_t chosenFrom = 0, chosenTo = 0;
};

// What the log's orders log1 and log8 will show once the QSOs chosen so far are appended: the log
// as it is (looked up once for every key and callsign of the run, in key order, so that each seek
// starts near the one before), and beside it the chosen QSOs' log1 keys and, per callsign, their
// log8 entries (a QSO is one when no earlier QSO has its key: log8 is unique). The QSOs are
// sorted once by each key: what the run adds is kept by their places in those orders.
class RunView {
 public:
  RunView(table::DbServer& log, std::vector<SourceQso>& qsos) : log_(log), qsos_(qsos) {}

  // Looks up the log1 keys the run will ask for (each cut to the key length as a seek does), and
  // orders the keys the chosen QSOs add.
  void lookUpLog1(std::size_t keyLength) {
    const std::vector<std::uint32_t> byKey = sortedBy(&SourceQso::key);
    log_.area().setOrder("log1");
    if (byKey.size() >= log_.area().lastRec() / 100) log_.area().preloadOrder();
    for (std::size_t i = 0; i < byKey.size();) {
      const std::string& key = qsos_[byKey[i]].key;
      const bool found = log_.seek(Value(key));
      for (; i < byKey.size() && qsos_[byKey[i]].key == key; ++i) qsos_[byKey[i]].inLog1 = found;
    }
    // Each cut key's chosen keys, the places of those it begins, found in one pass along both
    // orders (cutting keys keeps their order).
    const std::vector<std::uint32_t> byChosenKey = sortedBy(&SourceQso::chosenKey);
    chosenPlace_.resize(qsos_.size());
    // The chosen keys one after another in their order, so that the pass reads them in a row.
    std::string chosenKeys;
    std::vector<std::size_t> chosenStarts = {0};
    for (std::size_t i = 0; i < byChosenKey.size(); ++i) {
      chosenPlace_[byChosenKey[i]] = static_cast<std::uint32_t>(i);
      chosenKeys.append(qsos_[byChosenKey[i]].chosenKey);
      chosenStarts.push_back(chosenKeys.size());
    }
    chosen_.assign(byChosenKey.size() / 64 + 1, 0);
    auto chosenKey = [&](std::size_t place) {
      return std::string_view(chosenKeys)
          .substr(chosenStarts[place], chosenStarts[place + 1] - chosenStarts[place]);
    };
    std::size_t from = 0, to = 0;
    std::string_view before;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
      SourceQso& q = qsos_[byKey[i]];
      const std::string_view cut = std::string_view(q.key).substr(0, keyLength);
      if (i == 0 || cut != before) {
        while (from < byChosenKey.size() && chosenKey(from) < cut) ++from;
        for (to = from; to < byChosenKey.size() && chosenKey(to).starts_with(cut);) ++to;
        before = cut;
      }
      q.chosenFrom = static_cast<std::uint32_t>(from);
      q.chosenTo = static_cast<std::uint32_t>(to);
    }
  }
  // Reads the log8 entries of the callsigns of the QSOs `wanted` tells (the others' callsigns
  // have none unless another QSO wants them).
  template <typename Wanted>
  void lookUpLog8(Wanted wanted) {
    const std::vector<std::uint32_t> byCall = sortedBy(&SourceQso::call);
    std::vector<std::pair<const std::string*, std::uint32_t>> calls;
    for (std::size_t i = 0; i < byCall.size();) {
      const std::string& call = qsos_[byCall[i]].call;
      const auto of = static_cast<std::uint32_t>(log8_.size());
      log8_.emplace_back();
      bool any = false;
      for (; i < byCall.size() && qsos_[byCall[i]].call == call; ++i) {
        qsos_[byCall[i]].calls = of;
        any = any || wanted(qsos_[byCall[i]]);
      }
      if (any) calls.emplace_back(&call, of);
    }
    readLog8(calls);
  }

  // A seek of `qso`'s key in log1 finds a QSO of the log or one chosen before.
  bool seekLog1(const SourceQso& qso) const {
    if (qso.inLog1) return true;
    for (std::uint32_t p = qso.chosenFrom; p < qso.chosenTo; ++p)
      if (chosen_[p / 64] >> (p % 64) & 1) return true;
    return false;
  }

  // The log8 entries of `qso`'s callsign in key order's stead (the checks look for any match):
  // those of the log, then those of the QSOs chosen.
  std::vector<Log8Entry>& log8Of(const SourceQso& qso) { return log8_[qso.calls]; }

  // QSO qsos[q] chosen: its log1 key, and its log8 entry among `entries` (its callsign's)
  // unless an earlier QSO has that key.
  void chooseLog1(std::size_t q) {
    const std::uint32_t p = chosenPlace_[q];
    chosen_[p / 64] |= std::uint64_t{1} << (p % 64);
  }
  static void chooseLog8(std::vector<Log8Entry>& entries, Log8Entry entry) {
    for (const Log8Entry& e : entries)
      if (e.band == entry.band && e.eqslClass == entry.eqslClass && e.mode == entry.mode) return;
    entries.push_back(std::move(entry));
  }

 private:
  // The places of qsos_ sorted by one of their keys. The first 16 bytes of each key ride along
  // as two big-endian words: most comparisons read no key.
  std::vector<std::uint32_t> sortedBy(std::string SourceQso::*key) const {
    struct Head {
      std::uint64_t first, second;
      std::uint32_t qso;
    };
    auto word = [](const std::string& k, std::size_t at) {
      std::uint64_t w = 0;
      for (std::size_t i = at; i < at + 8; ++i)
        w = w << 8 | (i < k.size() ? static_cast<unsigned char>(k[i]) : 0u);
      return w;
    };
    std::vector<Head> heads(qsos_.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
      const std::string& k = qsos_[i].*key;
      heads[i] = {word(k, 0), word(k, 8), static_cast<std::uint32_t>(i)};
    }
    std::sort(heads.begin(), heads.end(), [&](const Head& a, const Head& b) {
      if (a.first != b.first) return a.first < b.first;
      if (a.second != b.second) return a.second < b.second;
      return qsos_[a.qso].*key < qsos_[b.qso].*key;
    });
    std::vector<std::uint32_t> order(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) order[i] = heads[i].qso;
    return order;
  }

  void readLog8(const std::vector<std::pair<const std::string*, std::uint32_t>>& calls) {
    table::WorkArea& area = log_.area();
    // Deleted QSOs keep their keys: they are read too, and shown as navigation would show them.
    const std::optional<bool> own = area.deletedShown();
    const bool deletedShown = own.value_or(table::deletedVisible());
    area.setDeletedShown(true);
    area.setOrder("log8");
    if (calls.size() >= area.lastRec() / 100) area.preloadOrder();
    // The entries' records from the order alone, then read in record order: neighbours come in
    // one read.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    for (const auto& [call, of] : calls) {
      const Value key(*call);
      area.setScope(key, key);
      for (log_.seek(key); !log_.eof(); log_.skip()) entries.emplace_back(log_.recNo(), of);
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
    for (const auto& [recno, of] : entries) {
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
      log8_[of].push_back(std::move(e));
    }
  }

  table::DbServer& log_;
  std::vector<SourceQso>& qsos_;
  std::vector<std::uint32_t> chosenPlace_;  // each QSO's place in the order of chosen keys
  std::vector<std::uint64_t> chosen_;       // by place: the QSO was chosen (a bit each)
  std::vector<std::vector<Log8Entry>> log8_;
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
QslMatches qslMatches(const std::vector<Log8Entry>& entries, const table::RecordBytes& src,
                      const SourceFields& fields, const MergeOptions& options) {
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
  for (const Log8Entry& e : entries) {
    if (!e.shown) continue;
    found.sent = found.sent || (options.sent.on && matches(e, options.sent, true));
    found.received = found.received || (options.received.on && matches(e, options.received, false));
  }
  return found;
}

// A source QSO to append (qsos[qso]), with what the QSL checks found for it.
struct Pick {
  std::size_t qso = 0;
  QslMatches matched;
};

// The QSOs the progress is told of at a time, while the appends are let go: about one piece of
// held appends, so that events wait a few milliseconds at most.
constexpr std::size_t kProgressGroup = 512;

bool blank(std::string_view bytes) {
  return bytes.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

// The first field of `record` whose number the log field cannot hold; empty when all fit.
std::string tooWideField(const table::RecordBytes& record, const table::WorkArea& log,
                         const std::vector<FieldPair>& pairs) {
  for (const FieldPair& p : pairs) {
    if (!p.mayOverflow) continue;
    const Value v = record.fieldGet(p.source);
    const table::FieldDescriptor* f = log.fieldInfo(p.log);
    if (v.isNumber() && f &&
        xbase::STR(v.asNumber(), int(f->width), int(f->decimals)).find('*') != std::string::npos)
      return f->name;
  }
  return {};
}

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
  // What the choice keeps beside the log goes before the QSOs go in, where the orders take the
  // most memory.
  // Only the records present at the start are read, whatever the source is.
  const std::uint32_t last = source.lastRec();
  const bool qslChecks = options.sent.on || options.received.on;
  // The callsign and log1 key of each live QSO, made once for every look of the run.
  std::vector<SourceQso> qsos;
  while (scan.next() && scan.recNo() <= last) {
    if (scan.record()[0] == '*') continue;  // deleted
    record.view(scan.record());
    SourceQso& q = qsos.emplace_back();
    q.recno = scan.recNo();
    q.call = callOf();
    if (options.newOnly) {
      const Value date = record.fieldGet(fields.date);
      const std::string day = q.call + xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date());
      q.key = day + logTime(text(record, fields.azeit));
      // Only what a later look of this run asks for is kept: the key's callsign and day, with
      // AZEIT as the log will hold it.
      q.chosenKey = day + azeit.text(record);
    }
  }
  // The look-ups go in key order, so that the pages they read follow each other; a large run
  // reads nearly every leaf of the orders it looks up, which are read first, in large pieces. The
  // other orders' pages are read only when the QSOs go in, each order's when it is written anew.
  auto run = std::make_unique<RunView>(log, qsos);
  if (options.newOnly) run->lookUpLog1(log1Length);
  if (qslChecks)  // a QSO the log has is not looked at again
    run->lookUpLog8([&](const SourceQso& q) { return !options.newOnly || !q.inLog1; });
  std::vector<Pick> picks;
  table::RawScan choosing(source);
  std::size_t next = 0;  // the first of qsos not passed yet
  while (choosing.next() && choosing.recNo() <= last) {
    if (progress) progress(choosing.recNo());
    if (choosing.record()[0] == '*') continue;  // deleted
    while (next < qsos.size() && qsos[next].recno < choosing.recNo()) ++next;
    if (next == qsos.size() || qsos[next].recno != choosing.recNo()) continue;  // recalled since
    const SourceQso& q = qsos[next];
    record.view(choosing.record());
    if (options.newOnly && run->seekLog1(q)) continue;
    std::vector<Log8Entry>* entries = qslChecks ? &run->log8Of(q) : nullptr;
    Pick pick{next, entries ? qslMatches(*entries, record, fields, options) : QslMatches()};
    if (options.newOnly) run->chooseLog1(next);
    if (entries) {
      Log8Entry entry;
      entry.band = band.number(record);
      entry.mode = mode.text(record);
      entry.gqsl = pick.matched.sent ? std::string("N") : gqsl.text(record);
      entry.eqsl = pick.matched.received ? std::string("N") : eqsl.text(record);
      entry.eqslClass = eqslClass(entry.eqsl);
      entry.dxcc = dxcc.text(record);
      RunView::chooseLog8(*entries, std::move(entry));
    }
    picks.push_back(pick);
    if (std::string field = tooWideField(record, target, pairs); !field.empty()) {
      result.tooWide = {choosing.recNo(), std::move(field)};
      return result;
    }
  }
  run.reset();
  for (SourceQso& q : qsos) {  // their memory back before the orders take theirs
    std::string().swap(q.key);
    std::string().swap(q.chosenKey);
  }

  // The log's orders are held from the first QSO to the commit at the end, unless another user
  // waits for them: their pages go out once, and the keys of the appended QSOs go in together.
  table::WriteBatch batch(target);
  // The QSOs reach the log whole, many in one write, each numbered as it is appended.
  target.holdAppends();
  table::RawScan again(source);
  const int gqslPos = target.fieldPos("GQSL"), eqslPos = target.fieldPos("EQSL"),
            callPos = target.fieldPos("CALLSIGN"), numberPos = target.fieldPos("QSONBR");
  // The progress (which may run events: another work area of this program or another process
  // may append then) is told of a group of QSOs before they go in, with nothing held.
  const std::size_t group = progress ? kProgressGroup : picks.size();
  for (std::size_t from = 0; from < picks.size() && !result.refused; from += group) {
    const std::size_t to = std::min(picks.size(), from + group);
    if (progress) {
      target.writeHeldAppends();
      for (std::size_t i = from; i < to; ++i) progress(qsos[picks[i].qso].recno);
    }
    for (std::size_t i = from; i < to; ++i) {
      const Pick& pick = picks[i];
      const SourceQso& q = qsos[pick.qso];
      while (again.recNo() < q.recno && again.next()) {
      }
      if (again.recNo() != q.recno) {  // the source lost records meanwhile
        result.refused = true;
        break;
      }
      record.view(again.record());
      if (!log.append()) {
        result.refused = true;
        break;
      }
      for (const FieldPair& p : pairs) {
        if (p.raw) {  // the new record is blank already
          const std::string_view bytes = record.fieldGetRaw(p.source);
          if (blank(bytes)) continue;
          if (bytes.find('\0') == std::string_view::npos)
            target.fieldPutRaw(p.log, bytes);
          else
            target.fieldPutRaw(p.log, blanked(std::string(bytes)));
          continue;
        }
        Value v = record.fieldGet(p.source);
        if (v.isString()) v = Value(blanked(v.asString()));
        if (p.leftTrim && v.isString()) v = Value(xbase::LTRIM(v.asString()));
        if (p.time && v.isString()) v = Value(logTime(v.asString()));
        target.fieldPut(p.log, v);
      }
      target.fieldPut(callPos, Value(q.call));
      if (pick.matched.sent) target.fieldPut(gqslPos, Value("N"));
      if (pick.matched.received) target.fieldPut(eqslPos, Value("N"));
      target.fieldPut(numberPos, Value(double(log.recNo())));
      // Each QSO reaches the table whole with its piece; the disk is synced once, at the end.
      ++result.appended;
    }
  }
  // Their memory back before the orders' new pages take theirs.
  std::vector<Pick>().swap(picks);
  std::vector<SourceQso>().swap(qsos);
  if (!log.commit()) result.failed = true;
  batch.end();
  return result;
}

}  // namespace logbook
