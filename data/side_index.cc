#include "data/side_index.h"

#include <algorithm>
#include <span>

#include "data/ref_index_build.h"
#include "platform/os/file_ops.h"
#include "platform/os/file_times.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

struct SideOrder {
  std::string_view tag;
  std::string_view key;
  std::string_view captionDe;
  std::string_view captionEn;
};

enum class Open { kDefault, kExclusive, kShared };

// The entries with a fixed table in the program folder (1 to 12, 14 to 16).
struct SideEntry {
  int number;
  std::string_view table;
  std::string_view index;
  bool always;    // comes with the program: a missing table is reported
  bool ageTest;   // the outdated index is erased first
  bool progress;  // each order behind a progress report
  Open open;
  bool pack;
  std::string_view alias;  // work-area alias; empty: the table's name
  std::span<const SideOrder> orders;
};

constexpr SideOrder kDok[] = {
    {"dok", "DOK+DXCC", "DOK Datei Indizierung", "DOK File Indexing"},
    {"dxcc", "DXCC+DOK", "DOK 2 Datei Indizierung", "DOK 2 File Indexing"}};
constexpr SideOrder kStation[] = {
    {"station", "ID", "STATION Datei Indizierung", "STATION File Indexing"}};
constexpr SideOrder kAnt[] = {{"ant", "ID", "ANT Datei Indizierung", "ANT File Indexing"}};
constexpr SideOrder kTx[] = {{"tx", "ID", "TX Datei Indizierung", "TX File Indexing"}};
constexpr SideOrder kLan[] = {{"la", "REF_LA", "LA Datei Indizierung", "LA File Indexing"}};
constexpr SideOrder kLa1n[] = {{"la1", "WPR", "LA1 Datei Indizierung", "LA1 File Indexing"}};
constexpr SideOrder kLaz[] = {{"laz", "PREFIX", "LAZ Datei Indizierung", "LAZ File Indexing"}};
constexpr SideOrder kLa2[] = {{"la2", "DXCC", "LA2 Datei Indizierung", "LA2 File Indexing"}};
constexpr SideOrder kSynonym[] = {
    {"synonym", "SYNONYME", "SYNOMYM Datei Indizierung", "SYNONYM File Indexing"}};
constexpr SideOrder kNotes[] = {
    {"callsign", "CALLSIGN", "QSONOTIZ Datei Indizierung", "QSONOTIZ File Indexing"}};
constexpr SideOrder kIota[] = {{"iota", "IOTA", "IOTA Datei Indizierung", "IOTA File Indexing"}};
constexpr SideOrder kDigList[] = {
    {"digdig", "DIGNR", "DIG1 Datei Indizierung", "DIG1 File Indexing"},
    {"digcall", "CALL_AKT", "DIG2 Datei Indizierung", "DIG2 File Indexing"}};
constexpr SideOrder kTessel[] = {
    {"callsign", "CALLSIGN", "Tessel Datei Indizierung", "Tessel File Indexing"}};
constexpr SideOrder kPackDxcc[] = {{"PACKDXCC", "DXCC", "", ""}};
constexpr SideOrder kQslImage[] = {{"QSLIMAGE", "CALLSIGN", "", ""}};
constexpr SideOrder kKorrin[] = {
    {"CALLSIGN", "CALLSIGN", "VXKORRIN Datei Indizierung", "VXKORRIN File Indexing"}};

