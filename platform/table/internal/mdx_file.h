// dBase IV production indexes (MDX), read only: the tag directory of the file and orders built
// from it in memory.
//
// The file starts with a 544-byte header (block size at 20..23, tags in use at 28) followed by
// the tag table: up to 47 entries of 32 bytes, each with the page number of the tag's header
// (bytes 0..3, pages of 512 bytes), the tag name (4..14, NUL-padded), the key format (15; 0x08:
// descending) and the key type (20: 'C', 'N' or 'D'). A tag header holds the key length (12..13),
// the unique flag (23) and the key expression (from 24, NUL-terminated, at most 220 bytes). Every
// count, page number and length is checked against the file before use; a file that does not
// hold together is reported as damaged.
//
// The tags' B-trees are not walked: a work area attaches an MDX as an in-memory bag whose orders
// are built from the table with the stored key expressions (the same keys in the same order, equal
// keys in record order), so seek, skip, scopes and key counts work as on any order. The area must
// be read-only: the MDX is never written and the in-memory orders are not kept beside changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/error.h"

namespace table {

class WorkArea;

struct MdxTag {
  std::string name;     // as stored (upper case)
  std::string keyExpr;  // Windows-1252
  char keyType = 'C';   // 'C', 'N' or 'D'
  std::size_t keyLength = 0;
  bool unique = false;
  bool descending = false;
};

// The tags of the MDX file at `path` (native), in tag-table order. False with *error filled
// (kOpenFailed: missing or unreadable; kCorrupt: damaged).
bool readMdxTags(const std::string& path, std::vector<MdxTag>* tags, xbase::Error* error = nullptr);

// The production index of a table: same folder and base name, ".mdx" in any letter case; "" when
// there is none.
std::string productionMdxPath(const std::string& tablePath);

// Attaches the MDX `name` (bagPath rules with ".mdx"; empty: the table's production index) to the
// read-only work area `area` as a bag of in-memory orders named after its tags. Selects no order
// (select a tag by name, case-insensitively). False with *error filled when the area is not open
// read-only, the file is missing or damaged, or a key expression does not compile or evaluate.
bool attachMdx(WorkArea& area, std::string_view name = {}, xbase::Error* error = nullptr);

}  // namespace table
