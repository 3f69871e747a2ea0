/*
 * Keeps the text of an edit field as Unicode characters with an anchor and a caret, and turns
 * messages into edits of it. dispatch routes keys, characters and EM_ messages; typing, pasting
 * and replacing meet in insertTyped, deletions in removeRange. remember stores a snapshot for
 * undo, and userChanged closes an edit by setting the change flags, passing the text to Control
 * and telling the owner. Text set through WM_SETTEXT goes to assignText instead, which clears the
 * modified flag and the undo snapshot. Typed characters share one snapshot while typing_ stays
 * set, so operations that break a run of typing must clear it.
 */
#include "platform/gui/edit.h"

#include <algorithm>

#include "platform/gui/clipboard.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/transform.h"

namespace gui {
namespace {

constexpr std::uint32_t kRefusedBeep = 0xFFFFFFFF;

// "AB" followed by three blanks gives 2; a text of blanks alone gives 0.
int rtrimmedLength(const std::u32string& s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == U' ') --n;
  return static_cast<int>(n);
}

}  // namespace

Edit::Edit(Window* owner, int id, std::uint32_t style) : Control(owner, id, style) {
  setTabStop(true);
}

xbase::Symbol Edit::className() const {
  static const xbase::Symbol name("EDIT");
  return name;
}

xbase::Symbol SingleLineEdit::className() const {
  static const xbase::Symbol name("SINGLELINEEDIT");
  return name;
}

// --- Text ---

std::string Edit::currentText() const {
  return xbase::fromChars(text_);
}

void Edit::setText(std::string_view text) {
  setCaption(std::string(text));
}

std::string Edit::displayText() const {
  if (!passwordChar_) return currentText();
  // One mask character stands for each character of the text, so caret and selection positions fit
  // both.
  return xbase::fromChars(std::u32string(text_.size(), passwordChar_));
}

std::string Edit::textValue() const {
  std::string s = currentText();
  // A short text is filled with blanks up to the field width: "abc" in a field of 10 gains 7. A
  // longer text is not cut here.
  if (fieldWidth_ > textLength()) s = xbase::PADR(s, fieldWidth_);
  return s;
}

void Edit::setTextValue(std::string_view text) {
  setText(text);
  // Cleared after the text is set, so a value put in by the program does not count as changed.
  valueChanged_ = false;
}

// The type letter from setFieldSpec decides how the text is read back. Types without a case of
// their own give the padded text.
xbase::Value Edit::value() const {
  switch (fieldType_) {
    case 'N':
      return xbase::Value(xbase::VAL(currentText()));
    case 'D':
      return xbase::Value(xbase::CTOD(currentText()));
    case 'L': {
      std::string t = xbase::UPPER(xbase::ALLTRIM(currentText()));
      // Just the first letter counts, after trimming and upper-casing: " yes" is true, while "no"
      // and an empty text are false.
      return xbase::Value(!t.empty() && (t[0] == 'T' || t[0] == 'Y' || t[0] == 'J'));
    }
    default:
      return xbase::Value(textValue());
  }
}

// For a number the picture comes first, then the field width. With neither, it is written 20 wide
// and trimmed, so 12.5 with two decimals becomes "12.50". Values of kinds not handled here give an
// empty text.
std::string Edit::formatValue(const xbase::Value& v) const {
  if (v.isNumber()) {
    if (!pictureText_.empty()) return xbase::TRANSFORM(v.asNumber(), pictureText_);
    if (fieldWidth_ > 0) return xbase::STR(v.asNumber(), fieldWidth_, fieldDecimals_);
    return xbase::ALLTRIM(xbase::STR(v.asNumber(), 20, fieldDecimals_));
  }
  if (v.isDate()) return xbase::DTOC(v.asDate());
  if (v.isLogic()) return v.asLogic() ? "T" : "F";
  if (v.isString()) return v.asString();
  if (v.isSymbol()) return std::string(v.asSymbol().name());
  return {};
}

void Edit::setValue(const xbase::Value& v) {
  setTextValue(formatValue(v));
}

