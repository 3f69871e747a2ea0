#include "log/maintenance/log_merge.h"

#include <filesystem>
#include <span>
#include <vector>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "log/export/export_run.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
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

struct QslMatches {
  bool sent = false;
  bool received = false;
};

// For the QSL update of each direction that is on: whether an earlier QSO of the source record's
// callsign (log8: one entry per distinct callsign, band, QSL state and mode) matches. One walk
// serves both directions.
QslMatches qslMatches(table::DbServer& log, const table::WorkArea& src, const std::string& call,
                      const MergeOptions& options) {
  QslMatches found;
  if (!options.sent.on && !options.received.on) return found;
  table::WorkArea& area = log.area();
  area.setOrder("log8");
  if (log.seek(Value(call))) {
    const double band = number(src, "BAND");
    const std::string mode = text(src, "MODE"), dxcc = text(src, "DXCC");
    auto matches = [&](const QslUpdate& update, bool sent) {
      const std::string qsl = text(area, sent ? "GQSL" : "EQSL");
      const bool candidate =
          options.likeQsoInput || (sent ? qsl == "A" || qsl == "S" : qsl == "E" || qsl == "R");
      return candidate && (!update.band || number(area, "BAND") == band) &&
             (!update.mode || text(area, "MODE") == mode) &&
             (!(update.band || update.mode) || text(area, "DXCC") == dxcc);
    };
    auto open = [&] {
      return (options.sent.on && !found.sent) || (options.received.on && !found.received);
    };
    for (; open() && !log.eof() && text(area, "CALLSIGN") == call; log.skip()) {
      found.sent = found.sent || (options.sent.on && matches(options.sent, true));
      found.received = found.received || (options.received.on && matches(options.received, false));
    }
  }
  area.setOrder("log1");
  return found;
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

  target.setOrder("log1");
  // The log's orders are held from the first QSO to the commit at the end, unless another user
  // waits for them: their pages go out once, and the keys of the appended QSOs go in together,
  // sorted; the merge's own seeks see every QSO appended before.
  table::WriteBatch batch(target);
  // Only the records present at the start are read, whatever the source is.
  const std::uint32_t last = source.lastRec();
  for (source.goTop(); !source.eof() && source.recNo() <= last; source.skip()) {
    if (progress) progress(source.recNo());
    if (source.deleted()) continue;
    const std::string call =
        xbase::PADR(xbase::LEFT(text(source, "CALLSIGN"), callWidth), callWidth);
    if (options.newOnly) {
      const Value date = source.fieldGet("DATUM");
      const std::string key =
          call + xbase::DTOS(date.isDate() ? date.asDate() : xbase::Date()) + text(source, "AZEIT");
      if (log.seek(Value(key))) continue;
    }
    const QslMatches matched = qslMatches(log, source, call, options);

    if (!log.append()) {
      result.refused = true;
      break;
    }
    for (const FieldPair& p : pairs) {
      Value v = source.fieldGet(p.source);
      if (p.leftTrim && v.isString()) v = Value(xbase::LTRIM(v.asString()));
      target.fieldPut(p.log, v);
    }
    target.fieldPut("CALLSIGN", Value(call));
    if (matched.sent) target.fieldPut("GQSL", Value("N"));
    if (matched.received) target.fieldPut("EQSL", Value("N"));
    target.fieldPut("QSONBR", Value(double(log.recNo())));
    // Each QSO reaches the table whole when the log moves on; the disk is synced once, at the end.
    ++result.appended;
  }
  if (!log.commit()) result.failed = true;
  batch.end();
  return result;
}

}  // namespace logbook
