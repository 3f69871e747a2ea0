#include "data/member_registry.h"

namespace data {
namespace {

using table::FieldRow;

constexpr FieldRow kRegistry[] = {
    {"FILE_NAME", 'C', 20, 0, "@!", "File Name"},
    {"SEARCH_MEM", 'C', 1, 0, "!", "Search Mem"},
    {"MEMBERTEXT", 'C', 10, 0, "!!!!!!!!!!", "Membertext"},
    {"TO_FIELD", 'C', 1, 0, "!", "To Field"},
    {"COPY_NAME", 'C', 1, 0, "!", "Copy Name"},
    {"COPY_DOK", 'C', 1, 0, "!", "Copy Dok"},
    {"COPY_REM", 'C', 1, 0, "!", "Copy Rem"},
    {"COPY_NBR", 'C', 1, 0, "!", "Copy Nbr"},
    {"TONE", 'C', 1, 0, "!", "Tone"},
};

}  // namespace

const table::ServerDefinition& memberRegistryDefinition() {
  static const table::ServerDefinition d{
      .className = "MEMBERFILE_VO",
      .label = "MemberFile_vo",
      .fileName = "MEMBRDAT.DBF",
      .fields = kRegistry,
  };
  return d;
}

MEMBERFILE::MEMBERFILE() : TableServer(memberRegistryDefinition(), "MEMBERFILE") {
  openInProgramFolder("MEMBRDAT.DBF", "MEMBRDAT.DBF", xbase::Value(true), false);
}

void registerMemberRegistryClasses() {
  defineGeneratedClass(memberRegistryDefinition());
  defineTableClass("MEMBERFILE", memberRegistryDefinition(),
                   [](std::span<const xbase::Value>) { return std::make_shared<MEMBERFILE>(); });
}

}  // namespace data