// Replaces the whole text: capitals first, then the picture's layout, then the cut to the limit,
// which a template is exempt from. The caret lands at the end and earlier edits can no longer be
// undone. The owner hears EN_CHANGE here as well, not just after user edits.
void Edit::assignText(std::u32string text) {
  if (hasStyle(ES_UPPERCASE))
    for (char32_t& c : text) c = xbase::upperChar(c);
  text = picture_.layout(text);
  if (int limit = textLimit();
      !picture_.hasTemplate() && limit > 0 && textLength() >= 0 && text.size() > std::size_t(limit))
    text.resize(std::size_t(limit));
  text_ = std::move(text);
  anchor_ = caret_ = textLength();
  modified_ = false;
  undo_.reset();
  typing_ = false;
  std::string s = currentText();
  // Goes to Control's dispatch directly; through this class's own dispatch WM_SETTEXT would lead
  // back into assignText without end. The text `s` has to outlive the call, as only its address is
  // passed.
  Control::dispatch(Message{WM_SETTEXT, 0, reinterpret_cast<std::int64_t>(s.c_str())});
  invalidate();
  notifyOwner(EN_CHANGE);
}

// --- Field spec, picture, limit ---

void Edit::setFieldSpec(char type, int width, int decimals) {
  // Without a positive width the type falls back to 'C', so value() returns text whatever type was
  // asked for.
  fieldType_ = width > 0 ? static_cast<char>(xbase::upperChar(char32_t(type))) : 'C';
  fieldWidth_ = std::max(width, 0);
  fieldDecimals_ = std::max(decimals, 0);
}

void Edit::setPicture(std::string_view picture) {
  pictureText_ = std::string(picture);
  picture_ = EditPicture(picture);
  // Runs the present text through the new picture, which also drops the undo snapshot, clears the
  // modified flag and sends EN_CHANGE.
  assignText(text_);
}

// A limit set by the program outranks the field width, and that outranks the number of template
// slots; 0 means no limit.
int Edit::textLimit() const {
  if (ownLimit_ > 0) return ownLimit_;
  if (fieldWidth_ > 0) return fieldWidth_;
  if (picture_.hasTemplate()) return picture_.slotCount();
  return 0;
}

void Edit::setTextLimit(int limit) {
  // Zero or less gives the limit back to the field width or template. Text already longer is left
  // alone.
  ownLimit_ = std::max(limit, 0);
}

// --- Selection and caret ---