constexpr SideEntry kEntries[] = {
    {1, "DOK.DBF", "DOK.CDX", true, true, true, Open::kDefault, false, "", kDok},
    {2, "STATION.DBF", "STATION.CDX", true, true, true, Open::kDefault, false, "", kStation},
    {3, "ANT.DBF", "ANT.CDX", true, true, true, Open::kDefault, false, "", kAnt},
    {4, "TX.DBF", "TX.CDX", true, true, true, Open::kDefault, false, "", kTx},
    {5, "LAN.DBF", "LAN.CDX", true, true, true, Open::kDefault, true, "", kLan},
    {6, "LA1N.DBF", "LAWPRN.CDX", true, true, true, Open::kDefault, true, "", kLa1n},
    {7, "LAZ.DBF", "LAZ.CDX", true, true, true, Open::kDefault, true, "", kLaz},
    {8, "LA2.DBF", "LA2.CDX", true, true, true, Open::kDefault, true, "", kLa2},
    {9, "SYNONYM.DBF", "SYNONYM.CDX", true, true, true, Open::kDefault, true, "", kSynonym},
    {10, "QSONOTIZ.DBF", "QSONOTIZ.CDX", false, true, true, Open::kExclusive, false, "", kNotes},
    {11, "IOTA.DBF", "IOTA.CDX", false, true, true, Open::kDefault, false, "", kIota},
    {12, "DIG_LIST.DBF", "DIG_LIST.CDX", false, true, true, Open::kDefault, false, "", kDigList},
    {14, "PACKDXCC.DBF", "PackDXCC.CDX", false, false, false, Open::kShared, false, "VELPACK",
     kPackDxcc},
    {15, "QSLIMAGE.DBF", "QslImage.CDX", false, false, false, Open::kShared, false, "QSLIMAGE",
     kQslImage},
    {16, "VXKORRIN.DBF", "VXKORRIN.CDX", false, true, true, Open::kDefault, false, "", kKorrin},
};

constexpr std::string_view kDigLayout[] = {"DIGNR", "CALL_AKT", "VORNAME", "DOK"};

std::string describe(const xbase::Error& e) {
  return e.description.empty() ? std::string(xbase::describe(e.kind)) : e.description;
}

table::OpenOptions optionsOf(Open open) {
  switch (open) {
    case Open::kExclusive:
      return {false, false};
    case Open::kShared:
      return {true, false};
    case Open::kDefault:
      break;
  }
  return table::defaultOpenOptions();
}

class Builder {
 public:
  explicit Builder(const SideIndexOptions& options) : options_(options) {
    folder_ = options.programFolder.empty() ? os::programFolder() : options.programFolder;
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  }

  SideIndexResult run() {
    for (const SideEntry& e : kEntries) {
      if (e.number == 14) tessel();  // entry 13 comes between the fixed ones
      if (e.number == 15 && options_.checkQslImages &&
          os::fileExists(os::resolvePath(folder_ + std::string(e.table))))
        options_.checkQslImages();
      fixed(e);
    }
    members();
    return std::move(result_);
  }

 private:
  std::string inFolder(std::string_view name) const {
    return os::resolvePath(folder_ + std::string(name));
  }

  void problem(const std::string& file, std::string_view order, std::string message) {
    result_.problems.push_back({file, std::string(order), std::move(message)});
  }

  // The age test; true when an index file is still there afterwards.
  bool indexStays(const std::string& table, const std::string& index, bool ageTest) {
    if (ageTest && !eraseOutdatedIndex(table, index))
      problem(index, "", "the outdated index file cannot be erased");
    return os::fileExists(index);
  }

  void fixed(const SideEntry& e) {
    std::string table = inFolder(e.table);
    std::string index = inFolder(e.index);
    if (!os::fileExists(table)) {
      // The tables that come with the program are expected; the others are optional.
      if (e.always) problem(table, "", "the table is missing");
      return;
    }
    if (indexStays(table, index, e.ageTest)) return;

    table::WorkArea area;
    xbase::Error error;
    if (e.pack) {
      // A pack needs the table to itself; when another user holds it the deleted records stay
      // and the index is built on the shared table all the same.
      if (area.tryUse(table, e.alias, {false, false}, &error)) {
        if (!tryPack(area, table)) return;
      } else {
        result_.packSkipped.push_back(table);
      }
    }
    if (!area.used() && !area.tryUse(table, e.alias, optionsOf(e.open), &error)) {
      problem(table, "", "cannot open the table: " + describe(error));
      return;
    }
    if (e.number == 12 && !digLayout(area)) {
      result_.digListEditorEnabled = false;
      return;
    }
    build(area, index, e.orders, e.progress);
  }

  bool tryPack(table::WorkArea& area, const std::string& table) {
    try {
      area.pack();
      return true;
    } catch (const xbase::RuntimeError& r) {
      problem(table, "", "cannot pack the table: " + describe(r.error()));
      return false;
    }
  }

  static bool digLayout(const table::WorkArea& area) {
    if (area.fcount() < 4) return false;
    for (int i = 0; i < 4; ++i)
      if (area.fieldName(i + 1) != kDigLayout[i]) return false;
    return true;
  }

