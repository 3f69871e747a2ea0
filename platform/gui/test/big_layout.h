// A large form layout for tests and benchmarks: `count` controls of a 505x282-unit form, listed
// out of id order. Every fourth control is a label (no tab stop); the others are edits, push
// buttons and check boxes, tab stops, with owner-alignment codes of every kind. The control of
// id kBigScaledId scales with the owner (kScaleWithOwnerWidth).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/layout.h"
#include "platform/gui/owner_alignment.h"

namespace gui::testing {

inline constexpr int kBigFirstId = 1000;
inline constexpr int kBigScaledId = kBigFirstId + 1;

inline const LayoutSpec& bigLayout(int count) {
  struct Built {
    std::deque<std::string> names;
    std::vector<ControlSpec> controls;
    LayoutSpec spec;
  };
  static std::map<int, std::unique_ptr<Built>> made;
  auto& slot = made[count];
  if (slot) return slot->spec;
  slot = std::make_unique<Built>();
  static constexpr const char* kClasses[] = {"FIXEDTEXT", "SINGLELINEEDIT", "PUSHBUTTON",
                                             "CHECKBOX"};
  static constexpr std::uint16_t kCodes[] = {0,
                                             kScaleWithOwnerWidth,
                                             kFollowOwnerSize,
                                             kScaleWidthFollowHeight,
                                             kFollowOwnerBottom,
                                             kFollowOwnerCorner,
                                             kScaleBelowAndSize};
  const int columns = 10;
  const int rows = (count + columns - 1) / columns;
  for (int k = 0; k < count; ++k) {
    // A permutation of the ids, so the table is not in creation order.
    const int i = static_cast<int>((static_cast<long long>(k) * 37 + 11) % count);
    const int kind = i % 4;
    const std::string& name = slot->names.emplace_back("F" + std::to_string(i));
    ControlSpec c;
    c.className = kClasses[kind];
    c.name = name;
    c.id = kBigFirstId + i;
    c.dlu = {4 + (i % columns) * 50, 4 + (i / columns) * (270 / rows), 46, 12};
    c.caption = kind == 1 ? std::string_view() : std::string_view(name);
    c.style = kind == 0 ? 0u : WS_TABSTOP;
    c.ownerAlignment = i == 1 ? kScaleWithOwnerWidth : kCodes[i % 7];
    if (kind == 1) c.field = {'C', 10};
    slot->controls.push_back(c);
  }
  slot->spec = LayoutSpec{.name = "BigForm_vo", .dlu = {505, 282}, .controls = slot->controls};
  return slot->spec;
}

}  // namespace gui::testing
