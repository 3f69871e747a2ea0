// The grid's input: keys, mouse, and the cell-edit phases.
#include <algorithm>

#include "platform/grid/grid.h"
#include "platform/gui/keyboard.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/transform.h"

namespace grid {
namespace {

constexpr int kResizeGrip = 3;  // pixels either side of a caption's right edge
constexpr int kWheelRows = 3;   // rows a wheel notch scrolls

bool refused(const xbase::Value& answer) {
  return answer.isLogic() && !answer.asLogic();
}

// Typed text as a value of the field's type.
xbase::Value typedValue(const std::string& text, const FieldDef& field) {
  switch (field.type) {
    case 'N':
      return xbase::Value(xbase::Number{xbase::VAL(text), field.decimals == 0,
                                        static_cast<std::int16_t>(field.width),
                                        static_cast<std::int16_t>(field.decimals)});
    case 'D':
      return xbase::Value(xbase::CTOD(text));
    case 'L': {
      std::string t = xbase::ALLTRIM(text);
      return xbase::Value(!t.empty() && std::string("TtYyJj").find(t[0]) != std::string::npos);
    }
    default:
      return xbase::Value(text);
  }
}

}  // namespace

std::int64_t Grid::dispatch(const gui::Message& m) {
  // The mouse, typed characters and the context menu act on the rows shown.
  if (m.msg == gui::WM_CHAR || m.msg == gui::WM_CONTEXTMENU ||
      (m.msg >= gui::WM_MOUSEMOVE && m.msg <= WM_MOUSEWHEEL))
    readWaitingPage();
  switch (m.msg) {
    case gui::WM_GETDLGCODE:
      // While editing the editor wants Enter and Esc too.
      return gui::DLGC_WANTARROWS | gui::DLGC_WANTCHARS | (editing() ? gui::DLGC_WANTALLKEYS : 0);
    case gui::WM_CHAR:
      typeChar(static_cast<char32_t>(m.wParam));
      return 0;
    case gui::WM_LBUTTONDOWN:
    case gui::WM_LBUTTONDBLCLK: {
      gui::Control::dispatch(m);  // focus and the typed event first
      mouseDown({gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)},
                m.msg == gui::WM_LBUTTONDBLCLK);
      return 0;
    }
    case gui::WM_MOUSEMOVE:
      if (drag_.kind != Drag::Kind::kNone) {
        drag_.lastX = gui::GET_X_LPARAM(m.lParam);
        drag_.moved = drag_.moved || drag_.lastX != drag_.startX;
      }
      break;
    case gui::WM_VSCROLL:
      switch (static_cast<int>(gui::LOWORD(m.wParam))) {
        case gui::SB_LINEUP:
          moveCursor(-1);
          break;
        case gui::SB_LINEDOWN:
          moveCursor(1);
          break;
        case gui::SB_PAGEUP:
          pageUp();
          break;
        case gui::SB_PAGEDOWN:
          pageDown();
          break;
        case gui::SB_TOP:
          goTop();
          break;
        case gui::SB_BOTTOM:
          goBottom();
          break;
        case gui::SB_THUMBPOSITION:
          goToPosition(std::min(100, int(gui::HIWORD(m.wParam))) / 100.0);
          break;
        default:
          break;
      }
      return 0;
    case gui::WM_HSCROLL:
      hScroll(static_cast<int>(gui::LOWORD(m.wParam)), static_cast<int>(gui::HIWORD(m.wParam)));
      return 0;
    case WM_MOUSEWHEEL: {
      if (editing()) return 0;
      // Fine-grained wheels send parts of a notch: they add up until a notch is full.
      wheelRest_ += static_cast<std::int16_t>(gui::HIWORD(m.wParam));
      int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ -= notches * WHEEL_DELTA;
      if (notches != 0) scrollRows(std::int64_t(-notches) * kWheelRows);
      return 0;
    }
    case gui::WM_RBUTTONDOWN: {
      gui::Point p{gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)};
      int row = rowAt(p.y);
      int col = columnAt(p.x);
      if (row >= 0 && col >= 0 && !editing()) {
        if (row != cursor_) moveCursor(row - cursor_);
        if (col != column_) setCurrentColumn(col + 1);
      }
      break;
    }
    case gui::WM_CONTEXTMENU: {
      // The menu of the place under the mouse; from the keyboard, the current cell's place.
      gui::Point p = screenToClient({gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)});
      if (m.lParam == -1) p = {0, rowTop(std::max(0, cursor_))};
      gui::Window::setContextMenu(menus_[static_cast<int>(placeAt(p))]);
      break;
    }
    case gui::WM_LBUTTONUP:
      gui::Control::dispatch(m);
      mouseUp({gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)});
      return 0;
    default:
      break;
  }
  return gui::Control::dispatch(m);
}

