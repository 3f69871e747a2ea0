// Creation by class name of a form window or tab page built with the form arguments (owner,
// control id, server, extra value), as the shell and the tab controls create them.
#pragma once

#include "platform/gui/desktop.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/value.h"

namespace framework {

// The factory of T(owner, id, server, extra): a non-numeric id counts as 0, a value that is no
// table server as none.
template <class T>
auto formFactory() {
  return [](gui::Window* owner, xbase::Value id, xbase::Value server, xbase::Value extra) {
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    return gui::create<T>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(extra))
        .get();
  };
}

}  // namespace framework
