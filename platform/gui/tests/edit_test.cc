/*
 * Exercises the edit controls as a user and a program would: keys and messages go in through the
 * driver, and text, selection, flags and owner notifications are read back. The fixture places two
 * single-line edits on a shown form, the second mainly as somewhere for the focus to go, since
 * gaining focus sets the selection that the next key replaces. Keys go to whichever control has
 * the focus, so a test must focus its edit before typing. Pictures, text limits and field specs
 * each bound what an edit accepts, and several tests check how they combine.
 */
#include "platform/gui/edit.h"

#include <gtest/gtest.h>

#include "platform/gui/clipboard.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/control_form.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;
using xbase::Value;

class EditTest : public ::testing::Test {
 protected:
  // The form is shown before the focus is set, so that keys typed by a test reach edit_ without
  // further steps.
  EditTest() {
    ControlForm::registerAll();
    form_ = create<ControlForm>();
    form_->show(SW_SHOWNORMAL);
    edit_ = place<SingleLineEdit>(*form_, 101);
    other_ = place<SingleLineEdit>(*form_, 102);
    edit_->setFocus();
  }

  // Focuses the edit afresh (its focus selection applies) and types.
  void typeInto(Edit& e, std::string_view text) {
    // The edit may already have the focus; leaving it first makes the next setFocus a real change
    // that applies the focus selection.
    other_->setFocus();
    e.setFocus();
    driver_.typeKeys(text);
  }

  test::Driver driver_;
  std::shared_ptr<ControlForm> form_;
  std::shared_ptr<SingleLineEdit> edit_, other_;
};

TEST_F(EditTest, PicturesShapeWhatIsTyped) {
  struct Case {
    const char* picture;
    const char* typed;
    const char* shown;
    int limit;
  };
  // The limit counts places to type in, not literals: "99.99.9999" has 10 characters but 8 places.
  // A refused character uses up no place, so "1a2b" puts 1 and 2 side by side and leaves the rest
  // blank. "@!" has no template and therefore no limit. "###" also takes a sign, and the third
  // character typed into "XX" finds no place.
  const Case cases[] = {
      {"!!99!!", "jo62qm", "JO62QM", 6},
      {"9", "a", " ", 1},
      {"99.99.9999", "12032024", "12.03.2024", 8},
      {"99.99.9999", "1a2b", "12.  .    ", 8},
      {"99:99", "1405", "14:05", 4},
      {"@!", "dl1abc", "DL1ABC", 0},
      {"###", "-5", "-5 ", 3},
      {"###", "+x1", "+1 ", 3},
      {"XX", "a-b", "a-", 2},
  };
  for (const Case& c : cases) {
    edit_->setPicture(c.picture);
    edit_->setText("");
    typeInto(*edit_, c.typed);
    EXPECT_EQ(edit_->currentText(), c.shown) << c.picture << " typing " << c.typed;
    EXPECT_EQ(edit_->textLimit(), c.limit) << c.picture;
  }
  // A stored text keeps its literals in place; "!" upper-cases it.
  edit_->setPicture("!!-99");
  edit_->setText("ab-12");
  EXPECT_EQ(edit_->currentText(), "AB-12");
}

