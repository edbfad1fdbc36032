/*
 * These tests pin how typed or spun text in the panel's length, text height and dimension edits
 * becomes a decision. Each decision says whether the text is usable, whether it must be sent, and
 * which value and shown text result. The tests run tables of cases through the deciding functions,
 * with a scale and the selection's current text or measurements. Text that equals the current
 * value is usable but not sent, and so is an edit left empty.
 */
#include "attributes/panelvalues/LengthEdits.h"

#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {

// The tests share one unit type query, which the fixture swaps in before each test and puts back
// afterwards. Expected numbers are logical units of the two scales below unless a case says
// otherwise.
class LengthEdits : public testing::Test {
protected:
  void SetUp() override
  {
    // The lambda reads unitType through this, so it must not stay installed after the fixture is
    // destroyed; TearDown therefore restores the query returned here.
    m_previousUnitType = SetUnitTypeQuery([this] { return unitType; });
  }
  void TearDown() override { SetUnitTypeQuery(m_previousUnitType); }

  FakeStringTable strings;
  int unitType = 0;
  // One foot is 100 logical units; one metre 1000.
  const kDgmScale feet{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  const kDgmScale metres{kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000};

private:
  IntSettingQuery m_previousUnitType;
};

// An empty current text stands for a mixed selection, so any parsed width is sent. Step 3 goes to
// the next whole inch: 5 in, about 42 units, becomes 6 in, 50 units. Step 5 goes to the next tenth
// of a foot: 1.25 ft becomes 1.3 ft, 130 units, which is 15.6 inches and is shown rounded as 1'
// 4". A negative length becomes 0 and is still sent.
TEST_F(LengthEdits, AttributeEditParsesStepsAndComparesWithTheSelection)
{
  // Four inches are a third of a foot, 33.3 units, kept as 33. Formatting 33 must give 4" again,
  // or the unchanged edit would be sent.
  const std::string fourInches = feet.FormatLengthAuto(33);
  const struct {
    const char* name;
    int step;
    const char* text;
    std::string current;
    bool usable;
    bool send;
    const char* shown;
    int value;
  } cases[] = {
      {"bare number in inches", 0, "4", "", true, true, "4\"", 33},
      {"left again unchanged", 0, "4\"", fourInches, true, false, "4\"", 33},
      {"mixed selection takes a typed width", 0, "6 in", "", true, true, "6\"", 50},
      {"no digit", 0, "abc", "", false, false, "", 0},
      {"no digit spun", 3, "abc", "", false, false, "", 0},
      {"unit word alone", 0, "ft", "", false, false, "", 0},
      {"negative is none", 0, "-2 in", "", true, true, "0'", 0},
      {"sub-unit up to the next inch", 3, "5 in", "", true, true, "6\"", 50},
      {"tenth up", 5, "1.25 ft", "", true, true, "1' 4\"", 130},
      {"empty edit left untouched", 0, "", "", true, false, "", 0},
      {"blank edit left untouched", 0, "   ", "", true, false, "   ", 0},
      {"empty edit spun", 3, "", "", false, false, "", 0},
  };
  for (const auto& c : cases) {
    const EditDecision decision = DecideLengthEdit(feet, c.step, c.text, kDgmScale::kInch, c.current);
    EXPECT_EQ(decision.usable, c.usable) << c.name;
    EXPECT_EQ(decision.send, c.send) << c.name;
    // Shown text and value are checked only for usable text; for the others the table's entries
    // are placeholders.
    if (c.usable) {
      EXPECT_EQ(decision.shown, c.shown) << c.name;
      EXPECT_EQ(decision.value, c.value) << c.name;
    }
  }
}

// The edit shows half of the length but the value sent is the whole: 8 ft is 800 units, sent as
// 1600. The comparison is made on the half, so 5 ft against a whole of 1000 units changes nothing.
TEST_F(LengthEdits, HalfLengthSendsTwiceTheValue)
{
  const std::string fiveFeet = feet.FormatLengthAuto(1000 / 2);
  EditDecision decision = DecideHalfLengthEdit(feet, 0, "8 ft", kDgmScale::kInch, fiveFeet);
  EXPECT_TRUE(decision.send);
  EXPECT_EQ(decision.value, 1600);
  decision = DecideHalfLengthEdit(feet, 0, "5 ft", kDgmScale::kInch, fiveFeet);
  EXPECT_TRUE(decision.usable);
  EXPECT_FALSE(decision.send);
}

// Text with a point unit gives twips, 20 to the point, held between 4 and 72 points: 3 Pts becomes
// 80 twips and a spin up at 72 stays at 1440. Other numbers are lengths in logical units, a bare
// one in the big unit passed in, and never less than 1 unit.
TEST_F(LengthEdits, TextHeightTakesPointsThenLengths)
{
  const struct {
    const char* name;
    const kDgmScale* scale;
    int bigUnit;
    int step;
    const char* text;
    bool usable;
    bool send;
    const char* valueText;
    int value;
    std::string shown;
  } cases[] = {
      {"points in twips", &feet, kDgmScale::kFoot, 0, "12 Pts", true, true, "TWIPS", 240, "12 Pts"},
      {"spin up at the largest", &feet, kDgmScale::kFoot, 3, "72 Pts", true, true, "TWIPS", 1440, "72 Pts"},
      {"below the smallest", &feet, kDgmScale::kFoot, 0, "3 Pts", true, true, "TWIPS", 80, "4 Pts"},
      {"a length", &feet, kDgmScale::kFoot, 0, "0.5 ft", true, true, "LU", 50, feet.FormatLength(50)},
      {"a bare number in feet", &feet, kDgmScale::kFoot, 0, "2", true, true, "LU", 200, feet.FormatLength(200)},
      {"a bare number in metres", &metres, kDgmScale::kMetre, 0, "1", true, true, "LU", 1000,
       metres.FormatLength(1000)},
      {"too small a length is one unit", &feet, kDgmScale::kFoot, 0, "0", true, true, "LU", 1, feet.FormatLength(1)},
      {"no digit", &feet, kDgmScale::kFoot, 0, "tall", false, false, "", 0, ""},
      {"empty left untouched", &feet, kDgmScale::kFoot, 0, "", true, false, "", 0, ""},
  };
  for (const auto& c : cases) {
    // The current text is empty here, so each height that parses is sent, even one that a limit
    // has changed.
    const EditDecision decision = DecideTextHeight(*c.scale, c.step, c.text, c.bigUnit, "");
    EXPECT_EQ(decision.usable, c.usable) << c.name;
    EXPECT_EQ(decision.send, c.send) << c.name;
    EXPECT_EQ(decision.valueText, c.valueText) << c.name;
    EXPECT_EQ(decision.value, c.value) << c.name;
    EXPECT_EQ(decision.shown, c.shown) << c.name;
  }
  // The same point size as the selection's sends nothing.
  EXPECT_FALSE(DecideTextHeight(feet, 0, "12 pt", kDgmScale::kFoot, "12 Pts").send);
}

// Each key has its own parsing and limits, and the result is compared with that key's entry in the
// measurements. A rotation is compared as a 16-bit number: 65626 - 65536 = 90, so it counts as the
// measured 90 degrees and is not sent. Pitch stays within 0 to 12 and rows do not go below 1.
TEST_F(LengthEdits, DimensionEditsCompareWithTheMeasurements)
{
  // 90 degrees in radians; a pitch of 6 in 12; one row; 10 feet long.
  const std::string measured = "_rotation_=1.5707963;_pitch_=6;_rows_=1;_length_=1000;";
  const struct {
    const char* name;
    const char* key;
    int step;
    const char* text;
    bool usable;
    bool send;
    int value;
  } cases[] = {
      {"same rotation", "_rotation_", 0, "90", true, false, 90},
      {"rotation spun up", "_rotation_", 1, "90\xC2\xB0", true, true, 91},
      {"rotation without range", "_rotation_", 0, "400", true, true, 400},
      {"rotation equal as stored", "_rotation_", 0, "65626", true, false, 65626},
      {"pitch as a ratio", "_pitch_", 0, "7:12", true, true, 7},
      {"pitch as a rise", "_pitch_", 0, "7", true, true, 7},
      {"pitch up at the top", "_pitch_", 1, "12:12", true, true, 12},
      {"pitch down at the bottom", "_pitch_", 2, "0:12", true, true, 0},
      {"rows down at one", "_rows_", 2, "1", true, false, 1},
      {"rows up", "_rows_", 1, "1", true, true, 2},
      {"same length", "_length_", 0, "10 ft", true, false, 1000},
      {"bare number in feet", "_length_", 0, "12", true, true, 1200},
      {"length spun a whole unit", "_length_", 1, "10 ft", true, true, 1100},
      {"unparsable length", "_length_", 0, "long", false, false, 0},
      {"empty accepted", "_length_", 0, "", true, false, 0},
      {"blank accepted", "_rows_", 0, "  ", true, false, 0},
  };
  for (const auto& c : cases) {
    // Step 1 spins up and step 2 down. The last argument makes a bare length count in feet, so 12
    // gives 1200 units.
    const EditDecision decision = DecideDimension(feet, c.step, c.text, c.key, measured, kDgmScale::kFoot);
    EXPECT_EQ(decision.usable, c.usable) << c.name;
    EXPECT_EQ(decision.send, c.send) << c.name;
    EXPECT_EQ(decision.value, c.value) << c.name;
  }
}

}  // namespace