Edit::Selection Edit::selection() const {
  // The anchor lies behind the caret after selecting leftwards: anchor 5 and caret 2 give 2 to 5,
  // with the finish not included.
  return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

// The finish becomes the caret even when it lies before the start, so a selection can run
// leftwards.
void Edit::setSelection(Selection s) {
  int len = textLength();
  anchor_ = std::clamp(s.start, 0, len);
  caret_ = std::clamp(s.finish, 0, len);
  typing_ = false;
  invalidate();
}

// Takes an array whose first two elements are numbers, or an object with numeric START and FINISH.
// Anything else raises a type error naming this class and the value.
void Edit::setSelectionValue(const xbase::Value& v) {
  auto number = [](const xbase::Value& x) { return x.isNumber(); };
  if (v.isArray() && v.asArray().size() >= 2 && number(v.at(1)) && number(v.at(2))) {
    setSelection({int(v.at(1).asNumber()), int(v.at(2).asNumber())});
    return;
  }
  if (xbase::Object* o = v.isObject() ? v.asObject() : nullptr) {
    static const xbase::Symbol start("START"), finish("FINISH");
    if (xbase::hasAccess(*o, start) && xbase::hasAccess(*o, finish)) {
      xbase::Value a = xbase::get(*o, start), b = xbase::get(*o, finish);
      if (number(a) && number(b)) {
        setSelection({int(a.asNumber()), int(b.asNumber())});
        return;
      }
    }
  }
  xbase::Error e;
  e.kind = xbase::ErrorKind::kTypeError;
  e.subsystem = "GUI";
  e.operation = "SELECTION";
  e.className = className();
  e.args = {v};
  e.argNumber = 1;
  xbase::raiseError(std::move(e));
}

// Positions beyond either end are clamped, so moveKey can ask for one before 0 or one past the
// end. With `extend` the anchor stays and the selection grows or shrinks.
void Edit::setCaret(int pos, bool extend) {
  caret_ = std::clamp(pos, 0, textLength());
  if (!extend) anchor_ = caret_;
  typing_ = false;
  invalidate();
}

bool Edit::overwriting() const {
  switch (overwrite_) {
    case Overwrite::kAlways:
      return true;
    case Overwrite::kOnKey:
      // The low bit is the key's toggle state, which flips with each press, not whether it is held
      // down.
      return getKeyState(VK_INSERT) & 1;
    default:
      return false;
  }
}

// --- States ---

void Edit::setReadOnly(bool on) {
  // Read-only holds back the editing methods, which ask readOnly(); assignText does not ask, so
  // the program can still set the text.
  setStyle(on ? style() | ES_READONLY : style() & ~ES_READONLY);
  invalidate();
}

void Edit::setPasswordChar(char32_t c) {
  passwordChar_ = c;
  invalidate();
}

// --- Editing ---

char32_t Edit::convert(char32_t c) const {
  if (hasStyle(ES_UPPERCASE)) return xbase::upperChar(c);
  return c;
}

// Stores the state at the moment of the call, so it belongs before the change. A run of typed
// characters keeps its first snapshot: after typing "abc", one undo takes back all three. `typing`
// false starts a new snapshot.
void Edit::remember(bool typing) {
  if (!(typing && typing_)) undo_ = Snapshot{text_, anchor_, caret_};
  typing_ = typing;
}

void Edit::userChanged() {
  modified_ = true;
  valueChanged_ = true;
  // Remembered for FocusSelect::kLastPosition, which puts the caret back here when the focus
  // returns.
  lastCaret_ = caret_;
  std::string s = currentText();
  Control::dispatch(Message{WM_SETTEXT, 0, reinterpret_cast<std::int64_t>(s.c_str())});
  invalidate();
  notifyOwner(EN_CHANGE);
}

// Puts characters in place of the selection, or at the caret, and returns whether the text
// changed. With a template the text keeps its length and characters go into its slots; without one
// the text is spliced and held to the limit.
bool Edit::insertTyped(std::u32string_view chars, bool beepOnRefusal) {
  if (readOnly()) return false;
  Selection sel = selection();
  if (picture_.hasTemplate()) {
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < text_.size(); ++i)
      if (picture_.isSlot(i)) slots.push_back(i);
    auto slotAt = [&](std::size_t pos) {
      // Gives the first slot at or after `pos`, passing over literals: with slots 0, 1, 3 and 4,
      // position 2 leads to slot 3.
      return std::lower_bound(slots.begin(), slots.end(), pos);
    };
    // A single typed character is checked before the selection goes, so a refusal changes
    // nothing.
    if (chars.size() == 1) {
      auto it = slotAt(std::size_t(sel.start));
      if (it == slots.end() || !picture_.accept(*it, convert(chars[0]))) {
        if (beepOnRefusal) messageBeep(kRefusedBeep);
        return false;
      }
    }
    // Comes before the selection is removed, so undo brings the selected text back.
    remember(chars.size() == 1);
    bool changed = sel.start < sel.finish && removeRange(sel.start, sel.finish);
    std::size_t pos = std::size_t(sel.start);
    bool full = false;  // characters were left over: the owner hears of it, as of a limit
    for (char32_t c : chars) {
      auto it = slotAt(pos);
      if (it == slots.end()) {
        full = true;
        break;
      }
      auto shown = picture_.accept(*it, convert(c));
      // A refused character is skipped and the rest go on. Pasting "12/34" into slots 0, 1, 3 and
      // 4 fills them with the digits if the picture refuses the slash.
      if (!shown) continue;
      if (!overwriting()) {
        // Insert only while the last place is free: nothing typed is pushed out unseen.
        if (text_[slots.back()] != U' ') {
          if (beepOnRefusal) messageBeep(kRefusedBeep);
          full = true;
          break;
        }
        // Moves from the last slot backwards so no character is overwritten before it has been
        // copied. Inserting 9 at the start of "12/3 " with slots 0, 1, 3 and 4 gives "91/23"; the
        // slash stays put.
        for (auto j = slots.end() - 1; j != it; --j) text_[*j] = text_[*(j - 1)];
      }
      text_[*it] = *shown;
      changed = true;
      pos = *it + 1;
      while (pos < text_.size() && !picture_.isSlot(pos)) ++pos;
    }
    anchor_ = caret_ = int(pos);
    if (full) notifyOwner(EN_MAXTEXT);
    if (changed) userChanged();
    return changed;
  }
  std::u32string in;
  for (char32_t c : chars) {
    // Line breaks bypass the picture, which is asked about all other characters and may change
    // them.
    if (c == U'\r' || c == U'\n') {
      in.push_back(c);
      continue;
    }
    if (auto shown = picture_.accept(0, convert(c))) in.push_back(*shown);
  }
  std::size_t at = std::size_t(sel.start);
  std::size_t remove = std::size_t(sel.finish - sel.start);
  // Overwriting takes out as many characters as come in, but not past the end: X typed at position
  // 1 of "abcd" gives "aXcd".
  if (remove == 0 && overwriting()) remove = std::min(in.size(), text_.size() - at);
  if (int limit = textLimit(); limit > 0) {
    // Characters about to be replaced count as room, so a full field still accepts text over a
    // selection.
    std::size_t room = std::size_t(std::max(0, limit - textLength())) + remove;
    // The blanks that pad a field's text behind the caret are room, as a template's free places
    // are: typing pushes them out rather than being refused.
    std::size_t padding = 0;
    while (padding < text_.size() - at - remove && text_[text_.size() - 1 - padding] == U' ')
      ++padding;
    // Drops just as many blanks as are needed. With limit 5 and "ab" plus three blanks, typing c
    // at position 2 finds no room, drops one blank and leaves "abc" plus two.
    if (const std::size_t drop = std::min(padding, in.size() > room ? in.size() - room : 0)) {
      text_.erase(text_.size() - drop);
      room += drop;
    }
    if (in.size() > room) {
      // What fits is still inserted; the excess is cut off and the owner learns of it through
      // EN_MAXTEXT.
      in.resize(room);
      if (beepOnRefusal) messageBeep(kRefusedBeep);
      notifyOwner(EN_MAXTEXT);
    }
  }
  if (in.empty() && remove == 0) return false;
  remember(chars.size() == 1);
  text_.replace(at, remove, in);
  anchor_ = caret_ = int(at + in.size());
  userChanged();
  return true;
}

