/*
 * Hands out pointers to the reference editors' member entries as a span over a static array, valid
 * after return.
 */
#include "reference/editor_member.h"

namespace reference {

std::span<const EditorMember* const> editorMembers() {
  static const EditorMember* const members[] = {
      &kCountryMember,        &kSpecialPrefixMember, &kPointerMember, &kSynonymMember,
      &kAdditionalDxccMember, &kIotaMember,          &kDigListMember};
  return members;
}

}  // namespace reference
