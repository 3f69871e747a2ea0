// The date and time functions of expression text.
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/functions_builtin.h"

namespace xbase::builtin {
namespace {

Value callDtos(const Call& c) {
  return Value(DTOS(c.date(1)));
}

Value callStod(const Call& c) {
  return Value(STOD(c.text(1)));
}

Value callDtoc(const Call& c) {
  return Value(DTOC(c.date(1)));
}

Value callCtod(const Call& c) {
  return Value(CTOD(c.text(1)));
}

Value callDay(const Call& c) {
  return Value(DAY(c.date(1)));
}

Value callMonth(const Call& c) {
  return Value(MONTH(c.date(1)));
}

Value callYear(const Call& c) {
  return Value(YEAR(c.date(1)));
}

Value callDow(const Call& c) {
  return Value(DOW(c.date(1)));
}

Value callCdow(const Call& c) {
  return Value(CDOW(c.date(1)));
}

Value callCmonth(const Call& c) {
  return Value(CMONTH(c.date(1)));
}

Value callDate(const Call&) {
  return Value(DATE());
}

Value callTime(const Call&) {
  return Value(TIME());
}

// Hundredths, as the clock of the QSO window shows them.
Value callSeconds(const Call&) {
  return numberValue(SECONDS(), 2);
}

// As long as the blank picture of the date format in force when the key is compiled.
KeyShape shapeDtoc(const ShapeCall&) {
  return {'C', static_cast<int>(charCount(DTOC(Date()))), 0};
}

constexpr Builtin kDate[] = {
    {"DTOS", 1, 1, callDtos, constantShape<'C', 8>},
    {"STOD", 1, 1, callStod, shapeDate},
    {"DTOC", 1, 1, callDtoc, shapeDtoc},
    {"CTOD", 1, 1, callCtod, shapeDate},
    {"DAY", 1, 1, callDay, shapeNumber},
    {"MONTH", 1, 1, callMonth, shapeNumber},
    {"YEAR", 1, 1, callYear, shapeNumber},
    {"DOW", 1, 1, callDow, shapeNumber},
    {"CDOW", 1, 1, callCdow, nullptr},
    {"CMONTH", 1, 1, callCmonth, nullptr},
    {"DATE", 0, 0, callDate, shapeDate},
    {"TIME", 0, 0, callTime, constantShape<'C', 8>},
    {"SECONDS", 0, 0, callSeconds, shapeNumber},
};

}  // namespace

std::span<const Builtin> dateFunctions() {
  return kDate;
}

}  // namespace xbase::builtin