// Changes text and caret only: callers take the snapshot and call userChanged. The range is
// clamped, and an empty one returns false.
bool Edit::removeRange(int from, int to) {
  from = std::clamp(from, 0, textLength());
  to = std::clamp(to, from, textLength());
  if (from == to) return false;
  if (picture_.hasTemplate()) {
    // The places from `from` on close up over the removed ones; literals stay.
    std::u32string kept;
    std::vector<std::size_t> later;
    for (std::size_t i = std::size_t(from); i < text_.size(); ++i) {
      if (!picture_.isSlot(i)) continue;
      later.push_back(i);
      if (i >= std::size_t(to)) kept.push_back(text_[i]);
    }
    // With slots 0, 1, 3 and 4, removing position 1 from "12/34" leaves 3 and 4 to move up, giving
    // "13/4 ": the length holds and the freed slot turns blank.
    for (std::size_t k = 0; k < later.size(); ++k)
      text_[later[k]] = k < kept.size() ? kept[k] : U' ';
  } else {
    text_.erase(std::size_t(from), std::size_t(to - from));
  }
  anchor_ = caret_ = from;
  return true;
}

// Without a selection, takes the character before the caret, stepping back over template literals:
// from position 3 in "12/34" it passes the slash and removes the 2. At the start nothing happens.
void Edit::backspace() {
  if (readOnly()) return;
  Selection sel = selection();
  if (sel.start == sel.finish) {
    int p = sel.start - 1;
    while (p >= 0 && picture_.hasTemplate() && !picture_.isSlot(std::size_t(p))) --p;
    if (p < 0) return;
    sel = {p, p + 1};
  }
  remember(false);
  if (removeRange(sel.start, sel.finish)) userChanged();
}

// Without a selection, takes the character at the caret, or under a template the next slot's when
// the caret stands on a literal. At the end of the text nothing happens.
void Edit::deleteForward() {
  if (readOnly()) return;
  Selection sel = selection();
  if (sel.start == sel.finish) {
    int p = sel.start;
    while (p < textLength() && picture_.hasTemplate() && !picture_.isSlot(std::size_t(p))) ++p;
    if (p >= textLength()) return;
    sel = {p, p + 1};
  }
  remember(false);
  int keep = caret_;
  if (removeRange(sel.start, sel.finish)) {
    if (selection().start < keep && sel.start >= keep) anchor_ = caret_ = keep;
    userChanged();
  }
}