TEST_F(EditTest, InsertAndOverwrite) {
  auto typeAt = [&](int caret, const char* text) {
    edit_->setSelection({caret, caret});
    driver_.typeKeys(text);
    return edit_->currentText();
  };
  edit_->setText("abcd");
  EXPECT_EQ(typeAt(1, "X"), "aXbcd");
  edit_->setOverwrite(Edit::Overwrite::kAlways);
  edit_->setText("abcd");
  // X, Y and Z replace b, c and d; W then stands at the end, where there is nothing to replace,
  // and is appended.
  EXPECT_EQ(typeAt(1, "XYZW"), "aXYZW");

  // On-key mode follows the Insert key's toggle.
  edit_->setOverwrite(Edit::Overwrite::kOnKey);
  edit_->setText("abcd");
  EXPECT_EQ(typeAt(0, "1"), "1abcd");
  driver_.pressKey(VK_INSERT);
  EXPECT_TRUE(edit_->overwriting());
  // The text is still "1abcd" from the step before, so the 2 replaces the 1 instead of moving it.
  EXPECT_EQ(typeAt(0, "2"), "2abcd");

  // A full template takes no insertion (nothing is pushed out unseen), but overwrites.
  edit_->setOverwrite(Edit::Overwrite::kNever);
  edit_->setPicture("9999");
  edit_->setText("1234");
  EXPECT_EQ(typeAt(0, "5"), "1234");
  edit_->setText("12");
  // The blank places after 12 give room, so 1 and 2 move right and one blank is left of the four
  // places.
  EXPECT_EQ(typeAt(0, "5"), "512 ");
  edit_->setOverwrite(Edit::Overwrite::kAlways);
  EXPECT_EQ(typeAt(1, "9"), "592 ");
  // Backspace and Delete close the places up; literals stay.
  edit_->setPicture("99:99");
  edit_->setText("12:34");
  // The caret stands just after the colon. Backspace passes over the literal and removes the 2, so
  // 3 and 4 move up across it to give "13:4 ". The caret is then before the 3, which Delete
  // removes, giving "14:  ".
  edit_->setSelection({3, 3});
  driver_.pressKey(VK_BACK);
  EXPECT_EQ(edit_->currentText(), "13:4 ");
  driver_.pressKey(VK_DELETE);
  EXPECT_EQ(edit_->currentText(), "14:  ");
}

