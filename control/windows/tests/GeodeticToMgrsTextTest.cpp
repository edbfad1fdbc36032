/*
 * Checks the MGRS text for a position in degrees, and the empty text and single warning that a
 * position out of range gives.
 */
#include "control/windows/GeodeticToMgrsText.h"

#include "geotrans/Mgrs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>
#include <numbers>

namespace mgrs_text_test {

TEST(GeodeticToMgrsText, GivesGeotransTextAtOneMetre)
{
  const std::string text = GeodeticToMgrsText(38.8895, -77.0352);
  EXPECT_EQ(text, "18SUJ2348606483");
  // The reference's square holds the position.
  double latitude = 0;
  double longitude = 0;
  // GEOTRANS returns radians, hence the conversion below. The tolerance of 2e-5 degrees is about
  // two metres, enough for a reference cut to whole metres.
  ASSERT_EQ(Convert_MGRS_To_Geodetic(text.c_str(), &latitude, &longitude), MGRS_NO_ERROR);
  EXPECT_NEAR(latitude * 180 / std::numbers::pi, 38.8895, 2e-5);
  EXPECT_NEAR(longitude * 180 / std::numbers::pi, -77.0352, 2e-5);
}

TEST(GeodeticToMgrsText, APositionOffTheGlobeGivesNoText)
{
  EXPECT_EQ(GeodeticToMgrsText(91.0, 0.0), "");
  EXPECT_EQ(GeodeticToMgrsText(0.0, 400.0), "");
}

TEST(GeodeticToMgrsText, ARefusedPositionLeavesOneWarning)
{
  // Has to exist before the call, so that the warning is captured.
  LogCapture log;
  EXPECT_EQ(GeodeticToMgrsText(95.0, 10.0), "");
  const std::vector<std::string> warnings = LogMessages(log.Text(), "WRN ");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("latitude 95"), std::string::npos) << warnings[0];
}

}  // namespace mgrs_text_test
