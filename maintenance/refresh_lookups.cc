#include "maintenance/refresh_lookups.h"

#include "platform/xbase/strings.h"

namespace maintenance {

namespace {

constexpr std::size_t kManagerWidth = 8;

bool on(const std::string& flag) {
  return !flag.empty() && flag[0] != ' ';
}

// Whether `item` is one of the comma-separated items of `text`.
bool listed(std::string_view text, std::string_view item) {
  for (std::size_t at = 0;;) {
    const std::size_t comma = text.find(',', at);
    if (text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at) ==
        item)
      return true;
    if (comma == std::string_view::npos) return false;
    at = comma + 1;
  }
}

void appendItem(std::string& text, const std::string& item) {
  if (item.empty() || listed(text, item)) return;
  if (!text.empty()) text += ",";
  text += item;
}

}  // namespace

std::optional<std::string> managerInRemarks(std::string_view remarks) {
  const std::string upper = xbase::UPPER(std::string(remarks));
  std::size_t at = upper.find("MGR.");
  if (at == std::string::npos) at = upper.find("MGR:");
  if (at == std::string::npos) return std::nullopt;
  std::string manager;
  for (std::size_t i = at + 4; i < upper.size(); ++i) {
    if (static_cast<unsigned char>(upper[i]) <= 47) break;
    manager += upper[i];
  }
  // Counted in characters: a letter outside ASCII takes several bytes.
  if (xbase::LEN(manager) <= 2) return std::nullopt;
  return xbase::LEFT(manager, kManagerWidth);
}

std::optional<std::string> managerInListText(std::string_view info) {
  const std::string upper = xbase::UPPER(std::string(info));
  if (upper.rfind("QSL VIA", 0) != 0 || upper.rfind("QSL VIA HOME", 0) == 0) return std::nullopt;
  const std::size_t blank = info.size() > 8 ? info.find(' ', 8) : std::string_view::npos;
  if (blank == std::string_view::npos) return std::string();
  return std::string(info.substr(8, blank - 8));
}

MemberFields applyMemberList(const data::MemberFile& list, const MemberRecord& member,
                             MemberFields fields, bool overwrite) {
  const std::string& code = list.toField;
  if (overwrite) {
    if (code == "1" || on(list.copyRem)) fields.remarks.clear();
    if (code == "2") fields.special.clear();
  }
  if (!list.memberText.empty()) {
    std::string item = list.memberText;
    if (on(list.copyNbr)) item += ":" + member.number;
    if (code == "1") {
      appendItem(fields.remarks, item);
    } else if (code == "2") {
      appendItem(fields.special, item);
    } else if (code.size() == 1 && code[0] >= 'A' && code[0] <= 'O' && on(list.copyNbr)) {
      fields.award = code[0] - 'A' + 1;
      fields.awardNumber = member.number;
    }
  }
  if (on(list.copyRem)) appendItem(fields.remarks, member.remark);
  if (on(list.copyName)) fields.name = member.name;
  if (on(list.copyDok)) fields.dok = member.dok;
  return fields;
}

}  // namespace maintenance
