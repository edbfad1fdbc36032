/*
 * Drives the code that turns typed length text into accepted, formatted or clamped values. Commit
 * cases feed text through parsing, the range row of the control and formatting, then compare the
 * flag, the shown text and the message. Arrow cases go through the same ranges but clamp silently.
 * The last test works one level lower, on logical units, where the scale of the family converts
 * the value and the caption comes from the string table. The fixture fills that table before a
 * test body runs, so the expected messages depend on its entries.
 */
#include "attributes/ui/options/LengthFields.h"

#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LengthFieldsTest : public ::testing::Test {
protected:
  LengthFieldsTest()
  {
    // The caption replaces %1 and the formatted limits replace %2 and %3, so the left margin in
    // inches reads "between 0.0\" and 8\"".
    m_strings.Set(5801, "Please correct the %1 setting using a value between %2 and %3");
    // Captions are keyed by the number the tests pass as the control, so a control without an
    // entry here gets a blank name in its message.
    m_strings.Set(4085, "Left Margin");
    m_strings.Set(4087, "Right Margin");
    m_strings.Set(4091, "Width");
    m_strings.Set(4093, "Margin");
    m_strings.Set(4100, "Travel Lane Width");
    m_strings.Set(4103, "Inner Stripe Setback");
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
};

TEST_F(LengthFieldsTest, CommitShowsTheValueInTheUnitSystemOrKeepsTheTextWithTheRangeMessage)
{
  const struct {
    const char* name;
    LengthFamily family;
    UINT control;
    // A number without a unit is read in the unit system of the row: "2" is 2 cm when metric,
    // while "9" is 9 inches when not.
    const char* typed;
    bool metric;
    bool accepted;
    // An accepted entry is reformatted, so 1 in becomes 2.54 cm and shows as "2.5 cm"; a rejected
    // one must come back exactly as typed.
    const char* text;
    // Text that is no number is rejected either way, but the message appears only if 0 lies
    // outside the range: "x" is silent in a margin from 0 to 8 and reported for the width from 1.5
    // to 8.
    const char* message;
  } cases[] = {
      {"bare number is centimetres when metric", LengthFamily::kPage, 4085, "2", true, true, "2 cm", ""},
      {"inch typed, shown in centimetres", LengthFamily::kPage, 4085, "1 in", true, true, "2.5 cm", ""},
      {"centimetres typed, shown in inches", LengthFamily::kPage, 4085, "2.54 cm", false, true, "1\"", ""},
      {"one decimal otherwise", LengthFamily::kPage, 4085, "1.26", false, true, "1.3\"", ""},
      {"negative counts as 0", LengthFamily::kPage, 4085, "-3", false, true, "0.0\"", ""},
      {"nine inches in the left margin", LengthFamily::kPage, 4085, "9", false, false, "9",
       "Please correct the Left Margin setting using a value between 0.0\" and 8\""},
      {"8.5 in the right margin", LengthFamily::kPage, 4087, "8.5 in", false, false, "8.5 in",
       "Please correct the Right Margin setting using a value between 0.0\" and 8\""},
      {"8 in the right margin", LengthFamily::kPage, 4087, "8 in", false, true, "8\"", ""},
      {"the upper limit as the field shows it", LengthFamily::kPage, 4085, "20 cm", true, true, "20 cm", ""},
      {"just below the limit, shown as the limit", LengthFamily::kPage, 4085, "7.87 in", true, true, "20 cm", ""},
      {"the lower limit as the field shows it", LengthFamily::kPage, 4091, "4 cm", true, true, "4 cm", ""},
      {"metric range message", LengthFamily::kPage, 4085, "21", true, false, "21",
       "Please correct the Left Margin setting using a value between 0.0 cm and 20 cm"},
      {"unparsed text where 0 is outside", LengthFamily::kPage, 4091, "x", false, false, "x",
       "Please correct the Width setting using a value between 1.5\" and 8\""},
      {"unparsed text in a margin", LengthFamily::kPage, 4085, "x", false, false, "x", ""},
      {"inf is no number", LengthFamily::kPage, 4085, "inf", false, false, "inf", ""},
      {"nan with digits is no number", LengthFamily::kPage, 4085, "nan5", false, false, "nan5", ""},
      {"inf where 0 is outside", LengthFamily::kPage, 4091, "1inf", false, false, "1inf",
       "Please correct the Width setting using a value between 1.5\" and 8\""},
      {"field without a row", LengthFamily::kPage, 4160, "99 in", false, true, "99\"", ""},
      {"travel lane below its row", LengthFamily::kWorld, 4100, "2 ft", false, false, "2 ft",
       "Please correct the Travel Lane Width setting using a value between 3' and 50'"},
      {"travel lane in feet", LengthFamily::kWorld, 4100, "12", false, true, "12'", ""},
      {"metres in a metric unit system", LengthFamily::kWorld, 4100, "3", true, true, "3 m", ""},
      {"feet typed, metric range", LengthFamily::kWorld, 4103, "30 ft", true, false, "30 ft",
       "Please correct the Inner Stripe Setback setting using a value between 30 cm and 7 m"},
  };
  for (const auto& c : cases) {
    // The last argument asks for the message text. The limits differ by unit system: 8 in passes
    // in inches although it is 20.32 cm, while 21 cm fails against 20 cm.
    const LengthCommit commit = CommitLengthText(c.family, c.control, c.typed, c.metric, true);
    EXPECT_EQ(commit.accepted, c.accepted) << c.name;
    EXPECT_EQ(commit.text, c.text) << c.name;
    EXPECT_EQ(commit.message, c.message) << c.name;
  }
}