void Grid::keyDown(const gui::KeyEvent& e) {
  readWaitingPage();
  if (e.released()) return;
  int vk = e.keyCode();
  if (editing()) {
    switch (vk) {
      case gui::VK_RETURN:
        commitEdit();
        break;
      // Leaving the cell by key stores what was typed, then moves as the key says; a refused
      // value keeps the editor open.
      case gui::VK_TAB:
        if (commitEdit()) {
          const bool back = gui::isKeyDown(gui::VK_SHIFT);
          for (int p = back ? column_ : column_ + 2; p >= 1 && p <= columnOpenCount();
               p += back ? -1 : 1)
            if (setCurrentColumn(p)) break;
        }
        break;
      case gui::VK_UP:
      case gui::VK_DOWN:
      case gui::VK_PRIOR:
      case gui::VK_NEXT:
        if (commitEdit()) navigate(vk);
        break;
      case gui::VK_ESCAPE:
        cancelEdit();
        break;
      case gui::VK_LEFT:
        editor_->moveCaret(-1);
        break;
      case gui::VK_RIGHT:
        editor_->moveCaret(1);
        break;
      case gui::VK_HOME:
        editor_->caretTo(0);
        break;
      case gui::VK_END:
        editor_->caretTo(editor_->length());
        break;
      case gui::VK_DELETE:
        editor_->deleteForward();
        break;
      case gui::VK_F4:
        editor_->openChoice();
        break;
      default:
        return;
    }
    changed();
    return;
  }
  for (const KeyCommand& k : keyCommands_) {
    if (k.vk != vk) continue;
    if (xbase::Object* receiver = k.receiver.get()) xbase::sendIfPresent(*receiver, k.method);
    return;
  }
  bool control = gui::isKeyDown(gui::VK_CONTROL);
  switch (vk) {
    case gui::VK_DOWN:
    case gui::VK_UP:
    case gui::VK_NEXT:
    case gui::VK_PRIOR:
      navigate(vk);
      break;
    case gui::VK_HOME:
      if (control) {
        goTop();
      } else {
        leftColumn_ = 0;  // back to the first columns, whether or not the first is frozen
        setCurrentColumn(1);
      }
      break;
    case gui::VK_END:
      if (control)
        goBottom();
      else
        setCurrentColumn(columnOpenCount());
      break;
    case gui::VK_LEFT:
      for (int p = column_; p >= 1; --p)
        if (setCurrentColumn(p)) break;
      break;
    case gui::VK_RIGHT:
      for (int p = column_ + 2; p <= columnOpenCount(); ++p)
        if (setCurrentColumn(p)) break;
      break;
    case gui::VK_RETURN:
    case gui::VK_F1 + 1:  // F2
      beginEdit();
      break;
    default:
      break;
  }
}

void Grid::navigate(int vk) {
  switch (vk) {
    case gui::VK_DOWN:
      moveCursor(1);
      break;
    case gui::VK_UP:
      moveCursor(-1);
      break;
    case gui::VK_NEXT:
      pageDown();
      break;
    case gui::VK_PRIOR:
      pageUp();
      break;
    default:
      break;
  }
}

void Grid::focusChange(bool gained) {
  gui::Control::focusChange(gained);
  // Leaving the grid (another control, page or window) ends the edit as leaving the cell does;
  // an open choice list of a combo edit is part of the edit.
  auto* combo = dynamic_cast<ComboEdit*>(editor_.get());
  if (!gained && editing() && !(combo && combo->choiceOpen())) commitEdit();
}

void Grid::typeChar(char32_t c) {
  if (editing()) {
    if (c == 8)
      editor_->backspace();
    else if (c >= 32)
      editor_->insert(c);
    changed();
    return;
  }
  // Automatic editing: a printable key opens the editor and is its first character.
  if (autoEdit && c >= 32 && beginEdit()) {
    editor_->insert(c);
    changed();
  }
}

void Grid::mouseDown(gui::Point p, bool doubleClick) {
  int col = columnAt(p.x);
  int row = rowAt(p.y);
  if (row == -1) {
    if (col < 0) return;
    if (doubleClick) {
      auto event = std::make_shared<GridEvent>();
      event->control = value();
      event->column = xbase::Value::checked(*open_[std::size_t(col)]);
      ownerCall("CAPTIONDOUBLECLICK", {xbase::Value(event)});
      return;
    }
    // Near a caption's right edge the drag resizes, elsewhere it moves the column.
    drag_ = {};
    for (const ColumnSpan& s : visibleColumns()) {
      if (std::abs(p.x - (s.x + s.width)) <= kResizeGrip && columnResizeEnabled) {
        drag_.kind = Drag::Kind::kResize;
        drag_.column = s.index;
        break;
      }
    }
    if (drag_.kind == Drag::Kind::kNone) {
      drag_.kind = Drag::Kind::kMove;
      drag_.column = col;
    }
    drag_.startX = drag_.lastX = p.x;
    return;
  }
  if (row < 0 || col < 0) return;
  if (editing()) commitEdit();
  if (editing()) return;  // a refused value keeps the editor
  if (row != cursor_) moveCursor(row - cursor_);
  if (col != column_) setCurrentColumn(col + 1);
  if (doubleClick) {
    // The double-clicked row is the server's current record by now.
    auto event = std::make_shared<GridEvent>();
    event->control = value();
    event->column = xbase::Value::checked(*open_[std::size_t(column_)]);
    event->row = cursor_ + 1;
    event->record = xbase::Value(currentRecord());
    ownerCall("CELLDOUBLECLICK", {xbase::Value(event)});
  }
}