// Removes the selection, not the whole text; with none it returns false and leaves the undo
// snapshot as it was.
bool Edit::clear() {
  Selection sel = selection();
  if (readOnly() || sel.start == sel.finish) return false;
  remember(false);
  if (!removeRange(sel.start, sel.finish)) return false;
  userChanged();
  return true;
}

bool Edit::copy() {
  Selection sel = selection();
  // A password is never handed out.
  if (sel.start == sel.finish || passwordChar_) return false;
  setClipboardText(xbase::fromChars(std::u32string_view(text_).substr(
      std::size_t(sel.start), std::size_t(sel.finish - sel.start))));
  return true;
}

bool Edit::cut() {
  // Copying comes first, and if it is refused, for want of a selection or because of a password
  // character, nothing is deleted.
  if (readOnly() || !copy()) return false;
  return clear();
}

bool Edit::paste() {
  std::string text = clipboardText();
  if (readOnly() || text.empty()) return false;
  // A single pasted character looks like typing to remember, so the run is ended first to give the
  // paste its own undo step.
  typing_ = false;
  return insertTyped(xbase::toChars(text), false);
}

// Swaps the present state with the snapshot, so a second undo in a row restores what the first one
// took back.
bool Edit::undo() {
  if (readOnly() || !undo_) return false;
  Snapshot now{text_, anchor_, caret_};
  text_ = undo_->text;
  anchor_ = undo_->anchor;
  caret_ = undo_->caret;
  undo_ = now;
  typing_ = false;
  // Undoing counts as a user edit: it sets the modified flag even when the original text is back.
  userChanged();
  return true;
}

void Edit::replaceSelection(std::string_view text) {
  typing_ = false;
  std::u32string chars = xbase::toChars(text);
  // An empty replacement deletes the selection; without a selection other text is inserted at the
  // caret.
  if (chars.empty())
    clear();
  else
    insertTyped(chars, false);
}

void Edit::typeChar(char32_t c) {
  insertTyped(std::u32string_view(&c, 1), true);
}

void Edit::gainFocus() {
  int len = textLength();
  switch (focusSelect_) {
    case FocusSelect::kAll:
      anchor_ = 0;
      caret_ = len;
      break;
    case FocusSelect::kTrimmed:
      anchor_ = 0;
      caret_ = rtrimmedLength(text_);
      break;
    case FocusSelect::kHome:
      anchor_ = caret_ = 0;
      break;
    case FocusSelect::kLastPosition:
      // The text may have become shorter since the position was stored, hence the clamp.
      anchor_ = caret_ = std::clamp(lastCaret_, 0, len);
      break;
  }
  typing_ = false;
}

// Without Shift, Left and Right first collapse a selection to its near end rather than moving a
// step: with 2 to 5 selected, Left goes to 2 and Right to 5. Returns whether the key was one of
// these movement keys.
bool Edit::moveKey(int key, bool shift) {
  int len = textLength();
  switch (key) {
    case VK_LEFT:
      if (!shift && anchor_ != caret_)
        setCaret(selection().start, false);
      else
        setCaret(caret_ - 1, shift);
      return true;
    case VK_RIGHT:
      if (!shift && anchor_ != caret_)
        setCaret(selection().finish, false);
      else
        setCaret(caret_ + 1, shift);
      return true;
    case VK_HOME:
      setCaret(0, shift);
      return true;
    case VK_END:
      // Empty template slots hold blanks, so End stops behind the last filled place instead of the
      // full length.
      setCaret(picture_.hasTemplate() ? rtrimmedLength(text_) : len, shift);
      return true;
    default:
      return false;
  }
}

// Claims neither Tab nor Enter and arrows, so the dialog manager may act on them. DLGC_HASSETSEL
// is left out too, so moveFocus does not replace the selection that gainFocus chose.
std::int64_t Edit::dialogCode(int /*key*/) const {
  return DLGC_WANTCHARS;
}

void Edit::raiseCommandEvent(Window& receiver, int code) {
  switch (code) {
    case EN_CHANGE:
      receiver.editChange(*this);
      break;
    case EN_SETFOCUS:
    case EN_KILLFOCUS:
      receiver.editFocusChange(*this, code == EN_SETFOCUS);
      break;
    // Other codes, EN_MAXTEXT among them, raise no event here.
    default:
      break;
  }
}

