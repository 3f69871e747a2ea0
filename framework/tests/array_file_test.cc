/*
 * Checks how arrays are turned into a binary block and back, in memory and through files. The
 * expected bytes are put together by u32() and element(), independently of the writer, and results
 * are compared by sameContent(). Errors raised on the way land in an ErrorRecorder, which has to
 * exist before the call under test; take() hands them over and empties it, so a loop can count the
 * errors of one case at a time. The file tests add the magic text in front of the block, the
 * lookup of names and what is left in the folder after a failure.
 */
#include "framework/array_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "framework/tests/scratch_working_folder.h"
#include "platform/os/file_ops.h"
#include "platform/xbase/error_handler.h"

namespace framework {
namespace {

using namespace std::string_literals;
using xbase::Array;
using xbase::Value;

// The lowest byte goes first whatever the byte order of the host: u32(3) is 03 00 00 00.
std::string u32(std::uint32_t n) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out;
}

// The length counts the payload alone, not the 8 bytes in front of it: element(7, "abc") is the
// length 3, the code 7 and three letters, 11 bytes in all.
std::string element(std::uint32_t code, const std::string& payload) {
  return u32(static_cast<std::uint32_t>(payload.size())) + u32(code) + payload;
}

// Arrays compare by content, numbers with their integer mark.
::testing::AssertionResult sameContent(const Value& a, const Value& b) {
  // The recursion has no depth limit of its own, so it must not be given an array that contains
  // itself.
  if (a.isArray() && b.isArray()) {
    // Equal sizes are settled first, so at(i) below stays inside both arrays. Positions count from
    // 1.
    if (a.asArray().size() != b.asArray().size())
      return ::testing::AssertionFailure() << "array sizes differ";
    for (std::size_t i = 1; i <= a.asArray().size(); ++i)
      if (auto r = sameContent(a.at(i), b.at(i)); !r) return r << " at element " << i;
    return ::testing::AssertionSuccess();
  }
  if (!(a == b)) return ::testing::AssertionFailure() << a << " != " << b;
  // Checked apart from the value, so that a 2 coming back for a 2.0 fails even where == takes the
  // two as equal.
  if (a.isNumber() && a.number().integer != b.number().integer)
    return ::testing::AssertionFailure() << a << ": integer mark lost";
  return ::testing::AssertionSuccess();
}

TEST(ArrayBinTest, WritesTheDocumentedBytes) {
  // The s suffix keeps the NUL bytes; as a plain literal the text would end at the first one and
  // compare as empty.
  EXPECT_EQ(ARRAY2BIN(Array()), "\0\0\0\0"s);
  EXPECT_EQ(ARRAY2BIN(Array{1, "abc", Value()}),
            u32(3) + element(1, "\x01\0\0\0"s) + element(7, "abc") + element(0, ""));
  // A nested array is an element whose payload is a whole block with its own count, so an empty
  // one still takes four bytes.
  EXPECT_EQ(ARRAY2BIN(Array{Value(Array())}), u32(1) + element(5, "\0\0\0\0"s));
  // An empty date is stored as eight blanks, the same width as a real one.
  EXPECT_EQ(ARRAY2BIN(Array{xbase::Date()}), u32(1) + element(2, "        "));
  EXPECT_EQ(ARRAY2BIN(Array{xbase::Date::fromYmd(2024, 2, 29)}), u32(1) + element(2, "20240229"));
  EXPECT_EQ(ARRAY2BIN(Array{-1}), u32(1) + element(1, "\xff\xff\xff\xff"));
  EXPECT_EQ(ARRAY2BIN(Array{2.5}), u32(1) + element(3, "2.5"));
  EXPECT_EQ(ARRAY2BIN(Array{true, false}), u32(2) + element(8, "T") + element(8, "F"));
  EXPECT_EQ(ARRAY2BIN(Array{xbase::Symbol("Call")}), u32(1) + element(10, "CALL"));
  // Text is stored with one byte per letter, so the five letters take 5 bytes and not the 7 of
  // UTF-8. The literal is split because "\xdfe" would be read as a single escape.
  EXPECT_EQ(ARRAY2BIN(Array{"Grüße"}), u32(1) + element(7,
                                                        "Gr\xfc\xdf"
                                                        "e"));
}

TEST(ArrayBinTest, EveryStorableTypeRoundTrips) {
  Array nested{1, Array{2, "x", Array()}, Array()};
  // The 32-bit limits are the last integers that fit the four-byte form; 1 << 31 is 2147483648,
  // one past the upper limit.
  Array all{Value(),
            true,
            false,
            0,
            -1,
            std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(),
            std::int64_t{1} << 31,  // an integer beyond 32 bits goes as decimal text
            3.14,
            -0.1,
            1e300,
            1.0 / 3,
            2.0,  // not an integer: comes back as none
            xbase::Number{1e20, true, 0, 0},
            -std::numeric_limits<double>::infinity(),
            "",
            "Grüße, 73 de DL1ABC",
            xbase::Date::fromYmd(2024, 2, 29),
            xbase::Date(),
            xbase::Symbol("CALLSIGN"),
            nested};
  Value back = BIN2ARRAY(ARRAY2BIN(all));
  EXPECT_TRUE(sameContent(back, all));
  // Positions count from 1, so element 9 is 3.14.
  EXPECT_FALSE(back.at(9).number().integer);
  EXPECT_EQ(back.at(9).number().decimals, 2);  // shows as it was written
}

TEST(ArrayBinTest, ObjectsAndBlocksAreRefusedAndWrittenAsNil) {
  // className() is all that this object defines; the refusal needs nothing else from it.
  struct Thing : xbase::Object {
    xbase::Symbol className() const override { return xbase::Symbol("THING"); }
  };
  xbase::ErrorRecorder recorder;
  Array array{1, std::make_shared<Thing>(), xbase::makeBlock([](auto) { return Value(); }), 2};
  std::string bin = ARRAY2BIN(array);
  auto errors = recorder.take();
  // One error for each refused element, in the order of the array. Writing goes on after both,
  // which is why the closing 2 is still found below.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].description, "Array with object elements can't be converted");
  EXPECT_EQ(errors[1].description, "Array with codeblock elements can't be converted");
  EXPECT_EQ(errors[0].operation, "ARRAY2BIN");
  EXPECT_TRUE(sameContent(BIN2ARRAY(bin), Array{1, Value(), Value(), 2}));
}

TEST(ArrayBinTest, ASelfContainingArrayIsRefusedNotFollowedForever) {
  xbase::ErrorRecorder recorder;
  Array loop{1};
  // The array now holds itself, so a writer that followed its elements without a limit would not
  // come to an end.
  loop.add(loop);
  std::string bin = ARRAY2BIN(loop);
  auto errors = recorder.take();
  // The limit is reported once, not again at the levels above it on the way back.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].description, "Array nested too deeply can't be converted");
  EXPECT_TRUE(BIN2ARRAY(bin).isArray());
  loop.items().clear();  // break the cycle so the array can be freed
}

TEST(ArrayBinTest, CodesTheWriterDoesNotUseReadAsStrings) {
  // The payload under code 17 has a NUL inside and is expected back as "text", cut at that byte.
  std::string bin = u32(3) + element(17, "text\0junk"s) + element(99, "raw") + element(0, "");
  // The count of 3 decides where reading stops, so these bytes are not taken for a fourth element.
  bin += "trailing bytes are ignored";
  EXPECT_TRUE(sameContent(BIN2ARRAY(bin), Array{"text", "raw", Value()}));
}

// Every way a block can be damaged gives the error and, at most, the elements before the damage.
TEST(ArrayBinTest, DamagedBlocksRaiseAndKeepWhatWasRead) {
  xbase::ErrorRecorder recorder;
  struct Case {
    const char* what;
    std::string block;
    Value expected;
  };
  // Two outcomes are expected. Where the count is cut short or cannot fit the data, the result is
  // nil; 0xFFFFFFFF elements are claimed there with 8 bytes following. Where the count is
  // plausible, the array has its full size and the damaged element and those after it stay nil, so
  // two elements with the second missing give {5, nil}. Damage in a nested block keeps what that
  // block had read too.
  const Case cases[] = {
      {"empty", "", Value()},
      {"short count", "\x01\0"s, Value()},
      {"count beyond the data", u32(0xFFFFFFFF) + element(0, ""), Value()},
      {"missing element", u32(2) + element(1, "\x05\0\0\0"s) + "\0\0\0\0"s, Array{5, Value()}},
      {"length beyond the data", u32(2) + element(7, "ok") + u32(1000) + u32(7) + "abc",
       Array{"ok", Value()}},
      {"short integer", u32(1) + element(1, "\x01\0\0"s), Array{Value()}},
      {"number that is no number", u32(1) + element(3, "1.5x"), Array{Value()}},
      {"logical that is no logical", u32(1) + element(8, "X"), Array{Value()}},
      {"damaged nested block",
       u32(2) + element(7, "a") + element(5, u32(2) + element(1, "\1\0\0\0"s) + u32(100) + u32(7)),
       Array{"a", Array{1, Value()}}},
  };
  for (const Case& c : cases) {
    Value result = BIN2ARRAY(c.block);
    EXPECT_TRUE(sameContent(result, c.expected)) << c.what;
    // Taking the errors here empties the recorder, so the count of one belongs to this case alone.
    auto errors = recorder.take();
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].description, "Illegal binary array format");
    EXPECT_EQ(errors[0].operation, "BIN2ARRAY");
    EXPECT_EQ(errors[0].kind, xbase::ErrorKind::kCorrupt);
  }
}

