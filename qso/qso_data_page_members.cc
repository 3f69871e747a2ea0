#include "platform/gui/edit.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/pages/award_fields.h"
#include "qso/prefix_dialog.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_record.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

constexpr int kAwardPage = 10;

}  // namespace

gui::Window* TABQSOIN::entryWindow() const {
  if (gui::Window* w = form()) return w;
  return owner();
}

EntryForm* TABQSOIN::entryForm() const {
  return entryFormOf(entryWindow());
}

gui::Edit* TABQSOIN::formEdit(int position) const {
  EntryForm* form = entryForm();
  return form ? form->entryEdit(position) : nullptr;
}

std::string TABQSOIN::infoText(Info display) const {
  EntryForm* form = entryForm();
  return form ? form->infoText(display) : std::string();
}

void TABQSOIN::showInfo(Info display, const std::string& text) const {
  if (EntryForm* form = entryForm()) form->showInfo(display, text);
}

std::string TABQSOIN::awardText(int n) const {
  const AwardFields* awards = awardFieldsOf(tabPage(entryWindow(), kAwardPage));
  return awards ? awards->award(n) : std::string();
}

void TABQSOIN::putAward(int n, const std::string& text) const {
  if (AwardFields* awards = awardFieldsOf(tabPage(entryWindow(), kAwardPage)))
    awards->setAward(n, text);
}

void defineEngineMembers(xbase::ClassDef<TABQSOIN>& def) {
  using T = TABQSOIN;
  def.method("CAPTINIT", &T::CAPTINIT)
      .method("SCAN_LOGFILE", &T::SCAN_LOGFILE)
      .method("FILL_WRKD_DXCC", &T::FILL_WRKD_DXCC)
      .method("FILL_WRKD_WPX", &T::FILL_WRKD_WPX)
      .method("FILL_WRKD_WAE", &T::FILL_WRKD_WAE)
      .method("FILL_WRKD_WAZ", &T::FILL_WRKD_WAZ)
      .method("FILL_WRKD_CALL", &T::FILL_WRKD_CALL)
      .method("FILL_WRKD_IOTA", &T::FILL_WRKD_IOTA)
      .method("FILL_WRKD_DOK", &T::FILL_WRKD_DOK)
      .method("FILL_WRKD_LOC", &T::FILL_WRKD_LOC)
      .method("FILL_WRKD_SQR", &T::FILL_WRKD_SQR)
      .method("FILL_WRKD_WAS", &T::FILL_WRKD_WAS)
      .method("CELLDOUBLECLICK", &T::CELLDOUBLECLICK)
      .method("_BRWQSLMATRIXCOLOR", &T::BRWQSLMATRIXCOLOR)
      .assign("PUT_NBAND", &T::PUT_NBAND)
      .method("CALL_SUCH", &T::CALL_SUCH)
      .method("UPDATEQRGARR", &T::UPDATEQRGARR)
      .method("GETPREFIX", &T::GETPREFIX)
      .method("FND_DXCC", &T::FND_DXCC)
      .method("DOK_SRCH", &T::DOK_SRCH)
      .method("SRCH_MGD", &T::SRCH_MGD)
      .method("SETQSOADDVAL", &T::SETQSOADDVAL)
      .method("FILLRIGARR", &T::FILLRIGARR)
      .method("FILLTXARR", &T::FILLTXARR)
      .method("FILLANTARR", &T::FILLANTARR)
      .method("PUT_STATWIN", &T::PUT_STATWIN)
      .access("GET_OCALLSIGN", &T::GET_OCALLSIGN)
      .access("GET_OQRG", &T::GET_OQRG);
  registerQsoRecordClass();
  registerPrefixDialogClass();
}

}  // namespace qso
