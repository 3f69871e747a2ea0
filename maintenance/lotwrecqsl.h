// LOTWRECQSL: the dialog that books the confirmations of a downloaded LoTW report into the
// active log (maintenance/lotw_import.h), optionally listing them in LOTW_PROTOCOL.TXT of the
// program folder.
#pragma once

#include "maintenance/layouts/lotw_layouts.h"
#include "maintenance/lotw_report.h"

namespace maintenance {

class LOTWRECQSL : public LOTWRECQSL_VO {
 public:
  // "Update QSL Status" ticked, "Write Protocol File" not.
  explicit LOTWRECQSL(gui::Window* owner);
  xbase::Symbol className() const override;

  void BROWSEPB();
  // One run over the report named in LOTWREPORTFILE; Start is grey meanwhile.
  void STARTPB();
  void READADIFRECORD();
  // Whether the file named in LOTWREPORTFILE can be opened for reading.
  bool OPENLOTWREPORTFILE() const;

 private:
  void clearValues();
  void showRecord(const LotwRecord& record, int read, int booked);
  void set(const char* field, const std::string& text);
};

}  // namespace maintenance