  void tessel() {
    if (!options_.tesselInstalled) return;
    std::string table =
        os::resolvePath(tesselDataFolder(options_.qslManagerPath, folder_) + "DIR.DBF");
    if (table.empty() || !os::fileExists(table)) return;
    std::string index = inFolder("DIR.CDX");
    if (indexStays(table, index, true)) return;
    table::WorkArea area;
    xbase::Error error;
    if (!area.tryUse(table, "", {true, true}, &error)) {
      problem(table, "", "cannot open the table: " + describe(error));
      return;
    }
    area.setFieldAlias("CALLSIGN", 1);
    build(area, index, kTessel, true);
  }

  void members() {
    for (const std::string& raw : options_.memberLists) {
      std::string name = xbase::ALLTRIM(raw);
      // The name comes from the member-list registry, a table the user edits: it may only name
      // a file inside MemberFiles.
      if (!os::isSafeFileName(name + ".DBF")) {
        problem(name, "", "not a file name of the member-list folder");
        continue;
      }
      std::string table = inFolder("MemberFiles/" + name + ".DBF");
      std::string index = inFolder("MemberFiles/" + name + ".CDX");
      if (!os::fileExists(table)) {
        problem(table, "", "the table is missing");
        continue;
      }
      if (indexStays(table, index, true)) continue;
      table::WorkArea area;
      xbase::Error error;
      if (!area.tryUse(table, "", table::defaultOpenOptions(), &error)) {
        problem(table, "", "cannot open the table: " + describe(error));
        continue;
      }
      int call = area.fieldPos("CALL");
      if (call > 0) area.setFieldAlias("CALLSIGN", call);
      std::string de = name + ".DBF Datei Indizierung ";
      std::string en = name + ".DBF File Indexing ";
      std::string de1 = de + "1", de2 = de + "2", en1 = en + "1", en2 = en + "2";
      const SideOrder orders[] = {{"CALLSIGN", "CALLSIGN", de1, en1}, {"NR", "NR", de2, en2}};
      build(area, index, orders, true);
    }
  }

  // Builds the orders one after the other, each behind its own progress report; a failed order
  // is reported and the next one is built.
  void build(table::WorkArea& area, const std::string& index, std::span<const SideOrder> orders,
             bool withProgress) {
    const IndexProgress& p = options_.progress;
    std::string_view text = options_.german ? "Indizierung läuft..." : "Indexing running...";
    bool any = false;
    for (const SideOrder& o : orders) {
      if (withProgress && p.open)
        p.open(options_.german ? o.captionDe : o.captionEn, text, std::max(area.lastRec(), 1u));
      table::BuildProgress step;
      if (withProgress && p.step) step = p.step;
      std::string failure;
      try {
        if (area.readOnly()) {
          // The engine locks the table while it builds, which a read-only open cannot.
          const ReferenceTag tag{o.tag, o.key, "", false};
          if (!writeIndexFile(area, index, std::span<const ReferenceTag>(&tag, 1), step,
                              &failure) &&
              failure.empty())
            failure = "failed";
        } else {
          xbase::Error error;
          table::OrderSpec spec{std::string(o.tag), std::string(o.key)};
          if (table::createOrder(area, index, spec, step, &error) != table::CreateResult::kOk)
            failure = describe(error);
        }
      } catch (const xbase::RuntimeError& r) {
        failure = describe(r.error());
      }
      if (withProgress && p.close) p.close();
      if (failure.empty()) {
        any = true;
      } else {
        problem(index, o.tag,
                "Error Creating Order : " + std::string(o.tag) + " (" + failure + ")");
      }
    }
    if (any) result_.built.push_back(index);
  }

  const SideIndexOptions& options_;
  std::string folder_;
  SideIndexResult result_;
};

}  // namespace

bool eraseOutdatedIndex(const std::string& table, const std::string& index) {
  if (!os::fileExists(index)) return true;
  if (!(os::fileTimeStamp(table) > os::fileTimeStamp(index))) return true;
  return table::eraseBag(os::resolvePath(index));
}

std::string tesselDataFolder(std::string_view qslManagerPath, std::string_view programFolder) {
  std::string path = xbase::ALLTRIM(qslManagerPath);
  if (path.empty()) {
    std::string folder(programFolder);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return os::resolvePath(folder + "data/");
  }
  return os::resolvePath(path + "data\\");
}

SideIndexResult buildSideIndexes(const SideIndexOptions& options) {
  return Builder(options).run();
}

}  // namespace data
