// What one member of the reference-table editor family is: its class word, its table, its three
// layouts, its grid section and texts. The family's window and pages are built once from it.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "framework/grid/grid_build.h"
#include "platform/gui/layout.h"

namespace gui {
class Window;
}
namespace table {
class DbServer;
}

namespace reference {

// A grid column whose caption double-click selects an order of the member's index file.
struct SortColumn {
  std::string_view field;
  std::string_view order;
};

struct EditorMember {
  std::string_view word =
      {};  // "PREFIX": PREFIXUPDATE, TABPREFIXBROWSE, TABPREFIXFORM, PREFIXBROWSER
  const gui::LayoutSpec* window = nullptr;
  const gui::LayoutSpec* browse = nullptr;
  const gui::LayoutSpec* form = nullptr;
  // Layout variant 1: Enter and the arrow keys move between the window's fields.
  bool windowKeys = true;
  std::string_view section = {};      // grid section of the layout file
  std::string_view positionKey = {};  // key of the window's placement in WindowPos
  int searchX = 200;                  // left edge of the search label in the toolbar, pixels
  int searchWidth = 80;               // of the search box, pixels
  int searchLabel = 1894;             // language text of the search label
  int questionTitle = 1899;           // language text of the questions' title
  bool askBeforeNew = true;           // New asks before it appends
  bool gridTakesFocus = false;        // the grid page takes the focus itself when shown
  std::string_view firstField = {};   // the form's first edit
  std::span<const framework::CaptionNumber> captions = {};
  std::span<const char* const> fallbackFields = {};  // grid columns when the section is missing
  // Columns that choose the order, the first chosen at opening; the order in force has its
  // caption red, the others blue. Empty, or when the grid lacks one of them: no choice.
  std::span<const SortColumn> sortColumns = {};
  std::string_view sortIndex = {};  // the index file in the program folder holding their orders
  // The member's table server: shared, or exclusive for the pack at close. Never null; a
  // table that cannot be opened gives a server whose used() is false.
  std::unique_ptr<table::DbServer> (*openServer)(bool shared) = nullptr;
  // Optional step after the pack at close (the country table's rebuild).
  void (*afterClose)(gui::Window& window) = nullptr;
};

// The members in the order of the shell's menu.
std::span<const EditorMember* const> editorMembers();

// Each member, defined beside its layouts.
extern const EditorMember kCountryMember;
extern const EditorMember kSpecialPrefixMember;
extern const EditorMember kPointerMember;
extern const EditorMember kSynonymMember;
extern const EditorMember kAdditionalDxccMember;
extern const EditorMember kIotaMember;
extern const EditorMember kDigListMember;
extern const EditorMember kDokMember;  // not in editorMembers(): DOKUPDATE adds to the family

}  // namespace reference
