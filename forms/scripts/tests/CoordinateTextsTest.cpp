// Position texts: degree-minute-second texts to and from decimal degrees, and MGRS references.

#include "forms/scripts/CoordinateTexts.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {
using namespace CoordinateText;

TEST(CoordinateTexts, DecimalDegreesFromDegreeMinuteSecondTexts)
{
  struct Case {
    const char* label;
    const char* text;
    Error error;
    const char* decimal;
  };
  // Failing rows expect an empty decimal text beside their error. The row with X shows that a
  // letter other than the four compass directions is accepted and leaves the sign to the minus.
  const Case cases[] = {
      {"north", "37 46 29.7 N", kNoError, "37.774917"},
      {"west is negative", "122 25 9.8 W", kNoError, "-122.419389"},
      {"a minus and west negate once, the whole value", "-122 25 9.8 W", kNoError, "-122.419389"},
      {"a minus alone", "-33 52 7.7 X", kNoError, "-33.868806"},
      {"south", "33 52 7.68 S", kNoError, "-33.868800"},
      {"runs of blanks separate once", "37  46   29.7 N", kNoError, "37.774917"},
      {"a latitude above 90", "95 10 0 N", kLatitudeRange, ""},
      {"a longitude above 180", "181 0 0 E", kLongitudeRange, ""},
      {"a negative latitude beyond the pole", "-95 10 0 S", kLatitudeRange, ""},
      {"no direction", "37 46 29.7", kDmsForm, ""},
      {"a letter where the seconds belong", "37 46 N", kSecondsNotNumeric, ""},
      {"minutes not numeric", "37 4x 0 N", kMinutesNotNumeric, ""},
      {"a direction that is no letter", "37 46 29.7 5", kBadDirection, ""},
      {"five parts", "37 46 29.7 N X", kDmsForm, ""},
      {"empty", "", kDmsForm, ""},
      {"blanks only", "   ", kDmsForm, ""},
  };
  for (const Case& test : cases) {
    // Starts non-empty so that the failing rows prove the output is cleared rather than merely
    // left alone.
    std::string decimal = "stale";
    EXPECT_EQ(DmsToDecimalText(test.text, decimal), test.error) << test.label;
    EXPECT_EQ(decimal, test.decimal) << test.label;
  }
  std::string decimal;
  // Unlike minutes and seconds, which come back as error codes, degrees that are no number throw,
  // so a caller has to be ready for both.
  EXPECT_THROW(DmsToDecimalText("north 46 29.7 N", decimal), std::invalid_argument) << "degrees must be a number";
}

TEST(CoordinateTexts, DegreeMinuteSecondTextsFromDecimalDegrees)
{
  struct Case {
    const char* label;
    const char* text;
    int kind;
    const char* joined;
    const char* tenths;
  };
  // Kind 1 is a latitude with two-digit degrees, kind 2 a longitude with three. For -33.8688,
  // 0.8688 * 60 = 52.128 gives 52 minutes, and 0.128 * 60 = 7.68 gives 07.7 seconds. Kind 3 has no
  // direction, so its joined text ends in a blank.
  const Case cases[] = {
      {"south latitude", "-33.8688", 1, "-33 52 07.7 S", ".7"},
      {"west longitude", "-33.8688", 2, "-033 52 07.7 W", ".7"},
      {"minutes are truncated", "37.4917", 1, "37 29 30.1 N", ".1"},
      {"east longitude", "5.5", 2, "005 30 00.0 E", ".0"},
      {"between -1 and 0 keeps its sign", "-0.5", 1, "-00 30 00.0 S", ".0"},
      {"another kind leaves the degrees as cut", "12.25", 3, "12 15 00.0 ", ".0"},
  };
  for (const Case& test : cases) {
    const DmsParts parts = DecimalToDmsText(test.text, test.kind);
    EXPECT_EQ(JoinDms(parts), test.joined) << test.label;
    EXPECT_EQ(parts.tenths, test.tenths) << test.label;
  }
  // A whole number without a point, a point with no digit before it and degrees too large for a
  // 64-bit integer are all refused with the same exception type.
  for (const char* text : {"12", "abc", "-.5", "", "99999999999999999999.5"})
    EXPECT_THROW(DecimalToDmsText(text, 1), std::invalid_argument) << text;
}

TEST(CoordinateTexts, NumericTexts)
{
  // This is a looser test than "converts to a number": an empty text, a lone minus or point, and
  // commas at the ends all pass, so a true answer does not mean that std::stod will succeed.
  for (const char* text : {"", "12", "29.7", "-3", "-", ".", ",5,", "-1.5"})
    EXPECT_TRUE(IsNumericText(text)) << text;
  // A comma between digits fails although commas at the ends pass, and a plus sign or a leading
  // blank fails although std::stod would take them.
  for (const char* text : {"4x", "1.2.3", "--1", "1,5", "+1", " 1"})
    EXPECT_FALSE(IsNumericText(text)) << text;
}

