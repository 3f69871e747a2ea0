// What every user of the callbook engine shares: which source's answer is taken, the values one
// source gives, and how they go into a QSO's fields. The QSO entry's callbook page, the callbook
// window with its owners and the log refresh decide by these rules alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "radio/callbook_order.h"

namespace xbase {
class Object;
}

namespace lookups {

// The values a source hands to a QSO.
struct CallbookCopy {
  std::string qth, name, locator, state, county, manager;
  bool usa = false;
};

// The source whose answer is taken: the first in the search order `order` (DEF_CD_SORDER) for
// which `hasData` holds; kNoSource when none has data or the order names no first source.
radio::CallbookSource chosenCallbookSource(
    std::string_view order, const std::function<bool(radio::CallbookSource)>& hasData);

// Whether the engine `engine` (a CBSEARCH, reached by its property names) holds an answer of `s`.
bool callbookHasData(xbase::Object& engine, radio::CallbookSource s);

// The values of source `s` in `engine`: name and city always; state, county and locator only
// from a US station when `s` is the RACB CD; the manager from the online or HamCall answer, or,
// for the RACB CD when `managerFromCd`, the CD's manager file entry for the record's manager
// number. Empty when `s` has no answer.
CallbookCopy callbookCopyOf(xbase::Object& engine, radio::CallbookSource s, bool managerFromCd);

// The fields a user copies.
struct CallbookFieldChoice {
  bool name = false, qth = false, locator = false, usState = false, manager = false;
};

// How values reach the fields. Complete: a field is written only when its stored value, trimmed,
// is empty; USSTATE and USCOUNTY are tested one by one. Overwrite: every chosen field is written;
// with `keepWhereEmpty` a field keeps its value when the callbook gives it none, and USSTATE and
// USCOUNTY go together by the state.
enum class CallbookCopyMode { kComplete, kOverwrite };
struct CallbookFieldAccess {
  std::function<std::string(const char* field)> get;
  std::function<void(const char* field, const std::string& value)> put;
};
void copyCallbookFields(const CallbookCopy& copy, const CallbookFieldChoice& chosen,
                        CallbookCopyMode mode, bool keepWhereEmpty,
                        const CallbookFieldAccess& fields);

}  // namespace lookups
