// The log record's fields and its thirteen index keys, for expression tests and benchmarks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/binding.h"

namespace xbase::testing {

// The schema is built once, on the first call, and then shared, so the records made here all refer
// to the same object. The order of the fields fixes the indexes that blankLogRecord() uses.
inline std::shared_ptr<const Schema> logSchema() {
  static const auto schema = [] {
    std::vector<FieldInfo> f = {
        {Symbol("PREFIX"), 'C', 8},   {Symbol("CALLSIGN"), 'C', 10}, {Symbol("SUFFIX"), 'C', 6},
        {Symbol("DATUM"), 'D', 8},    {Symbol("AZEIT"), 'C', 5},     {Symbol("EZEIT"), 'C', 5},
        {Symbol("MODE"), 'C', 8},     {Symbol("FREQ"), 'C', 16},     {Symbol("ERPT"), 'C', 7},
        {Symbol("GRPT"), 'C', 7},     {Symbol("DOK"), 'C', 12},      {Symbol("OP_NAME"), 'C', 15},
        {Symbol("ORT"), 'C', 25},     {Symbol("LOCATOR"), 'C', 6},   {Symbol("ZONE"), 'C', 2},
        {Symbol("DIG"), 'C', 6},      {Symbol("BEM"), 'C', 50},      {Symbol("PWR"), 'C', 4},
        {Symbol("GQSL"), 'C', 1},     {Symbol("EQSL"), 'C', 1},      {Symbol("BAND"), 'N', 3},
        {Symbol("DXCC"), 'C', 5},     {Symbol("CN"), 'C', 2},        {Symbol("SPEZ"), 'C', 30},
        {Symbol("SQSL"), 'C', 1},     {Symbol("RIG"), 'C', 4},       {Symbol("WAE"), 'C', 5},
        {Symbol("QSLMGR"), 'C', 8},   {Symbol("DISTRICT"), 'C', 3},  {Symbol("WPX"), 'C', 5},
        {Symbol("IOTA"), 'C', 5},     {Symbol("POINTS"), 'N', 6},    {Symbol("SATMODE"), 'C', 2},
        {Symbol("SATNAME"), 'C', 10}, {Symbol("QTHREF"), 'C', 2},    {Symbol("ITU"), 'C', 2},
        {Symbol("QSLTYPE"), 'C', 1},  {Symbol("QSONBR"), 'N', 8},    {Symbol("LOTW_STATE"), 'C', 1},
        {Symbol("QSLRDATE"), 'D', 8}, {Symbol("USSTATE"), 'C', 2},   {Symbol("USCOUNTY"), 'C', 22},
        {Symbol("TX"), 'C', 4},       {Symbol("ANT"), 'C', 4},
    };
    for (int i = 1; i <= 15; ++i) f.push_back({Symbol("AWARD" + std::to_string(i)), 'C', 10});
    return std::make_shared<const Schema>(std::move(f));
  }();
  return schema;
}

// The status letter of a QSO from EQSL, as every award key computes it.
inline const std::string kStatus =
    "if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))";

// width is the full length of the key in characters, the sum of its parts: CALLSIGN, DTOS(DATUM)
// and AZEIT give 10 + 8 + 5 = 23.
struct LogKey {
  std::string text;
  int width;
};

// log1 ... log13 with their key lengths.
inline const std::vector<LogKey>& logKeys() {
  // kStatus adds one letter: N, J and E stay, R becomes E, and anything else becomes J. The second
  // key is thus 5 + 3 + 1 + 8 = 17. One entry spells the status out with a different case of IF,
  // and another writes Str, so names have to match in either case.
  static const std::vector<LogKey> keys = {
      {"CALLSIGN+DTOS(DATUM)+AZEIT", 23},
      {"DXCC+STR(BAND)+" + kStatus + "+MODE", 17},
      {"ZONE+STR(BAND)+" + kStatus + "+MODE", 14},
      {"DOK+DXCC+Str(BAND)+" + kStatus + "+MODE", 29},
      {"LOCATOR+STR(BAND)+" + kStatus + "+MODE", 18},
      {"WPX+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,IF(eqsl=='R','E','J'))+MODE",
       17},
      {"IOTA+STR(BAND)+" + kStatus + "+MODE", 17},
      {"CALLSIGN+STR(BAND)+" + kStatus + "+MODE", 22},
      {"LEFT(LOCATOR,4)+STR(BAND)+" + kStatus + "+MODE", 16},
      {"WAE+STR(BAND)+" + kStatus + "+MODE", 17},
      {"CALLSIGN+DXCC+DTOS(DATUM)+AZEIT", 28},
      {"CALLSIGN+STR(BAND)", 13},
      {"USSTATE+STR(BAND)+" + kStatus + "+MODE", 14},
  };
  return keys;
}

// A log record with every text field blank-padded to its width.
inline std::unique_ptr<MemoryRecord> blankLogRecord() {
  auto schema = logSchema();
  auto record = std::make_unique<MemoryRecord>(schema);
  for (int i = 0; i < schema->size(); ++i) {
    const FieldInfo& f = schema->field(i);
    // Blanks and widths matter because the keys join the parts as they are. The number carries its
    // field's width, so STR(BAND) gives three characters even for 0, and the empty date gives
    // eight blanks through DTOS. A blank record therefore still yields keys of full length.
    if (f.type == 'C')
      record->set(i, Value(std::string(static_cast<std::size_t>(f.width), ' ')));
    else if (f.type == 'N')
      record->set(i, Value(Number{0, false, static_cast<std::int16_t>(f.width), 0}));
    else if (f.type == 'D')
      record->set(i, Value(Date()));
  }
  return record;
}

// A QSO with DL1ABC on 20 m SSB, 15 March 2024 12:00, with the given EQSL and LOTW_STATE.
inline std::unique_ptr<MemoryRecord> sampleLogRecord(std::string_view eqsl = "Y",
                                                     std::string_view lotw = " ") {
  // Starts from the blank record, so fields not set below keep their blanks, zeros or empty dates.
  // The default EQSL of "Y" is none of the listed letters and gives status J.
  auto r = blankLogRecord();
  // Texts are written out to their field width, here 10. CALLSIGN+STR(BAND) then becomes "DL1ABC
  // 20", the 13 characters logKeys() states.
  r->set(Symbol("CALLSIGN"), Value("DL1ABC    "));
  r->set(Symbol("DXCC"), Value("DL   "));
  // Width 3 repeats the schema's width for BAND; without it STR would fall back to ten characters
  // and lengthen the keys.
  r->set(Symbol("BAND"), Value(Number{20, false, 3, 0}));
  r->set(Symbol("MODE"), Value("SSB     "));
  r->set(Symbol("DATUM"), Value(Date::fromYmd(2024, 3, 15)));
  r->set(Symbol("AZEIT"), Value("12:00"));
  r->set(Symbol("EQSL"), Value(eqsl));
  r->set(Symbol("LOTW_STATE"), Value(lotw));
  return r;
}

}  // namespace xbase::testing
