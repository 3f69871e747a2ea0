// Key strokes in the terminal's keyboard line.
#include "cluster/keyboard_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace cluster::terminal {
namespace {

// A key stroke as the edit control sees it: the line holds `line` before the stroke.
struct Stroke {
  int key;
  int character;
  std::string line;
};

std::vector<std::string> sent(KeyboardLine& keys, const std::vector<Stroke>& strokes,
                              const KeySettings& settings) {
  std::vector<std::string> out;
  for (const Stroke& s : strokes) {
    KeyResult r = keys.keyDown(s.key, s.character, s.line, settings);
    if (!r.send.empty()) out.push_back(r.send);
  }
  return out;
}

// Typing `text` and Enter, one stroke a character.
std::vector<Stroke> typed(const std::string& text) {
  std::vector<Stroke> strokes;
  for (std::size_t i = 0; i < text.size(); ++i)
    strokes.push_back({text[i] == ' ' ? 32 : 65, text[i], text.substr(0, i)});
  strokes.push_back({kKeyEnter, 13, text});
  return strokes;
}

TEST(KeyboardLineTest, WhatEachModeSends) {
  using Sent = std::vector<std::string>;
  KeySettings packet, byWord{true, true, 27}, byChar{true, false, 27};
  KeyboardLine keys;
  // Each stroke's bytes: the last word and the CR go out with Enter.
  EXPECT_EQ(sent(keys, typed("CQ CQ DE"), byWord), (Sent{"CQ", " CQ", " DE\r"}));
  EXPECT_EQ(keys.wordStart(), 0u);
  EXPECT_EQ(sent(keys, typed("TU"), byChar), (Sent{"T", "U", "\r"}));
  EXPECT_EQ(sent(keys, typed("C DL1ABC"), packet), (Sent{"C DL1ABC\r"}));
  // Control codes go out at once in every mode; Backspace and Ctrl send nothing.
  EXPECT_EQ(sent(keys, {{67, 3, "x"}, {kKeyBack, 8, "x"}, {kKeyControl, 0, "x"}}, packet),
            (Sent{"\x03"}));
}

TEST(KeyboardLineTest, EnterAndEscapeInPacketMode) {
  KeyboardLine keys;
  KeySettings packet;
  KeyResult enter = keys.keyDown(kKeyEnter, 13, "\r\n\tC DL1ABC", packet);
  EXPECT_EQ(enter, (KeyResult{"C DL1ABC\r", true, "C DL1ABC", false}));
  EXPECT_EQ(keys.keyDown(kKeyEnter, 13, "", packet), (KeyResult{"\r", true, "", false}));
  EXPECT_EQ(keys.keyDown(kKeyEscape, 27, "abc", packet), (KeyResult{"\x1b", true, "", false}));
  EXPECT_EQ(keys.keyDown(kKeyEscape, 27, "abc", KeySettings{false, false, 0}),
            (KeyResult{"", true, "", false}));
  EXPECT_EQ(keys.keyDown(kKeyUp, 0, "abc", packet), (KeyResult{"", false, "", true}));
}

TEST(KeyboardLineTest, EscapeStartsTheNextWordAtTheLineStart) {
  KeyboardLine keys;
  KeySettings byWord{true, true, 27};
  keys.keyDown(32, ' ', "CQ", byWord);
  EXPECT_EQ(keys.wordStart(), 2u);
  keys.keyDown(kKeyEscape, 27, "CQ", byWord);
  EXPECT_EQ(keys.wordStart(), 0u);
  EXPECT_EQ(keys.keyDown(kKeyEnter, 13, "DE", byWord).send, "DE\r");
}

}  // namespace
}  // namespace cluster::terminal
