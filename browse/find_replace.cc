/*
 * Turns the fields and buttons of the find-and-replace window into messages for a log editor.
 * SETCALLER must name the editor's class first, since find and replace look the editor up by it on
 * each press. Both read the options afresh, send them with the search text and treat a reply other
 * than logical true as a failure to report on the message line. FAR_VO supplies the controls and
 * reads them; FAR adds the behaviour.
 */
#include "browse/find_replace.h"

#include "browse/shell_child.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"

namespace browse {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

// The names are the link to the code: the fields, check box and message line are looked up by
// them, and the push buttons share theirs with methods of FAR. Renaming one here needs the same
// change there.
constexpr gui::ControlSpec kControls[] = {
    rows::fixedText("FIND_TXT", 100, {6, 6, 60, 12}, 2420, "Find what"),
    rows::fixedText("REPL_TXT", 101, {6, 18, 60, 12}, 2421, "Replace with"),
    rows::edit("SLEBACKGROUND", "FINDSLE", 102, {66, 6, 214, 11},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .tooltip = "Find what"}),
    rows::edit("SLEBACKGROUND", "REPLSLE", 103, {66, 18, 214, 11},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .tooltip = "Replace with"}),
    rows::checkBox("MATCHCB", 104, {6, 73, 127, 13}, 2422, "Match case",
                   {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Find case sensitive"}),
    rows::pushButton("REPLPB", 105, {6, 55, 60, 12}, 2423, "Replace",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Replace one record"}),
    rows::pushButton("REPLALLPB", 106, {73, 55, 60, 12}, 2424, "Replace all",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Replace all records"}),
    rows::pushButton("FINDFIRSTPB", 107, {140, 55, 60, 12}, 2425, "Find first",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Find first record"}),
    rows::pushButton("FINDPREVPB", 108, {206, 73, 74, 13}, 2427, "Find previous",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Find previous record"}),
    rows::pushButton("FINDNEXTPB", 109, {206, 55, 74, 12}, 2426, "Find next",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Find next record"}),
    rows::fixedText("NOFOUNDTXT", 110, {66, 36, 214, 13}, 0, {}, {.font = kBold}),
};
constexpr gui::LayoutSpec kLayout{.name = "FAR_VO",
                                  .dlu = {285, 91},
                                  .textId = 2429,
                                  .caption = "Find/Replace",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedFindReplace{&kLayout};

const xbase::Symbol kNotFound("NOFOUNDTXT");

}  // namespace

FAR_VO::FAR_VO(gui::Window* owner) : DTAWINDOW(owner, &kLayout) {
  setCaption(layout().caption());
  setIcon(framework::AVELAICON());
  setNameSymbol(xbase::Symbol("FAR_VO"));
  surface().setFormKeys(gui::Window::FormKeys::kEnterAndArrows);
  // The colours are set once and stay with the line; later messages change just its text and
  // visibility.
  if (auto* line = dynamic_cast<gui::Control*>(control("NOFOUNDTXT"))) {
    line->setTextColor(gui::predefinedColor(gui::COLORRED).value);
    line->setBackground(gui::predefinedColor(gui::COLORWHITE).value);
  }
}

xbase::Symbol FAR_VO::className() const {
  static const xbase::Symbol name("FAR_VO");
  return name;
}

// A missing control reads as an empty text, the same as an empty field.
std::string FAR_VO::findText() const {
  auto* edit = dynamic_cast<gui::Edit*>(control("FINDSLE"));
  return edit ? edit->currentText() : std::string();
}

std::string FAR_VO::replaceText() const {
  auto* edit = dynamic_cast<gui::Edit*>(control("REPLSLE"));
  return edit ? edit->currentText() : std::string();
}

// Without the check box the search ignores case.
bool FAR_VO::matchCase() const {
  auto* box = dynamic_cast<gui::CheckBox*>(control("MATCHCB"));
  return box && box->checked();
}

// The layout creates the message line visible or not by its own style, so it is hidden and emptied
// before first use.
FAR::FAR(gui::Window* owner) : FAR_VO(owner) {
  CLEARERROR();
}

xbase::Symbol FAR::className() const {
  static const xbase::Symbol name("FAR");
  return name;
}

void FAR::SETCAPTION(const std::string& caption, const std::string& field) {
  columnCaption_ = caption;
  fieldName_ = field;
  // Nothing is put between the two parts, so the caller's caption brings its own space: " QTH"
  // gives "Find/Replace QTH" with the fallback text.
  setCaption(lang::textOr(2429, "Find/Replace") + caption);
}

void FAR::CLEARERROR() {
  if (gui::Window* line = control("NOFOUNDTXT")) {
    line->hide();
    line->setCaption("");
  }
}

std::string FAR::message() const {
  gui::Window* line = control("NOFOUNDTXT");
  return line ? line->caption() : std::string();
}

bool FAR::messageShown() const {
  gui::Window* line = control("NOFOUNDTXT");
  return line && line->isVisible();
}

// The text is set before the line is shown, so an earlier message does not flash up.
void FAR::showMessage(const std::string& text) {
  if (gui::Window* line = control("NOFOUNDTXT")) {
    line->setCaption(text);
    line->show(gui::SW_SHOW);
  }
}

// "*ABC" gives "ABC" and false, "ABC" gives "ABC" and true. One star is removed, so "**A" looks
// for "*A" anywhere, and a lone "*" gives an empty text.
std::pair<std::string, bool> FAR::searchText() const {
  std::string text = findText();
  if (text.starts_with('*')) return {text.substr(1), false};
  return {text, true};
}

// Looked up anew on each request instead of kept as a pointer, because the editor can be closed
// while this window stays open.
gui::Window* FAR::editor() const {
  return shellChild(owner(), caller_);
}

void FAR::find(Find how) {
  // Cleared before the search, so a message still standing afterwards belongs to this search.
  CLEARERROR();
  const bool match = matchCase();
  auto [text, whole] = searchText();
  gui::Window* target = editor();
  if (!target) return;
  xbase::Value found;
  // Searching backwards has its own method and takes three arguments; SRCHLOG takes a direction as
  // a second one, "F" for the first match and "N" for the next.
  if (how == Find::kPrevious) {
    found = xbase::send(*target, xbase::Symbol("SRCHLOGR"),
                        {xbase::Value(text), xbase::Value(match), xbase::Value(whole)});
  } else {
    found = xbase::send(*target, xbase::Symbol("SRCHLOG"),
                        {xbase::Value(text), xbase::Value(how == Find::kFirst ? "F" : "N"),
                         xbase::Value(match), xbase::Value(whole)});
  }
  // A reply of another type, such as an empty value, counts as nothing found.
  if (!(found.isLogic() && found.asLogic())) showMessage(lang::text(2430));
}

void FAR::replace(bool all) {
  // Hides the line but leaves its text, so message can still return the earlier text while
  // messageShown is false.
  if (gui::Window* line = control("NOFOUNDTXT")) line->hide();
  const bool match = matchCase();
  auto [text, whole] = searchText();
  const std::string replacement = replaceText();
  // An empty replacement ends the call before the editor is asked, and without a message.
  if (replacement.empty()) return;
  gui::Window* target = editor();
  if (!target) return;
  // Both methods take the same four arguments; `all` decides just which one is called.
  const xbase::Value done = xbase::send(
      *target, xbase::Symbol(all ? "REPLALLLOG" : "REPLLOG"),
      {xbase::Value(text), xbase::Value(replacement), xbase::Value(match), xbase::Value(whole)});
  if (!(done.isLogic() && done.asLogic())) showMessage(lang::text(2431));
}

}  // namespace browse