TEST_F(EditTest, SelectionClipboardAndUndoKeys) {
  edit_->setText("hello world");
  driver_.send(*edit_, EM_SETSEL, 0, 5);
  // Both start at 9 so that the checks below prove the message wrote through the pointers as well
  // as returning the packed pair.
  std::uint32_t start = 9, finish = 9;
  EXPECT_EQ(driver_.send(*edit_, EM_GETSEL, reinterpret_cast<std::uint64_t>(&start),
                         reinterpret_cast<std::int64_t>(&finish)),
            MAKELPARAM(0, 5));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(finish, 5u);
  driver_.pressKey('C', {.control = true});
  EXPECT_EQ(clipboardText(), "hello");
  // End drops the selection first; otherwise the paste would replace "hello" instead of adding to
  // the end.
  driver_.pressKey(VK_END);
  driver_.pressKey('V', {.control = true});
  EXPECT_EQ(edit_->currentText(), "hello worldhello");
  driver_.pressKey('Z', {.control = true});
  EXPECT_EQ(edit_->currentText(), "hello world");
  driver_.pressKey(VK_LEFT, {.shift = true});
  driver_.pressKey(VK_LEFT, {.shift = true});
  // The undo put the caret back at the end, 11, so two steps left with Shift select the last two
  // characters.
  EXPECT_EQ(edit_->selection(), (Edit::Selection{9, 11}));
  driver_.pressKey('X', {.control = true});
  EXPECT_EQ(edit_->currentText(), "hello wor");
  EXPECT_EQ(clipboardText(), "ld");
  // Typing is undone as one run.
  driver_.typeKeys("ms");
  driver_.pressKey('Z', {.control = true});
  EXPECT_EQ(edit_->currentText(), "hello wor");

  // EM_SETSEL(-1) keeps the caret and drops the selection; (0, -1) selects all.
  driver_.send(*edit_, EM_SETSEL, 0, -1);
  EXPECT_EQ(edit_->selection(), (Edit::Selection{0, 9}));
  driver_.send(*edit_, EM_SETSEL, std::uint64_t(-1), 0);
  // The caret was at 9, the end of the full selection, and stays there.
  EXPECT_EQ(edit_->selection(), (Edit::Selection{9, 9}));

  // SELECTION by name: {start, finish}; anything else is a Data Type Error.
  xbase::set(*edit_, Symbol("SELECTION"), Value(xbase::Array{Value(2), Value(4)}));
  EXPECT_EQ(edit_->selection(), (Edit::Selection{2, 4}));
  auto error = xbase::trapError([&] { xbase::set(*edit_, Symbol("SELECTION"), Value("x")); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, xbase::ErrorKind::kTypeError);
  EXPECT_EQ(error->operation, "SELECTION");
  // A refused value must leave the earlier selection as it was.
  EXPECT_EQ(edit_->selection(), (Edit::Selection{2, 4}));
}

TEST_F(EditTest, DeleteSelectAllAndControlCharactersActAsADesktopEdit) {
  edit_->setText("XY");
  // Two steps left bring the caret to the start of the two characters, so Delete takes the X.
  driver_.pressKey(VK_LEFT);
  driver_.pressKey(VK_LEFT);
  driver_.pressKey(VK_DELETE);
  EXPECT_EQ(edit_->currentText(), "Y");
  // DEL and other control characters are no text.
  driver_.send(*edit_, WM_CHAR, 0x7F);
  driver_.send(*edit_, WM_CHAR, 0x02);
  EXPECT_EQ(edit_->currentText(), "Y");
  // The caret is still at the start, so the text becomes "zY" and selecting all gives 0 to 2.
  driver_.typeKeys("z");
  driver_.pressKey('A', {.control = true});
  EXPECT_EQ(edit_->selection(), (Edit::Selection{0, 2}));
  driver_.typeKeys("q");
  EXPECT_EQ(edit_->currentText(), "q");
  driver_.pressKey(VK_BACK);
  EXPECT_EQ(edit_->currentText(), "");
}

TEST_F(EditTest, ALongPasteGoesInUpToTheLimitAndTheOwnerHearsOfTheRest) {
  class Owner : public DialogWindow {
   public:
    Owner() : DialogWindow(nullptr, false) {}
    std::int64_t dispatch(const Message& m) override {
      // EN_MAXTEXT arrives in the high word of WM_COMMAND's wParam, and the message still goes on
      // to the normal dialog handling.
      if (m.msg == WM_COMMAND && HIWORD(m.wParam) == EN_MAXTEXT) ++full;
      return DialogWindow::dispatch(m);
    }
    int full = 0;
  };
  auto owner = create<Owner>();
  owner->show(SW_SHOWNORMAL);
  auto field = place<SingleLineEdit>(*owner, 101);
  field->setFocus();
  struct Case {
    std::string picture;
    int limit;
    std::size_t kept;
  };
  // With "ab" typed first, a limit of 50 leaves 48 places for the 10000 pasted characters. Without
  // a limit all of them fit, 10000 + 2 = 10002.
  const Case cases[] = {
      {"", 50, 50},
      {std::string(50, 'X'), 50, 50},  // a remarks field: its template is its limit
      {"", 0, 10002},
  };
  const std::string pasted(10000, 'r');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture.size());
    const int fullBefore = owner->full;
    field->setPicture(c.picture);
    field->setTextLimit(c.limit);
    field->setText("");
    driver_.typeKeys("ab");
    setClipboardText(pasted);
    // Pasting ahead of "ab" makes the text begin with the pasted letters, which the prefix check
    // below relies on.
    driver_.pressKey(VK_HOME);
    driver_.pressKey('V', {.control = true});
    const std::string text = field->currentText();
    // Trailing blanks are left out of the count, because a template shows its unfilled places as
    // blanks.
    EXPECT_EQ(text.find_last_not_of(' ') + 1, c.kept);
    EXPECT_EQ(text.substr(0, 3), "rrr");
    // One cut paste sends one notice, however many characters were left out; an unlimited edit
    // sends none.
    EXPECT_EQ(owner->full - fullBefore, c.limit ? 1 : 0);
  }
  // The clipboard still holds the long text, so the multi-line edit is tested with the same paste.
  auto mle = place<MultiLineEdit>(*form_, 105);
  mle->setTextLimit(300);
  mle->setFocus();
  driver_.pressKey('V', {.control = true});
  EXPECT_EQ(mle->textLength(), 300);
}

