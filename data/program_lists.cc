#include "data/program_lists.h"

#include <algorithm>
#include <optional>

#include "data/log_checks.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace data {

using xbase::ALLTRIM;

namespace {

std::vector<MemberFile>& memberFiles() {
  static std::vector<MemberFile> list;
  return list;
}

std::string text(const table::WorkArea& area, std::string_view field) {
  return area.fieldGet(field).asString();
}

// The entry for one registry record, or nothing when its table is not usable.
std::optional<MemberFile> memberFile(const table::WorkArea& registry) {
  std::string name = ALLTRIM(text(registry, "FILE_NAME"));
  if (name.empty() || ALLTRIM(text(registry, "SEARCH_MEM")).empty()) return std::nullopt;
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  // The name comes from a table the user fills: it must stay a file of MemberFiles.
  const std::string path = os::safeJoin(os::programFolder() + "MemberFiles", name + ".DBF");
  if (path.empty() || !ISDBFVALID(path)) return std::nullopt;

  table::WorkArea members;
  xbase::Error error;
  if (!members.tryUse(path, {}, {.shared = true, .readOnly = true}, &error)) return std::nullopt;
  for (std::string_view field : {"NR", "CALL", "NAME", "DOK", "BEMERKUNG"}) {
    if (members.fieldPos(field) == 0) return std::nullopt;
  }
  MemberFile entry;
  entry.name = name;
  entry.memberText = ALLTRIM(text(registry, "MEMBERTEXT"));
  entry.toField = text(registry, "TO_FIELD");
  entry.copyName = text(registry, "COPY_NAME");
  entry.copyDok = text(registry, "COPY_DOK");
  entry.copyRem = text(registry, "COPY_REM");
  entry.copyNbr = text(registry, "COPY_NBR");
  entry.tone = text(registry, "TONE");
  entry.callWidth = static_cast<int>(members.fieldInfo(members.fieldPos("CALL"))->width);
  return entry;
}

}  // namespace

std::vector<std::string> CREATEDXCCLIST() {
  table::WorkArea dok;
  xbase::Error error;
  if (!dok.tryUse(os::programFolder() + "dok.dbf", "dokdxcc", {.shared = true, .readOnly = true},
                  &error))
    return {"DL"};
  // A DOK struck off in the editor stays in the file until a pack can have the table.
  dok.setDeletedShown(false);
  std::vector<std::string> codes;
  for (dok.goTop(); !dok.eof(); dok.skip()) {
    std::string code = text(dok, "DXCC");
    if (!ALLTRIM(code).empty()) codes.push_back(std::move(code));
  }
  // Index order: the stored bytes.
  auto key = [](const std::string& s) { return xbase::utf8ToCp1252(s); };
  std::sort(codes.begin(), codes.end(),
            [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

const std::vector<MemberFile>& GAMEMBERFILES() {
  return memberFiles();
}

bool FILLMGDARRAY() {
  std::vector<MemberFile>& list = memberFiles();
  list.clear();
  table::WorkArea registry;
  xbase::Error error;
  if (!registry.tryUse(os::programFolder() + "MEMBRDAT.DBF", "MGD",
                       {.shared = true, .readOnly = true}, &error))
    return true;
  for (registry.goTop(); !registry.eof(); registry.skip()) {
    // A row deleted in the registry window but not packed yet is no list any more.
    if (registry.deleted()) continue;
    if (std::optional<MemberFile> entry = memberFile(registry)) list.push_back(std::move(*entry));
  }
  return true;
}

}  // namespace data
