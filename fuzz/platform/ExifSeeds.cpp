// The camera blocks of photographs: JPEGs carrying EXIF GPS tags, an embedded thumbnail and an APP13
// IPTC block, as the readers' tests build them, and an EXIF block cut short.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "imaging/tests/ExifJpegs.h"

#include <string>

namespace seeds {

void WriteExifSeeds()
{
  using namespace exif_fixtures;
  const std::string plain = PlainJpeg(8, 8);
  const std::string gps = WithSegments(
      plain, ExifSegment(ExifContent{{},
                                     {Ascii(1, "N"), Rationals(2, {{47, 1}, {3050, 100}, {0, 1}}), Ascii(3, "E"),
                                      Rationals(4, {{8, 1}, {15, 1}, {30, 1}}), Rationals(6, {{12345, 100}}),
                                      Rationals(7, {{13, 1}, {5, 1}, {9, 1}}), Rationals(17, {{1805, 10}})},
                                     {}}));
  Put("exif_block", "gps-position", gps);
  Put("exif_block", "embedded-thumbnail",
      WithSegments(plain, ExifSegment(ExifContent{{Long(0xA002, 3000), Long(0xA003, 2000)}, {}, PlainJpeg(16, 12)})));
  Put("exif_block", "iptc-datasets", WithSegments(plain, IptcSegment({{2, 5, "Title"}, {2, 25, "keyword"}})));
  Put("exif_block", "truncated-app1", gps.substr(0, 60));
}

}  // namespace seeds