TEST(ArrayBinTest, NoCutOrFlippedByteCrashesOrOverReads) {
  xbase::ErrorRecorder recorder;
  Array sample{1, "abc", Array{2.5, Array{xbase::Symbol("X"), true}},
               xbase::Date::fromYmd(2000, 1, 1)};
  std::string bin = ARRAY2BIN(sample);
  // The loop stops before the full length, since the whole block is valid. A shorter one lacks
  // bytes that a count or length promises, so it must raise an error.
  for (std::size_t n = 0; n < bin.size(); ++n) {
    // A copy of exactly n bytes, so a sanitiser sees any read past it.
    std::string cut = bin.substr(0, n);
    BIN2ARRAY(cut);
    EXPECT_FALSE(recorder.take().empty()) << "cut at " << n;
  }
  // The fixed seed gives the same 5000 damaged blocks in each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 5000; ++i) {
    std::string damaged = bin;
    damaged[random() % damaged.size()] = static_cast<char>(random());
    // No result is checked, because a changed byte may leave a valid block, such as "xbc" for
    // "abc". The call just has to return.
    BIN2ARRAY(damaged);
  }
  // How many of those blocks were refused is not laid down, so their errors are dropped uncounted.
  recorder.take();
}

TEST(ArrayBinTest, DeepNestingIsBounded) {
  xbase::ErrorRecorder recorder;
  std::string block = u32(0);
  // Each turn wraps the block so far as the single element of a new one, which ends ten wrappings
  // beyond the limit.
  for (int depth = 0; depth < kMaxArrayDepth + 10; ++depth) block = u32(1) + element(5, block);
  EXPECT_TRUE(BIN2ARRAY(block).isArray());
  EXPECT_EQ(recorder.take().size(), 1u);

  Array deep;
  // Starting from one empty array, the loop adds kMaxArrayDepth - 1 levels around it. That makes
  // kMaxArrayDepth in all, which must still pass both ways without an error.
  for (int depth = 1; depth < kMaxArrayDepth; ++depth) deep = Array{deep};
  Value back = BIN2ARRAY(ARRAY2BIN(deep));
  EXPECT_TRUE(recorder.empty()) << recorder.summary();
  EXPECT_TRUE(sameContent(back, deep));
}

