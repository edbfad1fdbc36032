// The form entry window's focus moves, row neighbours and edit control reuse.
#include "forms/entryrules/EntryFocusRules.h"

#include "core/commands/DrawingCommands.h"
#include "forms/entry/feText.h"
#include "forms/entryrules/EditControlStyle.h"
#include "forms/entryrules/FormZoomRules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace entry_focus_rules_test {

using entry_focus::FocusMove;
using Kind = FocusMove::Kind;

// The start index itself is a candidate, and -1 stands for no focusable item. A start outside the
// list moves to the opposite end: -1 acts as index 3, while 9 acts as index 0 and the search then
// goes on to 1.
TEST(EntryFocusRules, NextFocusableWrapsAndClampsTheStart)
{
  // Indices 1 and 3 can take focus, so a start on 0 or 2 has to move on.
  const std::vector<bool> items{false, true, false, true};
  struct Case {
    const char* name;
    std::vector<bool> canFocus;
    int start;
    bool forward;
    int expected;
  } cases[] = {
      {"the start itself", items, 1, true, 1},
      {"forward to the next", items, 2, true, 3},
      {"forward from the first", items, 0, true, 1},
      {"backward to the previous", items, 2, false, 1},
      {"backward wraps to the last", items, 0, false, 3},
      {"a negative start is the last", items, -1, true, 3},
      {"a start past the end is the first", items, 9, true, 1},
      {"none can take focus", {false, false}, 0, true, -1},
      {"no items", {}, 0, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry_focus::Qry_NextFocusable(c.canFocus, c.start, c.forward), c.expected) << c.name;
}

// The number in a move depends on its kind: with kEnter it is the index of the item to enter, with
// kStepForm it is 1 for the next form and 0 for the previous one. The item left and the item
// focused are the same in each of these cases.
TEST(EntryFocusRules, LeavingAnItemEntersTheNextOrStepsTheForm)
{
  const std::vector<bool> items{true, true, false, true};
  // Item 0 cannot take focus, so Shift+Tab from item 1 finds nothing before it. The backward
  // search would wrap round to item 2, and that wrap must step the form instead of moving the
  // focus forward.
  const std::vector<bool> firstFixed{false, true, true};
  struct Case {
    const char* name;
    std::vector<bool> canFocus;
    bool forward;
    int left;
    int focus;
    FocusMove expected;
  } cases[] = {
      {"Tab to the next", items, true, 0, 0, {Kind::kEnter, 1}},
      {"Tab skips an item that cannot take focus", items, true, 1, 1, {Kind::kEnter, 3}},
      {"Tab from the last asks for the next form", items, true, 3, 3, {Kind::kStepForm, 1}},
      {"Tab with nothing to focus asks for the next form", {false, false}, true, 0, 0, {Kind::kStepForm, 1}},
      {"Shift+Tab to the previous", items, false, 3, 3, {Kind::kEnter, 1}},
      {"Shift+Tab from the first asks for the previous form", items, false, 0, 0, {Kind::kStepForm, 0}},
      {"Shift+Tab that wraps asks for the previous form", firstFixed, false, 1, 1, {Kind::kStepForm, 0}},
      {"Shift+Tab from the second", items, false, 1, 1, {Kind::kEnter, 0}},
  };
  for (const Case& c : cases) {
    const FocusMove move = c.forward ? entry_focus::Qry_NextItemMove(c.canFocus, c.left, c.focus)
                                     : entry_focus::Qry_PreviousItemMove(c.canFocus, c.left, c.focus);
    // Compares kind and number together, so a right index with the wrong kind still fails.
    EXPECT_EQ(move, c.expected) << c.name;
  }
}

// With items on the form both directions enter item 0; Shift+Tab does not begin at the last one.
// The direction matters when there are no items, where it decides which form is asked for.
TEST(EntryFocusRules, TabWithoutAFocusedItem)
{
  EXPECT_EQ(entry_focus::Qry_TabWithoutFocus(3, false), (FocusMove{Kind::kEnter, 0}));
  EXPECT_EQ(entry_focus::Qry_TabWithoutFocus(3, true), (FocusMove{Kind::kEnter, 0}));
  EXPECT_EQ(entry_focus::Qry_TabWithoutFocus(0, false), (FocusMove{Kind::kStepForm, 1}));
  EXPECT_EQ(entry_focus::Qry_TabWithoutFocus(0, true), (FocusMove{Kind::kStepForm, 0}));
}

// The number in the last pair of brackets moves by the step and the rest of the name is kept. It
// is counted as a number, not as a character, so 9 becomes 10 and the name grows longer. A name
// without a complete pair has no neighbour, which is distinct from an empty name.
TEST(EntryFocusRules, RowNeighbourNames)
{
  struct Case {
    const char* name;
    std::string itemName;
    int step;
    std::optional<std::string> expected;
  } cases[] = {
      {"next row", "X[3]:Y", 1, "X[4]:Y"},
      {"previous row", "X[3]:Y", -1, "X[2]:Y"},
      {"the last brackets count", "A[1]:B[9]", 1, "A[1]:B[10]"},
      {"no brackets", "Plain", 1, std::nullopt},
      {"an unclosed bracket", "X[3", 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry_focus::Qry_RowNeighbourName(c.itemName, c.step), c.expected) << c.name;
}

// The neighbour's name is built from the current one and then looked up in the list, so a result
// needs both a row number in the name and an item that bears the new name.
TEST(EntryFocusRules, RowNeighbourSearchesInTheDirectionOfTheStep)
{
  const std::vector<std::string> names{"R[1]:A", "R[1]:B", "R[2]:A", "R[2]:B", "Other"};
  // From "R[1]:A" the name sought is "R[2]:A", which skips the other column at index 1.
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 0, 1), 2);
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 3, -1), 1);
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 2, 1), -1) << "no third row: the focus stays";
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 1, -1), -1) << "row 0 is not there";
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 4, 1), -1) << "a name without brackets";
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 7, 1), -1) << "an index outside the items";
  // Going back from "R[2]:A" the search passes "R[1]:B" at index 1 and stops at "R[1]:A".
  EXPECT_EQ(entry_focus::Qry_RowNeighbour(names, 2, -1), 0) << "the item before is not the same row's name";
}