TEST_F(LengthFieldsTest, CommitWithoutMessageTextStillFails)
{
  // The same 9 inches as above, with the message switched off: the refusal and the kept text must
  // not depend on it.
  const LengthCommit commit = CommitLengthText(LengthFamily::kPage, 4085, "9", false, false);
  EXPECT_FALSE(commit.accepted);
  EXPECT_EQ(commit.text, "9");
  EXPECT_EQ(commit.message, "");
}

TEST_F(LengthFieldsTest, ArrowsStepAndClampWithoutMessage)
{
  const struct {
    const char* name;
    LengthFamily family;
    UINT control;
    const char* typed;
    bool metric;
    // Page lengths move by a tenth and world lengths by a whole unit: 7.95 in goes up to 8.05 and
    // is cut to 8, while 10 ft becomes 11 ft. A fraction is not carried along, as 2.5 m up gives 3
    // m.
    bool up;
    const char* text;
  } cases[] = {
      {"7.95 in up reaches 8", LengthFamily::kPage, 4085, "7.95 in", false, true, "8\""},
      {"8 in up stays at 8", LengthFamily::kPage, 4085, "8\"", false, true, "8\""},
      {"0.05 in down reaches 0", LengthFamily::kPage, 4085, "0.05 in", false, false, "0.0\""},
      {"0 down stays at 0", LengthFamily::kPage, 4085, "0", false, false, "0.0\""},
      {"a tenth of the typed centimetres", LengthFamily::kPage, 4085, "2 cm", true, true, "2.1 cm"},
      {"unparsed text clamps to the low end", LengthFamily::kPage, 4091, "x", false, false, "1.5\""},
      {"foot field up a whole foot", LengthFamily::kWorld, 4100, "10 ft", false, true, "11'"},
      {"travel lane 50 ft up stays 50", LengthFamily::kWorld, 4100, "50 ft", false, true, "50'"},
      {"travel lane 3 ft down stays 3", LengthFamily::kWorld, 4100, "3 ft", false, false, "3'"},
      {"metre field up a whole metre", LengthFamily::kWorld, 4100, "2.5", true, true, "3 m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepLengthText(c.family, c.control, c.typed, c.metric, c.up), c.text) << c.name;
}

TEST_F(LengthFieldsTest, LimitsClampTheLogicalValueAndNameTheCaption)
{
  const kDgmScale& page = LengthFieldScale(LengthFamily::kPage);
  std::string message;
  // Limits are compared in logical units, so the expected result is the 1 inch limit converted by
  // the same scale, not the 2 inches passed in.
  EXPECT_EQ(CheckLengthLimits(4093, page.UnitsToLogical(2.0, kDgmScale::kInch), page, false, &message),
            page.UnitsToLogical(1.0, kDgmScale::kInch));
  EXPECT_EQ(message, "Please correct the Margin setting using a value between 0.0\" and 1\"");
  // Emptied so that the message of the refused value cannot be mistaken for one from the next
  // call, which is in range.
  message.clear();
  EXPECT_EQ(CheckLengthLimits(4093, 1000, page, false, &message), 1000);
  EXPECT_EQ(message, "");
  const kDgmScale& world = LengthFieldScale(LengthFamily::kWorld);
  // 30 ft is above the 20 ft limit. The table has no caption for 40576, which leaves two spaces in
  // the message below.
  EXPECT_EQ(CheckFeetLimits(40576, world.UnitsToLogical(30.0, kDgmScale::kFoot), world, false, &message),
            world.UnitsToLogical(20.0, kDgmScale::kFoot));
  EXPECT_EQ(message, "Please correct the  setting using a value between 1' and 20'");
}

}  // namespace