// The names in these tests are relative and land in the scratch working folder, so a test can
// count the files it left behind.
class ArrayFileTest : public ::testing::Test {
 protected:
  testing::ScratchWorkingFolder folder_;
  xbase::ErrorRecorder recorder_;
};

TEST_F(ArrayFileTest, FileIsMagicAndBlock) {
  ASSERT_TRUE(ARRAY2FILE("empty.arr", Array()));
  // Twelve letters of magic, then the block of an empty array, which is its count of zero.
  EXPECT_EQ(folder_.read("empty.arr"), "Velmar-Array\0\0\0\0"s);
  EXPECT_TRUE(sameContent(FILE2ARRAY("empty.arr"), Array()));

  Array data{"DL1ABC", 14.074, Array{1, 2}, xbase::Date::fromYmd(1999, 12, 31)};
  // The folder sub does not exist; the name still has to lead back to the working folder.
  ASSERT_TRUE(ARRAY2FILE("sub\\..\\DATA.ARR", data));
  EXPECT_TRUE(sameContent(FILE2ARRAY("data.arr"), data));  // names ignore case
  ASSERT_TRUE(ARRAY2FILE("data.arr", Array{1}));           // replaces the whole content
  EXPECT_TRUE(sameContent(FILE2ARRAY("DATA.ARR"), Array{1}));
  EXPECT_TRUE(recorder_.empty()) << recorder_.summary();
  // Two entries, empty.arr and the data file: the second spelling made no file of its own and no
  // temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 2);
}

