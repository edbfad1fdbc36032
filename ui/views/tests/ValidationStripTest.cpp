// The validation strip's decisions over a view that records what it is asked: the problems shown one
// by one and sent to the view, the clean validation in green that sends the focus back, the idle
// update that keeps the green text while the focus stays and otherwise shows the focused item's
// message, and nothing without a document.
#include "ui/views/ValidationStrip.h"

#include "tests/support/FakeStringTable.h"
#include "ui/views/tests/StripViewFake.h"

#include <gtest/gtest.h>

namespace validation_strip_test {
namespace {

class ValidationStripTest : public ::testing::Test {
protected:
  ValidationStripTest() { strings.Set(ValidationStrip::kStrNoErrors, "Validation Complete. No errors found."); }

  void ThreeProblems()
  {
    view.rules.emplace_back(11, std::vector<std::uint32_t>{1, 101}, "First is required.");
    view.rules.emplace_back(11, std::vector<std::uint32_t>{1, 102}, "Second is required.");
    view.rules.emplace_back(12, std::vector<std::uint32_t>{1, 201}, "Third is required.");
  }

  FakeStringTable strings;
  StripViewFake view;
  ValidationStrip strip{view};
};

// One step of the strip and what it shows and sends after it.
struct StripStep {
  const char* name;
  void (ValidationStrip::*action)();
  const char* text;
  bool nextEnabled;
  int sentFormId;  // 0: nothing sent
  DWORD sentItem;
};

TEST_F(ValidationStripTest, ThreeProblemsAreShownInTurnAndSentToTheView)
{
  ThreeProblems();
  const StripStep steps[] = {
      {"Validate shows the first", &ValidationStrip::Validate, "First is required.", true, 11, 101},
      {"Next shows the second", &ValidationStrip::Next, "Second is required.", true, 11, 102},
      {"Next shows the third and disables itself", &ValidationStrip::Next, "Third is required.", false, 12, 201},
      {"Next past the last empties the message", &ValidationStrip::Next, "", false, 0, 0},
      {"and stays so", &ValidationStrip::Next, "", false, 0, 0},
  };
  for (const StripStep& step : steps) {
    SCOPED_TRACE(step.name);
    view.sent.clear();
    (strip.*step.action)();
    EXPECT_EQ(strip.GetMessage().text, step.text);
    EXPECT_EQ(strip.GetMessage().colour, 0x0000FFu) << "red";
    EXPECT_EQ(strip.GetMessage().format, 0x824u);
    EXPECT_EQ(strip.IsNextEnabled(), step.nextEnabled);
    if (step.sentFormId == 0) {
      EXPECT_TRUE(view.sent.empty());
    } else {
      ASSERT_EQ(view.sent.size(), 1u);
      EXPECT_EQ(view.sent[0].formId, step.sentFormId);
      EXPECT_EQ(view.sent[0].path, (std::vector<DWORD>{1, step.sentItem}));
      EXPECT_EQ(view.sent[0].message, step.text);
      EXPECT_TRUE(view.sent[0].stripsOwn) << "the strip's own problem record";
    }
  }
  EXPECT_EQ(view.levels, std::vector<int>{32}) << "the rules ran once, for every problem";
}

TEST_F(ValidationStripTest, NextWithoutProblemsValidatesAndValidateAgainStartsOver)
{
  ThreeProblems();
  strip.Next();
  EXPECT_EQ(view.levels, std::vector<int>{32});
  EXPECT_EQ(strip.GetMessage().text, "First is required.");
  strip.Next();
  strip.Validate();
  EXPECT_EQ(view.deletedProblems, 3) << "the earlier problems are deleted";
  EXPECT_EQ(strip.CurrentIndex(), 0);
  EXPECT_EQ(strip.GetMessage().text, "First is required.");
}

TEST_F(ValidationStripTest, ACleanValidationIsGreenAndSendsTheFocusBackToItsItem)
{
  view.boundDrawing = 11;
  view.focus = {1, 102};
  strip.Validate();
  EXPECT_EQ(strip.GetMessage().text, "Validation Complete. No errors found.");
  EXPECT_EQ(strip.GetMessage().colour, 0x008000u);
  EXPECT_EQ(strip.GetMessage().format, 0x824u);
  EXPECT_FALSE(strip.IsNextEnabled());
  ASSERT_EQ(view.sent.size(), 1u);
  EXPECT_EQ(view.sent[0], (Sent{11, {1, 102}, "", false})) << "a record of the strip's own, for the call";

  // The idle update while the focus stays on the item keeps the green text.
  strip.IdleUpdate();
  EXPECT_EQ(strip.GetMessage().text, "Validation Complete. No errors found.");
  EXPECT_EQ(strip.GetMessage().colour, 0x008000u);

  // Once the focus moved the text goes; without problems no item is asked.
  view.focus = {1, 101};
  view.itemMessages[{1, 101}] = "First is required.";
  strip.IdleUpdate();
  EXPECT_EQ(strip.GetMessage().text, "");
  EXPECT_EQ(view.messageQuestions, 0);
}

TEST_F(ValidationStripTest, ACleanValidationWithoutAFocusedItemSendsNothing)
{
  view.boundDrawing = 11;
  strip.Validate();
  EXPECT_EQ(strip.GetMessage().text, "Validation Complete. No errors found.");
  EXPECT_TRUE(view.sent.empty());
}

TEST_F(ValidationStripTest, AfterProblemsTheIdleUpdateShowsTheFocusedItemsOwnMessageInRed)
{
  ThreeProblems();
  strip.Validate();
  view.boundDrawing = 11;
  view.focus = {1, 102};
  view.itemMessages[{1, 102}] = "Second is required.";
  strip.IdleUpdate();
  EXPECT_EQ(strip.GetMessage().text, "Second is required.");
  EXPECT_EQ(strip.GetMessage().colour, 0x0000FFu);
  EXPECT_EQ(view.messageQuestions, 1);

  view.focus = {1, 103};
  strip.IdleUpdate();
  EXPECT_EQ(strip.GetMessage().text, "") << "an item without a message";
  view.boundDrawing = 0;
  view.focus.clear();
  strip.IdleUpdate();
  EXPECT_EQ(view.messageQuestions, 2) << "nothing bound: no item asked";
}

TEST_F(ValidationStripTest, WithoutADocumentValidateDoesNothing)
{
  ThreeProblems();
  view.document = false;
  strip.Validate();
  strip.Next();
  EXPECT_TRUE(view.levels.empty());
  EXPECT_TRUE(view.sent.empty());
  EXPECT_EQ(strip.GetMessage().text, "");
  EXPECT_FALSE(strip.IsNextEnabled());
}

TEST_F(ValidationStripTest, TheStripsProblemsGoWithIt)
{
  ThreeProblems();
  {
    ValidationStrip owner(view);
    owner.Validate();
    EXPECT_EQ(owner.Problems().size(), 3u);
  }
  EXPECT_EQ(view.deletedProblems, 3);
}

}  // namespace
}  // namespace validation_strip_test