void Grid::mouseUp(gui::Point p) {
  Drag drag = drag_;
  drag_ = {};
  if (drag.kind == Drag::Kind::kNone || drag.column < 0 || drag.column >= columnOpenCount()) return;
  if (!drag.moved && p.x == drag.startX) {
    auto event = std::make_shared<GridEvent>();
    event->control = value();
    event->column = xbase::Value::checked(*open_[std::size_t(drag.column)]);
    ownerCall("CAPTIONCLICK", {xbase::Value(event)});
    return;
  }
  if (drag.kind == Drag::Kind::kResize) {
    int left = 0;
    for (const ColumnSpan& s : visibleColumns())
      if (s.index == drag.column) left = s.x;
    userResizeColumn(drag.column + 1, p.x - left);
  } else {
    int target = columnAt(p.x);
    if (target < 0) target = p.x < 0 ? 0 : columnOpenCount() - 1;
    userMoveColumn(drag.column + 1, target + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Cell edit

xbase::Value Grid::editEvent(int phase) {
  auto event = std::make_shared<GridEvent>();
  event->control = value();
  event->mode = phase;
  if (!open_.empty()) event->column = xbase::Value::checked(*open_[std::size_t(column_)]);
  event->row = cursor_ + 1;
  event->record = xbase::Value(currentRecord());
  if (editor_) event->editControl = xbase::Value(std::static_pointer_cast<xbase::Object>(editor_));
  return xbase::Value(event);
}

bool Grid::beginEdit() {
  readWaitingPage();
  if (editing()) return true;
  if (!editable || !source_ || rows_.empty() || open_.empty()) return false;
  Column& column = *open_[std::size_t(column_)];
  if (!column.editable || column.fieldIndex() < 0) return false;
  ensureColumnShown();  // scrolled away by the scroll bar: the editor shows
  xbase::Value answer;
  ownerCall("CELLEDIT", {editEvent(kEditStart)}, &answer);
  if (refused(answer)) {
    // Owners refuse to mark the row instead (a mark written through the server): show it.
    refreshCurrent();
    return false;
  }
  // The owner's answer may have moved things; the edit is on the row the grid shows.
  if (rows_.empty()) return false;
  std::shared_ptr<EditControl> editor = editControlFactory ? editControlFactory(column) : nullptr;
  if (!editor) editor = std::make_shared<EditControl>();
  editor->picture = column.picture;
  const Cell& cell = rows_[std::size_t(cursor_)].cells[std::size_t(column_)];
  editor->setText(cell.value.isString() ? cell.value.asString() : cell.text);
  editor->setSelection(0, editor->length());
  editor_ = editor;
  ownerCall("CELLEDIT", {editEvent(kEditCreated)});
  if (!editor_) return false;
  if (selectionMode == 2) {
    editor_->caretTo(0);
  } else if (selectionMode == 3) {
    std::string kept = xbase::RTRIM(editor_->text());
    editor_->caretTo(static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    })));
  }
  ownerCall("CELLEDIT", {editEvent(kEditShown)});
  changed();
  return editor_ != nullptr;
}

bool Grid::commitEdit() {
  if (!editor_) return false;
  xbase::Value answer;
  ownerCall("CELLEDIT", {editEvent(kEditTakeOver)}, &answer);
  if (!editor_) return false;
  // A refused value keeps the editor open with what was typed.
  if (refused(answer)) return false;
  if (!storeEdit(editor_->text())) return false;
  ownerCall("CELLEDIT", {editEvent(kEditStored)});
  editor_.reset();
  refreshCurrent();
  return true;
}

bool Grid::storeEdit(const std::string& text) {
  if (!source_ || column_ < 0 || std::size_t(column_) >= open_.size()) return false;
  Column& column = *open_[std::size_t(column_)];
  int index = column.fieldIndex();
  if (index < 0 || !source_->goTo(currentRecord())) return false;
  const FieldDef& field = source_->fields()[std::size_t(index)];
  return source_->fieldPut(index, typedValue(text, field));
}

void Grid::cancelEdit() {
  if (!editor_) return;
  editor_.reset();
  changed();
}

}  // namespace grid