TEST_F(ArrayFileTest, ForeignMissingAndEmptyFilesGiveNilQuietly) {
  folder_.write("empty.arr", "");
  // Differs from the magic in its last letter alone and carries a valid empty block, so the
  // comparison of the magic is what must turn it away.
  folder_.write("other.arr", "Velmar-Arrax\0\0\0\0"s);
  folder_.write("short.arr", "Velmar");
  EXPECT_TRUE(FILE2ARRAY("missing.arr").isNil());
  EXPECT_TRUE(FILE2ARRAY("empty.arr").isNil());
  EXPECT_TRUE(FILE2ARRAY("other.arr").isNil());
  EXPECT_TRUE(FILE2ARRAY("short.arr").isNil());
  EXPECT_TRUE(recorder_.empty()) << recorder_.summary();

  folder_.write("magic.arr", "Velmar-Array");  // the magic alone: a block cut short
  EXPECT_TRUE(FILE2ARRAY("magic.arr").isNil());
  // Once the magic matches, the file counts as an array file, and damage is then an error instead
  // of a quiet nil.
  EXPECT_EQ(recorder_.take().size(), 1u);
}

// What is no plain file is not read: a FIFO would hold the caller for ever, /dev/zero would be
// read without end. The refusal names its reason.
TEST_F(ArrayFileTest, AFolderFifoOrDeviceIsRefusedWithItsReason) {
  std::filesystem::create_directory(folder_.path() / "folder.arr");
  ASSERT_EQ(::mkfifo((folder_.path() / "fifo.arr").c_str(), 0600), 0);
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {{"folder.arr", "is a folder"},
               {"fifo.arr", "is not a plain file"},
               {"/dev/zero", "is not a plain file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(FILE2ARRAY(c.name).isNil());
    const std::vector<xbase::Error> errors = recorder_.take();
    ASSERT_EQ(errors.size(), 1u);
    // The reason is searched for inside the description, which leaves the rest of the wording
    // free.
    EXPECT_NE(errors[0].description.find(c.reason), std::string::npos) << errors[0].description;
  }
}

TEST_F(ArrayFileTest, FailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(ARRAY2FILE("keep.arr", Array{"old"}));
  {
    // The fault lasts for this block; the reads and the write after it run without it.
    os::ReplaceFaultGuard fault([] { return ENOSPC; });
    EXPECT_FALSE(ARRAY2FILE("keep.arr", Array{"new"}));
  }
  EXPECT_TRUE(sameContent(FILE2ARRAY("keep.arr"), Array{"old"}));
  // A single entry shows that the failed write left no half-written file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  // A missing folder is not created on the way; the write fails.
  EXPECT_FALSE(ARRAY2FILE("NoFolder\\x.arr", Array()));
}

}  // namespace
}  // namespace framework
