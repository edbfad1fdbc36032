// The map page's extents: the tests' extents, each with an image text after a zero byte.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

void WriteMapExtentSeeds()
{
  const auto put = [](const char* name, const std::string& extent) {
    Put("map_extent", name, extent + std::string(1, '\0') + "QUJD");
  };
  put("wms_box", "-106,38,,-104,40");
  put("tile_box", "-0.0016,51.4768,-0.0014,51.477");
  put("three_numbers", "1,2,,3");
  put("not_a_number", "1,2,x,4");
  put("infinite", "1,2,inf,4");
  Put("map_extent", "no_image", std::string("1,2,3,4"));
}

}  // namespace seeds