TEST(CoordinateTexts, MgrsTextsSplitByTheirLength)
{
  struct Case {
    const char* label;
    const char* text;
    MgrsParts parts;
  };
  // The split goes by position alone: 15 characters cut as 3+2+5+5, 14 as 2+2+5+5. The
  // eight-character text is cut with a two-character zone too, so its zone letter slides into the
  // square and nothing reports it.
  const Case cases[] = {
      {"15 characters: a 3-character zone", "18SUJ2348306479", {"18S", "UJ", "23483", "06479"}},
      {"14 characters: a 2-character zone", "4QFJ1234567890", {"4Q", "FJ", "12345", "67890"}},
      {"a short text ends early", "18SUJ234", {"18", "SU", "J234", ""}},
      {"empty", "", {"", "", "", ""}},
  };
  for (const Case& test : cases) {
    const MgrsParts parts = SplitMgrsText(test.text);
    EXPECT_EQ(parts.gridZone, test.parts.gridZone) << test.label;
    EXPECT_EQ(parts.gridSquare, test.parts.gridSquare) << test.label;
    EXPECT_EQ(parts.easting, test.parts.easting) << test.label;
    EXPECT_EQ(parts.northing, test.parts.northing) << test.label;
  }
}

TEST(CoordinateTexts, PositionsGoToMgrsAndBackWithinAMetre)
{
  struct Position {
    const char* latitude;
    const char* longitude;
  };
  // The positions cover both hemispheres and lie on either side of Greenwich, the last one just
  // north of the equator.
  const Position positions[] = {
      {"38.8895", "-77.0352"}, {"-33.8688", "151.2093"}, {"51.4779", "0.0015"}, {"0.0001", "-0.0001"}};
  for (const Position& position : positions) {
    std::string mgrs;
    // Fatal on failure, because std::stod below would throw on a text that was never filled.
    ASSERT_EQ(GeodeticToMgrsText(position.latitude, position.longitude, mgrs), kNoError) << position.latitude;
    std::string latitude;
    std::string longitude;
    ASSERT_EQ(MgrsToGeodeticText(mgrs, latitude, longitude), kNoError) << mgrs;
    // The reference names the south-west corner of its 1 m square: within about 1e-5 degrees.
    EXPECT_NEAR(std::stod(latitude), std::stod(position.latitude), 2e-5) << mgrs;
    // A metre spans more degrees of longitude away from the equator: at latitude 51.4779 it is
    // about 1.4e-5, which still fits the tolerance.
    EXPECT_NEAR(std::stod(longitude), std::stod(position.longitude), 2e-5) << mgrs;
  }
}

TEST(CoordinateTexts, MgrsConversionsReportTheirErrors)
{
  std::string mgrs = "stale";
  EXPECT_EQ(GeodeticToMgrsText("91", "0", mgrs), kLatitudeRange);
  EXPECT_EQ(mgrs, "");
  EXPECT_EQ(GeodeticToMgrsText("0", "400", mgrs), kLongitudeRange);
  // An empty coordinate is no error; it gives an empty reference.
  EXPECT_EQ(GeodeticToMgrsText("", "10", mgrs), kNoError);
  EXPECT_EQ(mgrs, "");
  EXPECT_THROW(GeodeticToMgrsText("north", "10", mgrs), std::invalid_argument);

  std::string latitude;
  std::string longitude;
  EXPECT_EQ(MgrsToGeodeticText("XYZ", latitude, longitude), kMgrsText);
  EXPECT_EQ(MgrsToGeodeticText(std::string(63, '1'), latitude, longitude), kMgrsText);
  EXPECT_EQ(MgrsToGeodeticText(std::string(64, '1'), latitude, longitude), kMgrsText) << "refused before converting";
  EXPECT_EQ(latitude + longitude, "");
  ASSERT_EQ(MgrsToGeodeticText("18SUJ2348306479", latitude, longitude), kNoError);
  char written[40];
  // Seventeen significant digits identify a double exactly, so parsing the text and printing it
  // again must reproduce it.
  std::snprintf(written, sizeof written, "%.17g", std::stod(latitude));
  EXPECT_EQ(latitude, written) << "17 significant digits";
  // A short text such as 38.5 would survive the round trip above as well, so the length shows that
  // the digits were really written.
  EXPECT_GT(latitude.size(), 15u) << latitude;
}
}  // namespace
