/*
 * Passes the loaded units to the EXIF reader together with a small JPEG built in memory and checks
 * that they turn up in the finished texts.
 */
#include "images/conversion/GpsTextUnits.h"

#include "imaging/ImageMemorySource.h"
#include "imaging/tests/ExifJpegs.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace gps_text_units_test {
namespace {

using namespace exif_fixtures;

TEST(GpsTextUnits, TheGpsTextsUseTheResourceLibrarysUnits)
{
  FakeStringTable strings;
  strings.Set(5722, "\xC2\xB0");
  strings.Set(5863, "Meter");
  // Tags 1 and 2 are the latitude's hemisphere and its degrees, minutes and seconds, and tag 6 is
  // the altitude. So 47/1, 30/1, 0/1 reads as 47 degrees 30.000 minutes, and 250/1 as 250.
  const std::string jpeg =
      WithSegments(PlainJpeg(8, 8),
                   ExifSegment(ExifContent{
                       {}, {Ascii(1, "N"), Rationals(2, {{47, 1}, {30, 1}, {0, 1}}), Rationals(6, {{250, 1}})}, {}}));
  ImageMemorySource source(std::span<const BYTE>(reinterpret_cast<const BYTE*>(jpeg.data()), jpeg.size()));
  std::string latitude, longitude, altitude, time, direction;
  ASSERT_EQ(ExifReadGpsInfo(latitude, longitude, altitude, time, direction, source, LoadGpsTextUnits()), 0);
  EXPECT_EQ(latitude, "N 47\xC2\xB0 30.000");
  EXPECT_EQ(altitude, "250 Meter");
}

}  // namespace
}  // namespace gps_text_units_test
