/*
 * Checks how single field values travel between Value and the bytes of a table record. The tests
 * wrap a descriptor in a Record, write through put or set the bytes by hand, then compare the
 * stored bytes or the decoded value. A rejected value must raise and leave the record as it was.
 */
#include "internal/field_codec.h"

#include <gtest/gtest.h>

#include "platform/xbase/error.h"

namespace table {
namespace {

using xbase::Value;

struct Record {
  // field is declared before bytes, so it is filled first and bytes can take its width; f has been
  // moved from by then. The extra byte in front stands for the record's deletion flag, so the
  // field starts at offset 1.
  explicit Record(FieldDescriptor f) : field(std::move(f)), bytes(field.width + 1, ' ') {
    field.offset = 1;
  }
  std::string stored() const { return bytes.substr(1); }
  Value get(CodePage page = CodePage::kAnsi) const {
    return decodeField(field, bytes.data(), page, nullptr);
  }
  void put(const Value& v, CodePage page = CodePage::kAnsi) {
    encodeField(field, v, bytes.data(), page, nullptr);
  }
  FieldDescriptor field;
  std::string bytes;
};

TEST(FieldCodec, CharacterFieldsPadCutAndConvert) {
  Record c({"CALLSIGN", 'C', 10, 0, 0});
  c.put("DL1ABC");
  EXPECT_EQ(c.stored(), "DL1ABC    ");
  EXPECT_EQ(c.get(), Value("DL1ABC    "));
  c.put("DL1ABCDEFGHI");
  EXPECT_EQ(c.stored(), "DL1ABCDEFG");
  // Ten bytes of UTF-8 become nine in the ANSI code page, which leaves room for one blank of
  // padding.
  c.put("bestätigt");
  EXPECT_EQ(c.stored(), "best\xE4tigt ");
  c.put("\u00A0no QSO");
  EXPECT_EQ(c.stored(), "\xA0no QSO   ");
  EXPECT_THROW(c.put(Value(3)), xbase::RuntimeError);
  EXPECT_EQ(c.stored(), "\xA0no QSO   ");
}

TEST(FieldCodec, EveryByteRoundTripsThroughText) {
  Record c({"RAW", 'C', 256, 0, 0});
  for (int b = 0; b < 256; ++b) c.bytes[1 + b] = static_cast<char>(b);
  const std::string raw = c.stored();
  Value text = c.get();
  // The buffer is blanked so that the old bytes cannot pass for the result of put.
  c.bytes.assign(c.bytes.size(), ' ');
  c.put(text);
  EXPECT_EQ(c.stored(), raw);
}

TEST(FieldCodec, OemTablesReadAndWriteTheirCodePage) {
  Record c({"NAME", 'C', 3, 0, 0});
  c.bytes = " \x84\x94\x81";
  EXPECT_EQ(c.get(CodePage::kOem437), Value("äöü"));
  c.put("Äß", CodePage::kOem850);
  EXPECT_EQ(c.stored(), "\x8E\xE1 ");
}

TEST(FieldCodec, NumbersKeepWidthAndDecimals) {
  Record n({"BAND", 'N', 3, 0, 0});
  n.put(20);
  EXPECT_EQ(n.stored(), " 20");
  Value v = n.get();
  EXPECT_EQ(v.asNumber(), 20);
  EXPECT_EQ(v.number().width, 3);
  EXPECT_THROW(n.put(1000), xbase::RuntimeError);  // never stored as asterisks
  EXPECT_EQ(n.stored(), " 20");
  // A blank number reads as 0.
  n.bytes = "    ";
  EXPECT_EQ(n.get().asNumber(), 0);

  Record d({"NUM", 'N', 10, 2, 0});
  d.put(-30.444);
  EXPECT_EQ(d.stored(), "    -30.44");
  EXPECT_EQ(d.get().number().decimals, 2);
}

TEST(FieldCodec, DatesLogicalsAndBinaryTypes) {
  Record d({"DATUM", 'D', 8, 0, 0});
  d.put(xbase::Date::fromYmd(2024, 1, 5));
  EXPECT_EQ(d.stored(), "20240105");
  EXPECT_EQ(d.get(), Value(xbase::Date::fromYmd(2024, 1, 5)));
  d.put(xbase::Date());
  EXPECT_EQ(d.stored(), "        ");
  EXPECT_TRUE(d.get().asDate().empty());

  Record l({"FLAG", 'L', 1, 0, 0});
  EXPECT_EQ(l.get(), Value(false));
  l.put(true);
  EXPECT_EQ(l.stored(), "T");
  l.bytes[1] = 'y';
  EXPECT_EQ(l.get(), Value(true));

  Record i({"COUNT", 'I', 4, 0, 0});
  i.put(-2);
  EXPECT_EQ(i.stored(), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(i.get().asNumber(), -2);
  Record y({"PRICE", 'Y', 8, 0, 0});
  // The descriptor says 0 decimals, yet a Y field keeps four.
  y.put(12.3456);
  EXPECT_DOUBLE_EQ(y.get().asNumber(), 12.3456);
}

TEST(FieldCodec, MemoWithoutStoreRaises) {
  Record m({"NOTE", 'M', 10, 0, 0});
  EXPECT_EQ(m.get(), Value(""));  // the empty memo needs no file
  m.bytes = "         7";
  // The block number can be parsed without a store; fetching the content cannot be done without
  // one.
  EXPECT_EQ(memoBlock(m.field, m.bytes.data()), 7u);
  EXPECT_THROW(m.get(), xbase::RuntimeError);
}

}  // namespace
}  // namespace table
