// Values of an earlier QSO into the form, and page 1's worked searches run again after their
// settings or colours changed.
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput.h"
#include "qso/entry/callinput_internal.h"
#include "qso/pages/award_fields.h"
#include "qso/qso_page_helpers.h"
#include "qso/qso_prev_search.h"
#include "shell/winshell.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

// Copy items 1 to 11 and the entry field each one fills; items 12 to 26 are the award fields.
constexpr int kCopyTargets[] = {kFieldName,    kFieldQth,     kFieldLocator, kFieldDok,
                                kFieldSpezial, kFieldQslMgr,  kFieldRemarks, kFieldDig,
                                kFieldIota,    kFieldUsState, kFieldUsCounty};
constexpr int kCopyItems = 26;
constexpr int kAwardPage = 10;

}  // namespace

void CALLINPUT::FILL_PFCOPY(const xbase::Array& flags, bool on, bool emptyOnly) {
  prevCopy.aPrevCopyFields.fill(false);
  prevCopy.lPrevCopyOn = on;
  prevCopy.lPrevCopyEmptyOnly = emptyOnly;
  const std::size_t n = std::min<std::size_t>(kCopyItems, flags.size());
  for (std::size_t i = 1; i <= n; ++i) {
    const Value& flag = flags.at(i);
    prevCopy.aPrevCopyFields[i - 1] = flag.isLogic() && flag.asLogic();
  }
}

void CALLINPUT::PUTPREVIOUSQSODATA(const xbase::Array& values) {
  if (!prevCopy.lPrevCopyOn) return;
  AwardFields* awards = awardFieldsOf(tabPage(kAwardPage));
  for (int item = 1; item <= kCopyItems; ++item) {
    if (!prevCopy.aPrevCopyFields[item - 1]) continue;
    const std::string value =
        std::size_t(item) <= values.size() ? valueText(values.at(item)) : std::string();
    if (item <= int(std::size(kCopyTargets))) {
      const int field = kCopyTargets[item - 1];
      if (prevCopy.lPrevCopyEmptyOnly && !isBlank(entryText(field))) continue;
      setEntryText(field, value);
      continue;
    }
    const int award = item - int(std::size(kCopyTargets));
    if (!awards || (prevCopy.lPrevCopyEmptyOnly && !isBlank(awards->award(award)))) continue;
    awards->setAward(award, value);
  }
}

void CALLINPUT::REFRESHQSOIN() {
  if (QsoDataPage* page = dataPage()) page->CREATE_QSOINBRW();
  runWorkedSearches(*this, false);
  shell::WINSHELL* shell = shellOwner();
  // The matrix the shell has open, whoever opened it.
  gui::Window* open = shell ? shell->GETCHILD(Symbol("QSLMATRIX")) : nullptr;
  if (auto* matrix = dynamic_cast<QslMatrixLink*>(open)) rebuildQslMatrix(*matrix);
}

void defineCopyMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("FILL_PFCOPY",
             [](C& w, Value flags, Value on, Value emptyOnly) {
               w.FILL_PFCOPY(flags.isArray() ? flags.asArray() : xbase::Array(),
                             on.isLogic() && on.asLogic(),
                             emptyOnly.isLogic() && emptyOnly.asLogic());
             })
      .method("PUTPREVIOUSQSODATA",
              [](C& w, Value values) {
                w.PUTPREVIOUSQSODATA(values.isArray() ? values.asArray() : xbase::Array());
              })
      .method("REFRESHQSOIN", &C::REFRESHQSOIN);
}

}  // namespace qso