TEST_F(EditTest, LimitsFieldWidthAndPadding) {
  edit_->setTextLimit(3);
  typeInto(*edit_, "abcde");
  EXPECT_EQ(edit_->currentText(), "abc");
  // Binding a wider field keeps the edit's own limit; the text travels padded to the field.
  edit_->setFieldSpec('C', 10);
  EXPECT_EQ(edit_->textLimit(), 3);
  EXPECT_EQ(edit_->textValue(), "abc       ");
  EXPECT_EQ(xbase::get(*edit_, Symbol("VALUE")), Value("abc       "));
  edit_->setTextLimit(0);
  // With its own limit taken away, the edit falls back to the field's width.
  EXPECT_EQ(edit_->textLimit(), 10);
  // Typed values by the field's type.
  edit_->setFieldSpec('N', 8, 2);
  edit_->setValue(Value(12.5));
  // Width 8 with 2 decimals: "12.50" takes five characters and is padded on the left with three
  // blanks.
  EXPECT_EQ(edit_->currentText(), "   12.50");
  EXPECT_EQ(edit_->value(), Value(12.5));
  EXPECT_FALSE(edit_->valueChanged());
}

TEST_F(EditTest, InsertingIntoABlankPaddedFieldPushesThePaddingOut) {
  edit_->setFieldSpec('C', 6);
  // Without a picture, as with a template: a field's padding is room for what is typed.
  for (const auto& [text, typed, expected] :
       {std::tuple{"      ", "dl", "dl    "}, std::tuple{"ab    ", "xyz", "xyzab "},
        std::tuple{"abcdef", "x", "abcdef"}, std::tuple{"ab  cd", "x", "ab  cd"}}) {
    // Each typed character pushes out one trailing blank: "ab    " has four, so after x, y and z
    // one remains in "xyzab ". Blanks inside the text do not count as room, so "ab  cd" refuses
    // the x just as the full "abcdef" does.
    SCOPED_TRACE(text);
    edit_->setText(text);
    edit_->setSelection({0, 0});
    driver_.typeKeys(typed);
    EXPECT_EQ(edit_->currentText().substr(0, std::string(expected).size()), expected);
    EXPECT_LE(edit_->textLength(), 6);
  }
}

TEST_F(EditTest, ReadOnlyPasswordAndUpperCase) {
  edit_->setText("abc");
  driver_.send(*edit_, EM_SETREADONLY, 1);
  // Typing, cutting and Backspace are three separate ways to change the text, and read-only must
  // stop each of them.
  typeInto(*edit_, "x");
  driver_.pressKey('X', {.control = true});
  driver_.pressKey(VK_BACK);
  EXPECT_EQ(edit_->currentText(), "abc");
  EXPECT_TRUE(edit_->copy());  // the whole text is selected on focus
  EXPECT_EQ(clipboardText(), "abc");
  driver_.send(*edit_, EM_SETREADONLY, 0);
  // The selection made on focus outlasted the read-only spell, so the x replaces all of "abc".
  driver_.typeKeys("x");
  EXPECT_EQ(edit_->currentText(), "x");

  driver_.send(*edit_, EM_SETPASSWORDCHAR, '*');
  edit_->setText("secret");
  EXPECT_EQ(edit_->displayText(), "******");
  // Emptied first, so that any copy of the hidden text would show in the clipboard.
  setClipboardText("");
  driver_.send(*edit_, EM_SETSEL, 0, -1);
  EXPECT_FALSE(edit_->copy());
  EXPECT_EQ(clipboardText(), "");

  auto upper = place<SingleLineEdit>(*form_, 103, ES_UPPERCASE);
  typeInto(*upper, "dl1abc");
  EXPECT_EQ(upper->currentText(), "DL1ABC");
}

TEST_F(EditTest, ChangeAndFocusEventsAndFlags) {
  edit_->setText("a");
  EXPECT_FALSE(edit_->modified());
  // Placing and focusing the controls may already have recorded events; only those from here on
  // are compared.
  form_->events.clear();
  driver_.pressKey(VK_TAB);
  driver_.pressKey(VK_TAB, {.shift = true});
  driver_.typeKeys("b");
  EXPECT_EQ(form_->events,
            (std::vector<std::string>{"out 101", "in 102", "out 102", "in 101", "change 101"}));
  EXPECT_TRUE(edit_->modified());
  EXPECT_TRUE(edit_->valueChanged());
  // A value set by the program is the new starting point, so both flags that the typed "b" raised
  // are cleared.
  edit_->setTextValue("c");
  EXPECT_FALSE(edit_->valueChanged());
  EXPECT_FALSE(edit_->modified());
}