// Alignment, several lines and letter case decide whether an edit control can be used again. A
// difference in any of them, whether a bit is added or dropped, asks for a new control.
TEST(EditControlStyle, SameStyleKeepsTheControl)
{
  constexpr DWORD kCentred = feText::kCentred;
  constexpr DWORD kRight = feText::kRightAligned;
  constexpr DWORD kMulti = feText::kMultiline;
  constexpr DWORD kUpper = feText::kUpperCase;
  constexpr DWORD kLower = feText::kLowerCase;
  struct Case {
    const char* name;
    DWORD existing;
    DWORD requested;
    bool remade;
  } cases[] = {
      {"same left style", 0, 0, false},
      {"same centred several lines", kCentred | kMulti, kCentred | kMulti, false},
      {"other bits do not count", feText::kSingleLineStyle, 0, false},
      {"left to centred", 0, kCentred, true},
      {"left to right-aligned", 0, kRight, true},
      {"centred to left", kCentred, 0, true},
      {"right-aligned to left", kRight, 0, true},
      {"one line to several", 0, kMulti, true},
      {"several lines to one", kMulti, 0, true},
      {"upper case added", 0, kUpper, true},
      {"lower case dropped", kLower, 0, true},
  };
  // The existing style comes first and the requested one second. The pairs that swap the two, such
  // as left to centred and centred to left, show that the answer does not depend on the direction.
  for (const Case& c : cases)
    EXPECT_EQ(edit_control_style::Qry_NeedsNewControl(c.existing, c.requested), c.remade) << c.name;
}

}  // namespace entry_focus_rules_test

namespace form_zoom_rules_test {

using form_zoom::ZoomRoute;
using Kind = ZoomRoute::Kind;

// The expected route is compared in kind, command and store flag, so a case also fails when the
// right action would be remembered wrongly. Fit on "Attachment Metadata" is the case where the
// command itself changes. Half width on "Image Metadata" runs here and is stored, unlike In, Out
// and Fit on that form.
TEST(FormZoomRules, CommandsByForm)
{
  struct Case {
    const char* name;
    UINT command;
    const char* form;
    ZoomRoute expected;
  } cases[] = {
      {"zoom in on a form", Commands::kZoomIn, "Crash", {Kind::kRun, Commands::kZoomIn, false}},
      {"zoom in on attachment metadata",
       Commands::kZoomIn,
       "Attachment Metadata",
       {Kind::kIgnore, Commands::kZoomIn, false}},
      {"zoom out on image metadata",
       Commands::kZoomOut,
       "Image Metadata",
       {Kind::kImageMetadata, Commands::kZoomOut, false}},
      {"fit on attachment metadata is width, stored",
       Commands::kZoomToFit,
       "Attachment Metadata",
       {Kind::kRun, Commands::kZoomToWidth, true}},
      {"fit on image metadata",
       Commands::kZoomToFit,
       "Image Metadata",
       {Kind::kImageMetadata, Commands::kZoomToFit, false}},
      {"fit on a form is not stored", Commands::kZoomToFit, "Crash", {Kind::kRun, Commands::kZoomToFit, false}},
      {"width is stored", Commands::kZoomToWidth, "Crash", {Kind::kRun, Commands::kZoomToWidth, true}},
      {"three quarters stored",
       Commands::kZoomThreeQuarterWidth,
       "Crash",
       {Kind::kRun, Commands::kZoomThreeQuarterWidth, true}},
      {"half stored", Commands::kZoomHalfWidth, "Image Metadata", {Kind::kRun, Commands::kZoomHalfWidth, true}},
      {"100% is not stored", Commands::kZoomActual, "Crash", {Kind::kRun, Commands::kZoomActual, false}},
      {"lasso export is no form zoom", 33831, "Crash", {}},
  };
  // The last case expects a default route: kNotZoom with command 0, so the unknown id is not
  // passed back.
  for (const Case& c : cases)
    EXPECT_EQ(form_zoom::Qry_ZoomRoute(c.command, c.form), c.expected) << c.name;
}

// Two spellings of a master file name that differ in case share one key, so they share one
// remembered zoom. The blank and the extension stay part of the key.
TEST(FormZoomRules, TheZoomIsKeptPerMasterFileInLowerCase)
{
  EXPECT_EQ(form_zoom::Qry_ZoomKey("Crash Report.ZRZ"), "ZoomCmd_crash report.zrz");
  // Written as raw numbers because that is how a profile holds them. If the command ids were
  // renumbered, zooms stored earlier would no longer be recognised and these lines would fail.
  EXPECT_EQ(form_zoom::Qry_OpeningZoom(33424), Commands::kZoomThreeQuarterWidth);
  EXPECT_EQ(form_zoom::Qry_OpeningZoom(33425), Commands::kZoomHalfWidth);
  EXPECT_EQ(form_zoom::Qry_OpeningZoom(33421), Commands::kZoomToWidth);
  EXPECT_EQ(form_zoom::Qry_OpeningZoom(33423), Commands::kZoomToWidth) << "any other value opens at width";
}

}  // namespace form_zoom_rules_test
