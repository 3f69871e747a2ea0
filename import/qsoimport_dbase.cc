// The dBase input of the import window: the run over the input table and the filling of one
// output record from the paired input fields, by each field's type letter.
#include <cmath>
#include <cstdio>

#include "import/dbase_table_check.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportfilenames.h"
#include "import/tabqsoimportformating.h"
#include "platform/gui/message_box.h"
#include "platform/table/field_descriptor.h"
#include "platform/table/work_area.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/dates.h"
#include "radio/locator.h"

namespace qsoimport {

using xbase::Value;

namespace {

std::string formatted(const char* format, double n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// A number as text without blanks: whole numbers without decimals.
std::string plainNumber(double n) {
  if (n == std::floor(n) && std::fabs(n) < 1e15) return formatted("%.0f", n);
  return formatted("%g", n);
}

// A zone as two digits with a leading zero; a zone that is no zone (0, beyond 99) stays empty,
// so that the callsign analysis can still fill it.
std::string zoneText(double n) {
  const int zone = int(n);
  if (zone <= 0 || zone > 99) return {};
  return formatted("%02.0f", double(zone));
}

// The type letter the fill steps convert a field by. Other engines keep the same values under
// letters of their own: FoxPro's float and Visual FoxPro's integer, double and currency are
// numbers, its varchar is text and its date-time a date (the QSO date; its time of day is not
// taken).
std::string convertedType(const table::FieldDescriptor& f) {
  switch (f.type) {
    case 'F':
    case 'I':
    case 'Y':
      return "N";
    case 'B':
      return f.width == 8 ? "N" : "B";  // dBase's ten-byte B is a memo
    case 'V':
      return "C";
    case 'T':
      return "D";
    default:
      return std::string(1, f.type);
  }
}

}  // namespace

std::string QSOIMPORT::dbaseText(const Value& v) {
  if (v.isString()) return xbase::TRIM(v.asString());
  if (v.isLogic()) return v.asLogic() ? "T" : "F";
  if (v.isNumber()) return plainNumber(v.asNumber());
  if (v.isDate()) return xbase::DTOS(v.asDate());
  return {};
}

void QSOIMPORT::unconverted(const DbfMapping& row, const Value& v) {
  // A memo, logical or other field the log field takes no value of: said, not left out silently.
  if (const std::string text = dbaseText(v); !text.empty())
    losses_.add(ImportLosses::kUnreadable, row.inputField, text);
}

void QSOIMPORT::putDbase(const char* field, const Value& v, const char* caption) {
  if (v.isString() && tooLong(*output_, field, v.asString())) {
    std::string_view source = caption;
    for (const DbfMapping& m : mapping_)
      if (m.caption == caption) {
        source = m.inputField;
        break;
      }
    losses_.add(ImportLosses::kCut, source, xbase::TRIM(v.asString()));
  }
  output_->fieldPut(field, v);
}

void QSOIMPORT::runDbase() {
  const TABQSOIMPORTFORMATING* format = formatPage();
  if (format) setDateForm(format->GETDATEFORM());
  if (!openOutput()) return;
  TABQSOIMPORTDBFNAMES* page = dbfPage();
  mapping_ = page ? page->GETLVINPUTFIELDS() : std::vector<DbfMapping>{};
  if (mapping_.empty())
    gui::messageBox(this, "No Fields selected!", "Error", gui::MB_OK | gui::MB_ICONHAND);
  std::string name = page ? page->GETINPUTDBFNAME() : std::string();
  // Pairings read from a definition file before any table was chosen name no table: the run
  // reads the one the file names page names, which its check has just passed.
  if (xbase::ALLTRIM(name).empty())
    if (const TABQSOIMPORTFILENAMES* names = fileNamesPage()) name = names->GETINPFILENAME();
  auto in = std::make_shared<table::WorkArea>();
  xbase::Error error;
  // Read only: the run changes nothing of the table it reads.
  if (in->tryUse(name, "__il", {.shared = false, .readOnly = true}, &error)) {
    input_ = in;
  } else {
    gui::messageBox(this, "Cannot open " + name + "\n\n" + tableErrorText(error), "Error",
                    gui::MB_OK | gui::MB_ICONHAND);
  }
  if (!input_ || mapping_.empty()) {
    closeRunTables();
    return;
  }
  // Each pairing converts by the type of the field it names in the table read, also when it came
  // from a definition file, which keeps no types.
  for (DbfMapping& m : mapping_)
    if (const int pos = input_->fieldPos(m.inputField); pos != 0)
      m.type = convertedType(*input_->fieldInfo(pos));
  // Pairings restored from a definition file for another table may name fields this one lacks.
  std::string missing;
  for (const DbfMapping& m : mapping_)
    if (input_->fieldPos(m.inputField) == 0 &&
        missing.find(" " + m.inputField + "\n") == missing.npos)
      missing += " " + m.inputField + "\n";
  if (!missing.empty())
    gui::messageBox(this,
                    "The input table has no field\n" + missing + "These fields are not imported.",
                    "QSO Import", gui::MB_OK | gui::MB_ICONEXCLAMATION);

  const std::string take = format ? format->GETTAKEQRG() : std::string("QRG");
  // Records deleted in the source table stay deleted: they are read and passed over.
  input_->setDeletedShown(true);
  int written = 0, counter = 1;
  for (input_->goTop(); !input_->eof(); input_->skip()) {
    if (input_->deleted()) continue;
    output_->append();
    fillFromDbase(take);
    if (xbase::TRIM(output_->fieldGet("DXCC").asString()).empty()) CALL_CHECK();
    CHECKEMPTYFIELDS();
    ++written;
    UPDATEQSONR(std::to_string(++counter));
    if (cancelled_) break;
    parts_ = {};
  }
  UPDATEQSONR("");
  closeRunTables();
  if (!cancelled_) reportComplete(written, 0, true);
}

void QSOIMPORT::fillFromDbase(const std::string& take) {
  table::WorkArea& in = *input_;
  // The value of the first row paired with `caption` when its type is one of `types`.
  const auto value = [&](const char* caption, std::string_view types) {
    for (const DbfMapping& m : mapping_) {
      if (m.caption != caption) continue;
      const int pos = in.fieldPos(m.inputField);
      if (pos == 0) return Value();
      if (m.type.size() != 1 || types.find(m.type[0]) == types.npos) {
        unconverted(m, in.fieldGet(pos));
        return Value();
      }
      // A blank number field holds no number, not 0 (binary numbers have no blank).
      const char stored = in.fieldInfo(pos)->type;
      if ((stored == 'N' || stored == 'F') && xbase::TRIM(in.fieldGetRaw(pos)).empty())
        return Value();
      return in.fieldGet(pos);
    }
    return Value();
  };
  const auto text = [&](const char* caption) { return value(caption, "C"); };
  const auto copy = [&](std::initializer_list<std::pair<const char*, const char*>> fields,
                        bool upper) {
    for (const auto& [caption, field] : fields) FILLNEWDBF(caption, field, upper);
  };

  if (const Value call = text("Callsign"); call.isString()) {
    SEPARATE_CALL(xbase::UPPER(call.asString()));
    putDbase("PREFIX", Value(xbase::UPPER(parts_.prefix)), "Callsign");
    putDbase("CALLSIGN", Value(xbase::UPPER(parts_.call)), "Callsign");
    putDbase("SUFFIX", Value(xbase::UPPER(parts_.suffix)), "Callsign");
  }
  if (const Value date = value("Date", "CD"); date.isDate()) {
    putDbase("DATUM", date, "Date");
  } else if (date.isString()) {
    const std::string t = xbase::ALLTRIM(date.asString());
    const xbase::Date d = t.empty() ? radio::CORRECTDATE() : GETQSODATE(t);
    if (d.empty()) unreadable(LogField::kDatum, t);
    putDbase("DATUM", Value(d), "Date");
  }
  copy({{"DXCC", "DXCC"}, {"WAE", "WAE"}, {"WPX", "WPX"}}, true);
  for (const auto& [caption, field] : {std::pair{"CQ_Zone", "ZONE"}, {"ITU_Zone", "ITU"}}) {
    const Value zone = value(caption, "CN");
    if (zone.isString()) putDbase(field, Value(zoneText(xbase::VAL(zone.asString()))), caption);
    if (zone.isNumber()) putDbase(field, Value(zoneText(zone.asNumber())), caption);
  }
  copy({{"Continent", "CN"}}, true);
  copy({{"QTH", "ORT"}, {"Remarks", "BEM"}}, false);
  copy({{"US State", "USSTATE"}, {"US County", "USCOUNTY"}}, true);
  if (const Value t = text("Begin_Time"); t.isString()) {
    const std::string time = GETQSOTIME(t.asString());
    if (time.empty()) unreadable(LogField::kAzeit, t.asString());
    putDbase("AZEIT", Value(time), "Begin_Time");
  }
  if (const Value t = text("End_Time"); t.isString())
    putDbase("EZEIT", Value(endTime(t.asString())), "End_Time");
  copy({{"Mode", "MODE"}}, true);
  if (take == "QRG") {
    const Value f = value("Frequency", "CN");
    if (f.isString()) putDbase("FREQ", Value(GETQSOQRG(f.asString())), "Frequency");
    if (f.isNumber())
      putDbase("FREQ", Value(GETQSOQRG(formatted("%16.6f", f.asNumber()))), "Frequency");
  }
  if (take == "BAND") {
    const Value b = value("Band", "CN");
    if (b.isString()) putDbase("BAND", Value(xbase::VAL(b.asString())), "Band");
    if (b.isNumber()) putDbase("BAND", b, "Band");
  }
  copy({{"Received RST", "ERPT"}, {"Sent_RST", "GRPT"}, {"Name", "OP_NAME"}}, false);
  copy({{"DOK_/_DEPT", "DOK"}, {"District", "DISTRICT"}}, true);
  if (const Value l = text("Locator"); l.isString()) {
    // Other programs keep locators in small letters too (jo31ab): the same square, in capitals
    // as the text import stores it.
    const std::string locator = xbase::UPPER(l.asString());
    if (radio::LOC_CHK(xbase::TRIM(locator.substr(0, 6)), 0))
      putDbase("LOCATOR", Value(locator), "Locator");
    else
      unreadable(LogField::kLocator, locator);
  }
  if (const Value dig = value("DIG", "CN"); dig.isString()) {
    putDbase("DIG", Value(xbase::PADL(xbase::ALLTRIM(dig.asString()), 6)), "DIG");
  } else if (dig.isNumber()) {
    putDbase("DIG", Value(formatted("%6.0f", dig.asNumber())), "DIG");
  }
  if (const Value t = text("IOTA"); t.isString()) {
    // EU-005 is EU005 in the log, as the other imports store it; with the hyphen it would be cut.
    std::string iota = xbase::UPPER(t.asString());
    std::erase(iota, '-');
    putDbase("IOTA", Value(iota), "IOTA");
  }
  copy({{"Special", "SPEZ"}}, false);
  if (const Value p = value("Power", "CN"); p.isString()) {
    putDbase("PWR", Value(plainNumber(xbase::VAL(p.asString()))), "Power");
  } else if (p.isNumber()) {
    putDbase("PWR", Value(plainNumber(p.asNumber())), "Power");
  }
  if (const Value p = value("Points", "CN"); p.isString()) {
    putDbase("POINTS", Value(xbase::VAL(p.asString())), "Points");
  } else if (p.isNumber()) {
    putDbase("POINTS", p, "Points");
  }
  copy({{"RIG", "RIG"}, {"TX", "TX"}, {"ANT", "ANT"}}, false);
  if (const Value q = text("Received_QSL"); q.isString()) {
    const std::string state = GETQSOEQSL(q.asString());
    if (state.empty()) unreadable(LogField::kEqsl, q.asString());
    putDbase("EQSL", Value(state), "Received_QSL");
  }
  if (const Value q = text("Sent_QSL"); q.isString()) {
    const std::string state = GETQSOGQSL(q.asString());
    if (state.empty()) unreadable(LogField::kGqsl, q.asString());
    putDbase("GQSL", Value(state), "Sent_QSL");
  }
  copy({{"QslManager", "QSLMGR"}, {"Sat_Mode", "SATMODE"}, {"Sat_Name", "SATNAME"}}, true);
  copy({{"Home QTH", "QTHREF"}}, false);
  copy({{"QSL Type", "QSLTYPE"}}, true);
  if (const Value d = value("QSL Date", "CD"); d.isDate()) {
    putDbase("QSLRDATE", d, "QSL Date");
  } else if (d.isString() && !xbase::ALLTRIM(d.asString()).empty()) {
    const xbase::Date date = GETQSODATE(d.asString());
    if (date.empty()) unreadable(LogField::kQslRDate, d.asString());
    putDbase("QSLRDATE", Value(date), "QSL Date");
  }
  copy({{"LoTW", "LOTW_STATE"}}, true);
  for (int i = 1; i <= 15; ++i) {
    const std::string caption = "Award_" + std::to_string(i);
    const std::string field = "AWARD" + std::to_string(i);
    FILLNEWDBF(caption, field, true);
  }
}

}  // namespace qsoimport
