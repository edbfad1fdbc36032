// The map acquisition panel's rules: the position, the map size, the map layer options from the map
// settings and the drawing command a map image becomes.

#include "images/mapacquire/MapAcquireRules.h"

#include "core/commands/DrawingCommands.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/MapLayerSettings.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace map_acquire_rules_test {
namespace {

using namespace map_acquire;

// One position and the answer expected for it; message and focus are both 0 for a valid position.
struct PositionCase {
  const char* name;
  const char* latitude;
  const char* longitude;
  UINT message;
  UINT focus;
};

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, AreCheckedLatitudeFirst)
{
  const PositionCase& c = GetParam();
  const PositionCheck check = CheckPosition(c.latitude, c.longitude);
  EXPECT_EQ(check.message, c.message);
  EXPECT_EQ(check.focus, c.focus);
}

// "Corners" shows that the limits 90 and -180 themselves are valid, and 90.01 is the first step
// beyond. "-116,2" and "4 5" start with numbers in range (-116 and 4), so they are refused for the
// comma and the blank alone, not for their value.
INSTANTIATE_TEST_SUITE_P(Coordinates, Positions,
                         ::testing::Values(PositionCase{"Inside", "45.5", "-116.2", 0, 0},
                                           PositionCase{"CommaInLongitude", "45.5", "-116,2", 165, 40582},
                                           PositionCase{"Corners", "90", "-180", 0, 0},
                                           PositionCase{"LatitudeTooFar", "90.01", "0", 164, 40581},
                                           PositionCase{"LongitudeTooFar", "0", "180.5", 165, 40582},
                                           PositionCase{"EmptyLatitude", "", "0", 164, 40581},
                                           PositionCase{"BlankInside", "4 5", "0", 164, 40581}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both limits belong to the range, so the test takes each limit and its neighbour outside.
TEST(MapAcquireRules, TheMapSizeLiesFromTenTo5000)
{
  EXPECT_TRUE(IsMapSizeInRange(10));
  EXPECT_TRUE(IsMapSizeInRange(5000));
  EXPECT_FALSE(IsMapSizeInRange(9));
  EXPECT_FALSE(IsMapSizeInRange(5001));
}

// What the options list holds at each position, "-" where nothing was set.
std::string Positions(const CefListValue& list)
{
  std::string text;
  // The ten positions are joined with "|". A text that was set but is empty leaves nothing between
  // two bars, which keeps it apart from the "-" of a position never set.
  for (std::size_t index = 0; index < 10; ++index) {
    if (index > 0)
      text += "|";
    switch (list.GetType(index)) {
    case VTYPE_STRING:
      text += list.GetString(index);
      break;
    case VTYPE_INT:
      text += std::to_string(list.GetInt(index));
      break;
    case VTYPE_LIST: {
      const CefListValue position = list.GetList(index);
      // std::to_string writes six decimals, so a latitude of 45.5 appears as "45.500000" in the
      // expected texts.
      text += std::to_string(position.GetDouble(0)) + " " + std::to_string(position.GetDouble(1));
      break;
    }
    default:
      text += "-";
      break;
    }
  }
  return text;
}

// `expected` is the whole options list in the form Positions writes it.
struct OptionsCase {
  const char* name;
  const char* type;
  const char* expected;
};

class MapOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(MapOptions, AreFilledFromTheServiceTypesColumn)
{
  // The settings hold values for all three services at once, so a value taken from the wrong
  // service would show in the result. The zoom level "12x" is there to be read as 12, the number
  // it starts with.
  TempProfile profile("[TileLayerGlobalSettings]\nMapServiceType=" + std::string(GetParam().type) +
                      "\n[TileLayerSettings]\nTileLayer_WMS_ServerURL=http://w\nTileLayer_WMS_layername=roads\n"
                      "TileLayer_WMS_maxZoom=12x\nTileLayer_TMS_ServerURL=http://t/{z}/{x}/{y}\n"
                      "TileLayer_TMS_attribution=T\nTileLayer_ESRI_minZoom=2\n");
  const CefProcessMessage message = BuildMapOptions("45.5", "-116.25");
  EXPECT_EQ(message.name, "set_leaflat_options");
  EXPECT_EQ(Positions(message.arguments), GetParam().expected);
}

// The order is URL, type, position, lowest and highest zoom, attribution, then the four WMS
// values. Zoom levels not set fall back to 0 and 18: TMS shows 0|18, ESRI its own 2 and then 18.
// "WMS" in capitals picks the same values but is passed on as written.
INSTANTIATE_TEST_SUITE_P(
    Types, MapOptions,
    ::testing::Values(OptionsCase{"Wms", "wms", "http://w|wms|45.500000 -116.250000|0|12||roads|image/png|1.3.0|"},
                      OptionsCase{"WmsCapitals", "WMS",
                                  "http://w|WMS|45.500000 -116.250000|0|12||roads|image/png|1.3.0|"},
                      OptionsCase{"Tms", "tms", "http://t/{z}/{x}/{y}|tms|45.500000 -116.250000|0|18|T|-|-|-|-"},
                      OptionsCase{"Esri", "esri", "|esri|45.500000 -116.250000|2|18||-|-|-|-"},
                      OptionsCase{"Other", "other", "-|-|45.500000 -116.250000|-|-|-|-|-|-|-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapAcquireRules, AnAbsentServiceTypeIsTheTileService)
{
  // An empty profile: the type falls back to "tms" and its URL and attribution are set but empty.
  TempProfile profile;
  EXPECT_EQ(Positions(BuildMapOptions("1", "2").arguments), "|tms|1.000000 2.000000|0|18||-|-|-|-");
}

// `first` and `fourth` are the expected texts at index 0 and 3, the only two a command fills.
struct ImageCase {
  const char* name;
  const char* type;
  const char* extent;
  const char* image;
  UINT command;  // 0: nothing issued
  const char* first;
  const char* fourth;
};

class MapImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(MapImages, BecomeTheirDrawingCommand)
{
  const ImageCase& c = GetParam();
  const auto command = MapImageCommandOf(c.type, c.extent, c.image, "800");
  // Returns early, since an empty optional must not be read below.
  if (c.command == 0) {
    EXPECT_FALSE(command.has_value());
    return;
  }
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->command, c.command);
  EXPECT_EQ(command->texts[0], c.first);
  EXPECT_EQ(command->texts[3], c.fourth);
  // The joined text is empty only if all three unused texts are.
  EXPECT_EQ(command->texts[1] + command->texts[2] + command->texts[4], "");
}

// In "-106,38,,-104,40" the empty piece is skipped, and the centre is (-106 - 104) / 2 = -105 and
// (38 + 40) / 2 = 39. For 0.1 and 0.2 the mean in doubles is 0.15000000000000002, which only 17
// digits write exactly. "1,2,,3" has just three numbers once the empty piece is gone. A leading
// blank and "inf" count as no number, while a fifth number is accepted and the extent passed on
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Images, MapImages,
    ::testing::Values(
        ImageCase{"WmsCentre", "wms", "-106,38,,-104,40", "QUJD", Commands::kMapCaptureWms, "-105,39", "800"},
        ImageCase{"WmsSeventeenDigits", "WMS", "0.1,0,0.2,1", "x", Commands::kMapCaptureWms, "0.15000000000000002,0.5",
                  "800"},
        ImageCase{"Tiles", "tms", "1,2,3,4", "QUJD", Commands::kMapCaptureImage, "1,2,3,4", "QUJD"},
        ImageCase{"Esri", "esri", " 1,2,3,4", "QUJD", 0, "", ""},
        ImageCase{"EsriPlain", "ESRI", "1,2,3,4,5", "QUJD", Commands::kMapCaptureImage, "1,2,3,4,5", "QUJD"},
        ImageCase{"EmptyImage", "tms", "1,2,3,4", "", 0, "", ""}, ImageCase{"EmptyExtent", "wms", "", "x", 0, "", ""},
        ImageCase{"ThreeNumbers", "wms", "1,2,,3", "x", 0, "", ""},
        ImageCase{"NotANumber", "wms", "1,2,x,4", "x", 0, "", ""},
        ImageCase{"Infinite", "wms", "1,2,inf,4", "x", 0, "", ""},
        ImageCase{"OtherService", "other", "1,2,3,4", "x", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace map_acquire_rules_test