std::int64_t Edit::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_SETTEXT:
      assignText(xbase::toChars(messageText(m.lParam)));
      return 1;
    case WM_CHAR: {
      auto c = static_cast<char32_t>(m.wParam);
      // Ctrl with a letter arrives as the letter's place in the alphabet: 1 is Ctrl+A, 3 Ctrl+C,
      // 22 Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z.
      switch (c) {
        case 8:
          backspace();
          break;
        case 1:
          setSelection({0, textLength()});
          break;
        case 3:
          copy();
          break;
        case 22:
          paste();
          break;
        case 24:
          cut();
          break;
        case 26:
          undo();
          break;
        case U'\r':
          if (wantsReturn()) insertTyped(U"\r\n", true);
          break;
        default:
          // DEL is a control character too, never text.
          if (c >= 32 && c != 0x7F) typeChar(c);
          break;
      }
      return 0;
    }
    case WM_KEYDOWN: {
      Control::dispatch(m);  // KEYDOWN
      // The key handling just run may have destroyed this window, and then no edit must follow.
      if (!alive()) return 0;
      int key = static_cast<int>(m.wParam);
      bool shift = isKeyDown(VK_SHIFT), control = isKeyDown(VK_CONTROL);
      if (key == VK_DELETE) {
        if (shift)
          cut();
        else
          deleteForward();
      } else if (key == VK_INSERT) {
        if (control) copy();
        if (shift) paste();
      } else {
        moveKey(key, shift);
      }
      return 0;
    }
    case WM_SETFOCUS:
      // Comes before the notifications, so a selection made by the owner's focus handler stays in
      // force.
      gainFocus();
      Control::dispatch(m);
      notifyOwner(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      lastCaret_ = caret_;
      Control::dispatch(m);
      notifyOwner(EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return dialogCode(static_cast<int>(m.wParam));
    case EM_GETSEL: {
      Selection s = selection();
      if (m.wParam) *reinterpret_cast<std::uint32_t*>(m.wParam) = std::uint32_t(s.start);
      if (m.lParam) *reinterpret_cast<std::uint32_t*>(m.lParam) = std::uint32_t(s.finish);
      // Each position has 16 bits in the result; larger ones come through whole just by way of the
      // two pointers.
      return MAKELPARAM(std::uint32_t(s.start), std::uint32_t(s.finish));
    }
    case EM_SETSEL: {
      auto start = static_cast<std::int64_t>(m.wParam);
      if (start < 0) {
        setCaret(caret_, false);  // deselect
        return 0;
      }
      // A negative finish means the end of the text, so 0 and -1 select all of it. Both ends are
      // cut to the text length while still 64 bits wide, before they are narrowed to int.
      std::int64_t finish = m.lParam < 0 ? textLength() : m.lParam;
      setSelection({int(std::min<std::int64_t>(start, textLength())),
                    int(std::min<std::int64_t>(finish, textLength()))});
      return 0;
    }
    case EM_REPLACESEL:
      replaceSelection(messageText(m.lParam));
      return 0;
    case EM_LIMITTEXT:
      setTextLimit(int(m.wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return textLimit();
    case EM_SETREADONLY:
      setReadOnly(m.wParam != 0);
      return 1;
    case EM_SETPASSWORDCHAR:
      setPasswordChar(static_cast<char32_t>(m.wParam));
      return 0;
    case EM_GETPASSWORDCHAR:
      return passwordChar_;
    case EM_GETMODIFY:
      return modified_;
    case EM_SETMODIFY:
      modified_ = m.wParam != 0;
      return 0;
    case EM_CANUNDO:
      return canUndo();
    case EM_UNDO:
    case WM_UNDO:
      return undo();
    case EM_EMPTYUNDOBUFFER:
      undo_.reset();
      return 0;
    case WM_CUT:
      cut();
      return 0;
    case WM_COPY:
      copy();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CLEAR:
      clear();
      return 0;
    default:
      return Control::dispatch(m);
  }
}

std::string fieldPicture(char type, std::string_view picture) {
  // A date field with a picture gets the current date picture in its place; an empty picture stays
  // empty.
  if (type == 'D' && !picture.empty()) return xbase::datePicture();
  return std::string(picture);
}

}  // namespace gui
