// QSOEINGABE: the QSO input record, one contact on its way from the QSO entry window to a table
// with the log record layout. A plain value object: one field per log field but QSONBR, each read
// by GET<name> and written by PUT<name>. It checks, pads and trims nothing; field widths apply
// only when the writer puts the values into the table. The two date writers take text in the
// program's date format (PUTDATUM "24.12.2004"); text that denotes no date gives the empty date.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace qso {

class QSOEINGABE : public xbase::Object {
 public:
  // The text fields, in declaration order; AWARD1..AWARD15 come last.
  enum Text : std::size_t {
    kPrefix,
    kCall,
    kSuffix,
    kQrg,
    kMode,
    kErpt,
    kGrpt,
    kEqsl,
    kGqsl,
    kRig,
    kPwr,
    kName,
    kQth,
    kLocator,
    kDok,
    kDig,
    kIota,
    kSpezial,
    kQslMgr,
    kAzeit,
    kBem,
    kEzeit,
    kZone,
    kDxcc,
    kCn,
    kSqsl,
    kWae,
    kDistrict,
    kWpx,
    kSatMode,
    kSatName,
    kQthRef,
    kItu,
    kQslType,
    kLotw,
    kUsState,
    kUsCounty,
    kTx,
    kAnt,
    kAward1,
    kTextCount = kAward1 + 15
  };

  QSOEINGABE() = default;
  xbase::Symbol className() const override;

  const std::string& text(Text field) const { return texts_[field]; }
  const std::string& put(Text field, std::string value) { return texts_[field] = std::move(value); }

  // The accessor name of a text field without its GET/PUT ("PREFIX", "AZEIT", "AWARD15").
  static std::string_view textName(Text field);

  xbase::Date GETDATUM() const { return datum_; }
  xbase::Date GETQSLRDATE() const { return qslrDate_; }
  // Stores the date the text denotes in the current date format; returns the text.
  std::string PUTDATUM(std::string text);
  std::string PUTQSLRDATE(std::string text);
  std::uint32_t GETBAND() const { return band_; }
  std::uint32_t PUTBAND(std::uint32_t band) { return band_ = band; }
  std::int32_t GETPOINTS() const { return points_; }
  std::int32_t PUTPOINTS(std::int32_t points) { return points_ = points; }

  // The read accessors, then the write accessors, in the order of the class's accessor table.
  static const std::array<std::string_view, 116>& accessorNames();

 private:
  std::array<std::string, kTextCount> texts_;
  xbase::Date datum_;
  std::uint32_t band_ = 0;
  std::int32_t points_ = 0;
  xbase::Date qslrDate_;
};

// Registers QSOEINGABE by name with its accessors (created without arguments).
void registerQsoRecordClass();

}  // namespace qso
