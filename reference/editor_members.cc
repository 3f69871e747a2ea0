#include "reference/editor_member.h"

namespace reference {

std::span<const EditorMember* const> editorMembers() {
  static const EditorMember* const members[] = {&kCountryMember};
  return members;
}

}  // namespace reference