TEST_F(EditTest, FocusSelectModes) {
  edit_->setText("abc   ");
  struct Case {
    Edit::FocusSelect mode;
    Edit::Selection want;
  };
  const Case cases[] = {{Edit::FocusSelect::kAll, {0, 6}},
                        {Edit::FocusSelect::kTrimmed, {0, 3}},
                        {Edit::FocusSelect::kHome, {0, 0}}};
  for (const Case& c : cases) {
    edit_->setFocusSelect(c.mode);
    // Tab goes to the second edit and, as the form has no third control, the next Tab wraps round
    // to this one and applies the mode.
    driver_.pressKey(VK_TAB);
    driver_.pressKey(VK_TAB);
    EXPECT_EQ(edit_->selection(), c.want) << int(c.mode);
  }
  edit_->setFocusSelect(Edit::FocusSelect::kLastPosition);
  edit_->setSelection({2, 2});
  driver_.pressKey(VK_TAB);
  driver_.pressKey(VK_TAB);
  EXPECT_EQ(edit_->selection(), (Edit::Selection{2, 2}));
}

// A key reaches the control's DISPATCH before its default processing.
TEST_F(EditTest, DispatchSeesKeysFirst) {
  class Filtered : public SingleLineEdit {
   public:
    using SingleLineEdit::SingleLineEdit;
    std::int64_t dispatch(const Message& m) override {
      // Returning 0 without calling the base class swallows the character. The key-down and key-up
      // messages still pass through.
      if (m.msg == WM_CHAR && !(m.wParam >= '0' && m.wParam <= '9')) return 0;
      return SingleLineEdit::dispatch(m);
    }
  };
  auto f = place<Filtered>(*form_, 104);
  typeInto(*f, "a1b2");
  EXPECT_EQ(f->currentText(), "12");
}

TEST_F(EditTest, MultiLineEditLines) {
  auto mle = place<MultiLineEdit>(*form_, 105);
  // With a default button set, Enter could press it; the edit must take the key for itself.
  form_->setDefaultButton(IDOK);
  typeInto(*mle, "ab\rcd\r");
  EXPECT_EQ(mle->currentText(), "ab\r\ncd\r\n");
  EXPECT_EQ(mle->lineCount(), 3);  // the empty line after the final CR LF counts
  EXPECT_EQ(driver_.send(*mle, EM_GETLINECOUNT), 3);
  EXPECT_EQ(mle->line(1), "cd");
  // The two lines before it take four characters each, CR LF included.
  EXPECT_EQ(mle->lineIndex(2), 8);
  EXPECT_EQ(driver_.messageBoxes().size(), 0u);
  EXPECT_TRUE(form_->alive());  // Enter broke the line and pressed no button
  driver_.pressKey(VK_UP);
  driver_.pressKey(VK_END);
  // Up leaves the empty last line for "cd", which starts at 4 and ends at 6.
  EXPECT_EQ(mle->caret(), 6);

  // An output pane: read-only for the user, appended to by the program.
  mle->setReadOnly(true);
  mle->appendText("ef");
  EXPECT_EQ(mle->currentText(), "ab\r\ncd\r\nef");
  driver_.typeKeys("x");
  EXPECT_EQ(mle->lineCount(), 3);
  mle->setReadOnly(false);
  // Four characters are "ab" and its CR LF, so the whole first line goes and the next one moves
  // up.
  mle->deleteRange(0, 4);
  EXPECT_EQ(mle->currentText(), "cd\r\nef");
  EXPECT_EQ(mle->caret(), 0);
  mle->caretToEnd();
  EXPECT_EQ(mle->caret(), 6);
}

}  // namespace
}  // namespace gui
