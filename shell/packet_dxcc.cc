/*
 * Turns log records into two-digit band statuses, either by one sorted pass over the whole log or
 * by folding in a single QSO. Both ways map the mode to a bit with modeGroupBit, merge it through
 * DxccStatus and store the text in the field named by bandField. The full build runs in a fixed
 * order: sorted reading, then the order on DXCC, then the merging of additional codes, which seeks
 * through that order, and last the removal of the deleted records.
 */
#include "shell/packet_dxcc.h"

#include <algorithm>

#include "data/additional_dxcc.h"
#include "data/index_progress.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/reference_layouts.h"
#include "data/table_lookup.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/modes.h"

namespace shell {

using xbase::ALLTRIM;
using xbase::PADR;
using xbase::Value;

namespace {

constexpr const char* kAlias = "VELPACK";

// The comparison is exact, so a lower-case letter or a trailing blank counts as unconfirmed.
bool confirmedLetter(std::string_view eqsl) {
  return eqsl == "E" || eqsl == "R";
}

// Creation and lookup both take the field name from here, so they must keep agreeing: band 160
// gives "B160".
std::string bandField(int band) {
  return "B" + std::to_string(band);
}

// Holds copies of the three groups, so a pass over the log fetches them once and not for each QSO.
struct ModeLists {
  std::vector<std::string> cw = radio::velModes().GETCWMODES();
  std::vector<std::string> ssb = radio::velModes().GETSSBMODES();
  std::vector<std::string> rtty = radio::velModes().GETRTTYMODES();
  int bit(std::string_view mode) const { return modeGroupBit(mode, cw, ssb, rtty); }
};

void raiseIfFailed(bool ok, const xbase::Error& error) {
  if (!ok) xbase::raise(error);
}

// Credits each additional code's record to its main code's (or renames it when the main code has
// none).
void mergeAdditionalCodes(table::WorkArea& pack, const std::vector<data::AdditionalDxcc>& codes) {
  // Field 1 is DXCC, so band j lies in field j + 1 and its saved status in values[j - 1].
  const int bands = pack.fcount() - 1;
  for (const data::AdditionalDxcc& code : codes) {
    if (!pack.seek(Value(PADR(code.addDxcc, 5)))) continue;
    // The seek for the main code moves the record pointer; this number leads back to the
    // additional code's record.
    const std::uint32_t added = pack.recNo();
    std::vector<DxccStatus> values;
    for (int j = 1; j <= bands; ++j)
      values.push_back(DxccStatus::parse(pack.fieldGet(j + 1).asString()));
    if (pack.seek(Value(PADR(code.dxcc, 5)))) {
      for (int j = 1; j <= bands; ++j) {
        // Digits merge bit by bit: "01" (CW worked) with "22" (SSB confirmed) gives "23".
        const DxccStatus merged =
            DxccStatus::parse(pack.fieldGet(j + 1).asString()) | values[j - 1];
        pack.fieldPut(j + 1, Value(merged.text()));
      }
      pack.goTo(added);
      pack.rlock();
      pack.deleteRecord();
    } else {
      pack.goTo(added);
      pack.fieldPut("DXCC", Value(PADR(code.dxcc, 5)));
    }
  }
}

}  // namespace

int modeGroupBit(std::string_view mode, const std::vector<std::string>& cw,
                 const std::vector<std::string>& ssb, const std::vector<std::string>& rtty) {
  const std::string wanted = ALLTRIM(mode);
  if (wanted.empty()) return 0;
  // The log keeps a submode (FT4, USB) where the groups name its ADIF mode (MFSK, SSB), as the
  // spot windows' and the awards' groups read it.
  const std::string_view adifMode = radio::groupModeOfSubmode(wanted);
  auto inGroup = [&](const std::vector<std::string>& group) {
    // Members after the sixth are ignored, and a shorter group is searched to its end.
    const auto end = group.begin() + std::min<std::size_t>(group.size(), 6);
    return std::any_of(group.begin(), end, [&](const std::string& member) {
      const std::string m = ALLTRIM(member);
      return m == wanted || (!adifMode.empty() && m == adifMode);
    });
  };
  // The first matching group wins, so a mode listed in both CW and SSB yields 1.
  if (inGroup(cw)) return 1;
  if (inGroup(ssb)) return 2;
  if (inGroup(rtty)) return 4;
  return 0;
}

DxccStatus DxccStatus::parse(std::string_view value) {
  auto digit = [&](std::size_t i) {
    return i < value.size() && value[i] >= '0' && value[i] <= '9' ? value[i] - '0' : 0;
  };
  // The mask keeps the three group bits, so each part stays within 0 to 7 and text() can write it
  // as one character; "31" reads as confirmed CW and SSB, worked CW.
  return {digit(0) & 7, digit(1) & 7};
}

std::string DxccStatus::text() const {
  return std::string{static_cast<char>('0' + confirmed), static_cast<char>('0' + worked)};
}

void DxccStatus::add(int bit, bool confirmedQsl) {
  // A bit of 0, from a mode in no group, changes nothing, even for a confirmed QSO.
  worked |= bit;
  if (confirmedQsl) confirmed |= bit;
}

DxccStatus DxccStatus::operator|(const DxccStatus& other) const {
  return {confirmed | other.confirmed, worked | other.worked};
}

bool CREATEPACKETDXCC(gui::Window* owner, bool rebuild) {
  const std::string folder = os::programFolder();
  const std::string packFile = folder + "PACKDXCC.DBF";
  const std::vector<data::AdditionalDxcc> codes = data::readAdditionalDxcc(folder);
  if (rebuild) os::deleteFile(packFile);
  if (os::fileExists(packFile)) return true;
  // Index files left from an earlier table would not describe the records written below.
  os::deleteFile(folder + "velpkdxc.CDX");
  os::deleteFile(folder + "packdxcc.CDX");

  std::vector<table::FieldSpec> fields = {{"DXCC", 'C', 5, 0}};
  for (int band : radio::velBands().GETACTIVEBANDS())
    fields.push_back({bandField(band), 'C', 2, 0});
  xbase::Error error;
  if (!table::createTable(packFile, fields, &error)) {
    xbase::raise(error);
    return true;
  }

  table::DbServer log;
  log.init(Value(data::logTablePath()), Value(true));
  if (log.used()) log.area().clearIndex();
  // The key puts all QSOs of one entity together and, within it, those of one band, which the
  // nested loops below rely on.
  if (!data::CREATEINDEX(log, owner, "velpkdxc", folder + "velpkdxc", "DXCC+STR(BAND)", {}, false,
                         "Index file for Packet", "Index file 1 of 1")) {
    // Read in any other order the status would come out wrong; the next start tries again.
    os::deleteFile(packFile);
    return true;
  }

  table::WorkArea pack;
  // Opened exclusively, as pack() at the end needs.
  pack.use(packFile, kAlias, {.shared = false, .readOnly = false});
  {
    table::WorkArea& area = log.area();
    const ModeLists modes;
    const std::uint32_t records = area.lastRec();
    data::IndexProgress progress(owner, lang::text(2087), lang::text(2088), records);
    std::uint32_t visited = 0;
    auto next = [&] {
      progress.UPDATEBAR(++visited);
      area.skip();
    };
    const std::string noDxcc = xbase::SPACE(5);
    area.goTop();
    while (!area.eof()) {
      const std::string dxcc = area.fieldGet("DXCC").asString();
      if (dxcc == noDxcc) {
        next();
        continue;
      }
      // One record per run of equal DXCC; an entity whose QSOs all have band 0 still gets one,
      // with blank band fields.
      pack.append();
      pack.fieldPut("DXCC", Value(dxcc));
      while (!area.eof() && area.fieldGet("DXCC").asString() == dxcc) {
        const int band = static_cast<int>(area.fieldGet("BAND").asNumber());
        if (band == 0) {
          next();
          continue;
        }
        const int pos = pack.fieldPos(bandField(band));  // 0: a band outside the table
        DxccStatus status;
        while (!area.eof() && static_cast<int>(area.fieldGet("BAND").asNumber()) == band &&
               area.fieldGet("DXCC").asString() == dxcc) {
          // QSOs on a band without a field are still stepped over, otherwise the loops would never
          // advance.
          if (pos > 0) {
            status.add(modes.bit(area.fieldGet("MODE").asString()),
                       confirmedLetter(area.fieldGet("EQSL").asString()));
            // Rewritten after each QSO: a confirmed CW contact gives "11", an unconfirmed SSB one
            // after it "13".
            pack.fieldPut(pos, Value(status.text()));
          }
          next();
        }
      }
    }
  }

  raiseIfFailed(table::createOrder(pack, folder + "PackDXCC", {"PackDXCC", "DXCC"}, {}, &error) ==
                    table::CreateResult::kOk,
                error);
  mergeAdditionalCodes(pack, codes);
  pack.pack();
  return true;
}

bool UPDATEPACKETDXCC(std::string_view dxcc, std::string_view eqsl, std::string_view mode,
                      int band) {
  const ModeLists modes;
  const std::string folder = os::programFolder();
  const std::string packFile = folder + "PACKDXCC.DBF";
  if (!os::fileExists(packFile)) return true;

  table::WorkArea pack;
  pack.use(packFile, kAlias, {.shared = true, .readOnly = false});
  const std::string key = PADR(dxcc, 5);
  const bool found = data::seekKey(pack, folder + "PACKDXCC", "DXCC", key);
  if (!found) {
    if (!pack.append()) return true;
    pack.fieldPut("DXCC", Value(key));
    // Starts at 2 to leave the DXCC key in field 1 alone.
    for (int pos = 2; pos <= pack.fcount(); ++pos) pack.fieldPut(pos, Value("00"));
    pack.unlock();
  }
  const int pos = pack.fieldPos(bandField(band));
  // An entity appended just above stays in the table even when the band has no field.
  if (pos == 0) return true;
  DxccStatus status = DxccStatus::parse(pack.fieldGet(pos).asString());
  status.add(modes.bit(mode), confirmedLetter(eqsl));
  pack.rlock();
  pack.fieldPut(pos, Value(status.text()));
  pack.unlock();
  return true;
}

}  // namespace shell
