/*
 * Reads one callbook source's answer out of an engine and writes it into a QSO's fields. The steps
 * follow each other: chosenCallbookSource picks a source through a predicate, callbookCopyOf
 * collects that source's values, and copyCallbookFields decides field by field what is stored. The
 * engine is reached by property name and the QSO through two callbacks, so no state is kept here
 * between calls.
 */
#include "exchange/callbook_copy.h"

#include <optional>

#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/racb_manager.h"

namespace lookups {

using radio::CallbookSource;
using xbase::Symbol;

namespace {

const char* prefixOf(CallbookSource s) {
  return s == radio::kRacbSource ? "CB_RACB_" : s == radio::kBuckSource ? "CB_BUCK_" : "CB_QRZ_";
}

// A property the engine lacks and one that holds no string both come back as empty text. For the
// RACB source, "CITY" asks for CB_RACB_CITY.
std::string itemOf(xbase::Object& engine, CallbookSource s, const char* name) {
  const Symbol property(std::string(prefixOf(s)) + name);
  if (!xbase::hasAccess(engine, property)) return {};
  const xbase::Value v = xbase::get(engine, property);
  return v.isString() ? v.asString() : std::string();
}

bool flag(xbase::Object& engine, const char* name) {
  const Symbol property(name);
  if (!xbase::hasAccess(engine, property)) return false;
  const xbase::Value v = xbase::get(engine, property);
  return v.isLogic() && v.asLogic();
}

bool blank(const std::string& s) {
  return xbase::TRIM(s).empty();
}

}  // namespace

radio::CallbookSource chosenCallbookSource(std::string_view order,
                                           const std::function<bool(CallbookSource)>& hasData) {
  for (CallbookSource s : radio::callbookDisplayOrder(order))
    if (hasData(s)) return s;
  return radio::kNoSource;
}

bool callbookHasData(xbase::Object& engine, CallbookSource s) {
  switch (s) {
    case radio::kRacbSource:
      return flag(engine, "HASRACBDATA");
    case radio::kBuckSource:
      return flag(engine, "HASBUCKDATA");
    case radio::kOnlineSource:
      return flag(engine, "HASQRZDATA");
    default:
      return false;
  }
}

CallbookCopy callbookCopyOf(xbase::Object& engine, CallbookSource s, bool managerFromCd) {
  CallbookCopy copy;
  if (!callbookHasData(engine, s)) return copy;
  const bool racb = s == radio::kRacbSource;
  copy.usa = flag(engine, racb ? "ISUSARACB" : s == radio::kBuckSource ? "ISUSABUCK" : "ISUSAQRZ");
  copy.name = itemOf(engine, s, "OPNAME");
  copy.qth = itemOf(engine, s, "CITY");
  // A RACB record from outside the USA leaves these three empty, and an overwrite without
  // keepWhereEmpty then blanks the chosen fields.
  if (!racb || copy.usa) {
    copy.state = itemOf(engine, s, "STATE");
    copy.county = itemOf(engine, s, "COUNTY");
    copy.locator = itemOf(engine, s, "LOC");
  }
  if (!racb) {
    copy.manager = itemOf(engine, s, "QSLMGR");
  } else if (managerFromCd) {
    // MGRNR is text and the look-up wants a number; without an entry the manager stays empty.
    if (std::optional<radio::RacbManager> m =
            radio::racbManagerOnCd(xbase::VAL(itemOf(engine, s, "MGRNR"))))
      copy.manager = m->manager;
  }
  return copy;
}

void copyCallbookFields(const CallbookCopy& copy, const CallbookFieldChoice& chosen,
                        CallbookCopyMode mode, bool keepWhereEmpty,
                        const CallbookFieldAccess& fields) {
  const bool complete = mode == CallbookCopyMode::kComplete;
  const auto write = [&](const char* field, const std::string& value) {
    // Complete mode looks only at the stored value and ignores keepWhereEmpty; overwrite mode
    // looks only at the new value and never calls get.
    if (complete ? blank(fields.get(field)) : !(keepWhereEmpty && blank(value)))
      fields.put(field, value);
  };
  if (chosen.name) write("OP_NAME", copy.name);
  if (chosen.qth) write("ORT", copy.qth);
  if (chosen.locator) write("LOCATOR", copy.locator);
  if (chosen.usState) {
    if (complete || !keepWhereEmpty) {
      write("USSTATE", copy.state);
      // In complete mode a stored state does not stop an empty county from being filled.
      write("USCOUNTY", copy.county);
    } else if (!blank(copy.state)) {
      fields.put("USSTATE", copy.state);
      // The county follows the state even when it is empty, so that a new state is never left
      // beside the old state's county.
      fields.put("USCOUNTY", copy.county);
    }
  }
  if (chosen.manager) write("QSLMGR", copy.manager);
}

}  // namespace lookups
