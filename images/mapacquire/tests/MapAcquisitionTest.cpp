// "Acquire Map" and the map image with a recording host, a test app.ini and a local geocoding server.

#include "images/mapacquire/MapAcquisition.h"

#include "browser/geocoding/CGeoCode.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/BuiltEnglishStrings.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/NoProxyEnvironment.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace map_acquisition_test {
namespace {

using Strings = std::vector<std::string>;

// Plays the drawing window and its frame. The answers it gives are public fields a test can
// change, and what the panel asks of it is counted or stored for the checks afterwards.
class RecordingHost : public IMapAcquireHost {
public:
  bool HasDrawing() const override { return hasDrawing; }
  CCasebookDoc* Document() const override { return document; }
  void Focus(UINT control) override { focused = control; }
  void OpenMapOptions() override { ++optionsOpened; }
  LRESULT SendToFrame(UINT message, WPARAM wParam, LPARAM) override
  {
    // The message is copied because the pointer leads to a local of SendMapProps that is gone once
    // the call has returned.
    if (message == Messages::kMapShow)
      sent.push_back(*reinterpret_cast<const CefProcessMessage*>(wParam));
    return 0;
  }
  bool ExecuteCommand(const map_acquire::MapImageCommand& command) override
  {
    // Stored before the answer is given, so commands the host refuses are counted too.
    commands.push_back(command);
    return executes;
  }
  void ZoomToFit() override { ++zooms; }
  void LayOut() override { ++layouts; }

  bool hasDrawing = true;
  CCasebookDoc* document = nullptr;
  bool executes = true;
  UINT focused = 0;
  int optionsOpened = 0;
  int zooms = 0;
  int layouts = 0;
  std::vector<CefProcessMessage> sent;
  std::vector<map_acquire::MapImageCommand> commands;
};

constexpr char kEsriUrl[] = "https://maps.example/arcgis/rest/services/World/MapServer";
// The server's reply for a found address; its 47.64 and -122.13 are what the geocoding test
// expects in the panel.
const std::string kBingPoint =
    "<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>47.64"
    "</Latitude><Longitude>-122.13</Longitude></Point></Location></Resources>"
    "</ResourceSet></ResourceSets></Response>";

// Gives each test its own settings, captured log, local server and recording host, with a panel
// attached to that host. The helpers write the settings a test needs before it calls the panel,
// which reads them at the time of the call.
class MapAcquisitionTest : public ::testing::Test {
protected:
  // The tests compare whole message texts, so they stop here when the strings could not be opened.
  void SetUp() override { ASSERT_TRUE(m_strings.Opened()); }

  static void Global(const std::string& key, const std::string& value)
  {
    IniWriteString("TileLayerGlobalSettings", key, value);
  }
  static void Layer(const std::string& key, const std::string& value)
  {
    IniWriteString("TileLayerSettings", key, value);
  }
  // An ESRI service that passes its check, which sends nothing.
  static void ValidEsri()
  {
    Global("MapServiceType", "esri");
    Layer("TileLayer_ESRI_ServerURL", kEsriUrl);
  }
  // Sets up geocoding slot 0 under the given name so that its requests go to the local server, and
  // prepares the server's one reply. A status other than 200 comes with an empty body.
  void BingSlot(const std::string& name, int status = 200)
  {
    Global("GeoCodeProvider0", name);
    Global("GeoCodeServer0", m_server.Origin());
    // The placeholders are replaced by the encoded address and the key, so the address "Denver"
    // would be asked for as "/locations?q=Denver&key=K".
    Global("GeoCodeTemplate0", "/locations?q={ADDRESS}&key={API_KEY}");
    Global("GeoCodeKey0", "K");
    CannedReply reply;
    reply.status = status;
    reply.body = status == 200 ? kBingPoint : "";
    reply.contentType = "application/xml";
    m_server.SetReply(reply);
  }

  NoProxyEnvironment m_noProxy;
  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  LocalHttpServer m_server;
  BuiltEnglishStrings m_strings;
  RecordingHost m_host;
  // Declared after m_host because it keeps a reference to it: the host is built first and
  // destroyed last.
  MapAcquisition m_panel{m_host};
};

// The panel starts in mode 0, the address mode. Its map size of 0 does not matter, as no service
// type is set and the default is not WMS.
TEST_F(MapAcquisitionTest, AnEmptyAddressIsRefused)
{
  const MessageBoxRecorder boxes;
  EXPECT_EQ(m_panel.SendMapProps(), 0);
  EXPECT_EQ(boxes.Texts(), Strings{"An address is required to acquire the map."});
  EXPECT_EQ(m_host.focused, 40638u);
  EXPECT_TRUE(m_host.sent.empty());
}

TEST_F(MapAcquisitionTest, AnAddressIsGeocodedPercentEncodedThroughTheNamedService)
{
  // The service must pass its own check, or the options would not reach the frame after the
  // geocoding.
  ValidEsri();
  // In capitals on purpose: the provider is found without regard to case.
  Global("GeoCodeServiceProvider", "BING");
  BingSlot("BING");
  m_panel.address = "1 Main St, Springfield";
  const MessageBoxRecorder boxes;
  EXPECT_EQ(m_panel.SendMapProps(), 1);
  ASSERT_EQ(m_server.Requests().size(), 1u);
  // Blanks become %20, not "+", and the comma becomes %2C.
  EXPECT_EQ(m_server.Requests()[0].Target(), "/locations?q=1%20Main%20St%2C%20Springfield&key=K");
  EXPECT_EQ(m_panel.latitude, "47.64");
  EXPECT_EQ(m_panel.longitude, "-122.13");
  ASSERT_EQ(m_host.sent.size(), 1u);
  // Position 2 of the options holds the latitude and longitude as a list of two numbers, no longer
  // as texts.
  const CefListValue position = m_host.sent[0].arguments.GetList(2);
  EXPECT_DOUBLE_EQ(position.GetDouble(0), 47.64);
  EXPECT_DOUBLE_EQ(position.GetDouble(1), -122.13);
  EXPECT_TRUE(boxes.shown.empty());
}

struct GeocodeFailure {
  const char* name;
  const char* provider;
  int status;
  const char* shown;
};

// Joins the fixture with a test parameter; WithParamInterface is needed because the fixture itself
// is already a Test.
class GeocodeFailures : public MapAcquisitionTest, public ::testing::WithParamInterface<GeocodeFailure> {};

TEST_P(GeocodeFailures, AreLoggedAndShown)
{
  // With a valid map service only the geocoding can make SendMapProps return 0.
  ValidEsri();
  Global("GeoCodeServiceProvider", GetParam().provider);
  BingSlot("Bing", GetParam().status);
  m_panel.address = "Denver";
  const MessageBoxRecorder boxes;
  EXPECT_EQ(m_panel.SendMapProps(), 0);
  EXPECT_EQ(boxes.Texts(), Strings{GetParam().shown});
  // The log must carry the same reason as the message box, after its fixed introduction.
  EXPECT_NE(m_log.Text().find(std::string("Error trying to geo-translate address: Geocode service key error: ") +
                              GetParam().shown),
            std::string::npos);
  EXPECT_TRUE(m_host.sent.empty());
}

// An unknown provider is refused before any request is made, so its status 200 plays no part. In
// the other case the server's 401 is turned into the message about the key.
INSTANTIATE_TEST_SUITE_P(
    Address, GeocodeFailures,
    ::testing::Values(GeocodeFailure{"UnknownProvider", "Elsewhere", 200, "Unrecognized Geocode service."},
                      GeocodeFailure{"KeyRefused", "Bing", 401, "401 Error - Invalid Geocode Key."}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
  const char* name;
  const char* type;
  const char* url;
  const char* minZoom;
  const char* asked;  // empty: nothing asked, the options go to the frame
};

class ServiceChecks : public MapAcquisitionTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ServiceChecks, AskToResolveAndOpenTheOptionsOnYes)
{
  const CheckCase& c = GetParam();
  Global("MapServiceType", c.type);
  // The URL goes to all three services, so the case's type alone decides which check sees it.
  for (const char* key : {"TileLayer_WMS_ServerURL", "TileLayer_TMS_ServerURL", "TileLayer_ESRI_ServerURL"})
    Layer(key, c.url);
  Layer("TileLayer_ESRI_minZoom", c.minZoom);
  Layer("TileLayer_TMS_minZoom", c.minZoom);
  // Coordinates are used so that no geocoding is involved, and 800 is a size the WMS check
  // accepts.
  m_panel.mode = 1;
  m_panel.latitude = "45.5";
  m_panel.longitude = "-116.2";
  m_panel.mapSize = 800;
  const MessageBoxRecorder boxes(IDYES);
  const bool asks = *c.asked != '\0';
  // Even after a Yes the result is 0: the options sheet opens, but nothing is sent in the same
  // call.
  EXPECT_EQ(m_panel.SendMapProps(), asks ? 0 : 1);
  EXPECT_EQ(boxes.Texts(), asks ? Strings{c.asked} : Strings{});
  EXPECT_EQ(m_host.optionsOpened, asks ? 1 : 0);
  EXPECT_EQ(m_host.sent.size(), asks ? 0u : 1u);
}

// "WmsWithoutLayers" has a URL and is still asked about, since no layer names are set.
// "TmsCheckFails" has a URL without the tile placeholders. "EsriCheckFails" puts the lowest zoom
// at 20, above the 18 that applies when no highest zoom is set; with 3 the same service passes.
// The type "other" goes to the frame in spite of its empty URL.
INSTANTIATE_TEST_SUITE_P(
    Checks, ServiceChecks,
    ::testing::Values(
        CheckCase{"WmsWithoutLayers", "wms", "http://127.0.0.1:9/wms", "0",
                  "Missing WMS Server URL. \nWould you like to resolve this?"},
        CheckCase{"TmsWithoutUrl", "tms", "", "0", "Missing TMS Server URL. \nWould you like to resolve this?"},
        CheckCase{"TmsCheckFails", "tms", "http://127.0.0.1:9/tiles.png", "0",
                  "TMS error: URL string does not include the required location \"{z}/{y}/{x}\" parameters\n"
                  "Would you like to resolve this?"},
        CheckCase{"EsriWithoutUrl", "esri", "", "0", "Missing ESRI Server URL. \nWould you like to resolve this?"},
        CheckCase{"EsriCheckFails", "esri", kEsriUrl, "20",
                  "ESRI error: Zoom levels are incorrect.\nWould you like to resolve this?"},
        CheckCase{"EsriValid", "esri", kEsriUrl, "3", ""}, CheckCase{"OtherTypeIsNotChecked", "other", "", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapAcquisitionTest, AWmsMapSizeLiesFromTenTo5000)
{
  Global("MapServiceType", "wms");
  m_panel.mode = 1;
  m_panel.latitude = "1";
  m_panel.longitude = "2";
  // Answers No, so the question about the missing URL does not open the options sheet.
  const MessageBoxRecorder boxes(IDNO);
  for (const int size : {9, 5001}) {
    m_panel.mapSize = size;
    EXPECT_EQ(m_panel.SendMapProps(), 0);
    EXPECT_EQ(m_host.focused, 40604u);
  }
  // Cleared so that a focus set by the refused sizes cannot be mistaken for one set in the next
  // loop.
  m_host.focused = 0;
  for (const int size : {10, 5000}) {
    m_panel.mapSize = size;
    // The result is not compared here: a valid size still ends with 0 at the missing URL. The
    // untouched focus is what shows that the size passed.
    m_panel.SendMapProps();
    EXPECT_EQ(m_host.focused, 0u) << "size " << size << " passes; the missing URL is asked next";
  }
  EXPECT_EQ(boxes.Texts(), (Strings{"Enter an integer between 10 and 5000.", "Enter an integer between 10 and 5000.",
                                    "Missing WMS Server URL. \nWould you like to resolve this?",
                                    "Missing WMS Server URL. \nWould you like to resolve this?"}));
}

// The address is empty too, yet the result is 1, because the missing drawing is noticed before the
// address is looked at.
TEST_F(MapAcquisitionTest, WithoutADrawingNothingIsSent)
{
  m_host.hasDrawing = false;
  EXPECT_EQ(m_panel.SendMapProps(), 1);
  EXPECT_TRUE(m_host.sent.empty());
}

TEST_F(MapAcquisitionTest, AMapImageBecomesTheCaptureCommandAndTheDrawingIsFitted)
{
  Global("MapServiceType", "wms");
  m_panel.mapSize = 800;
  // The empty piece is skipped, which leaves the corners -106,38 and -104,40 and so the centre
  // -105,39.
  m_panel.OnMapImage("-106,38,,-104,40", "QUJD");
  ASSERT_EQ(m_host.commands.size(), 1u);
  EXPECT_EQ(m_host.commands[0].command, Commands::kMapCaptureWms);
  EXPECT_EQ(m_host.commands[0].texts[0], "-105,39");
  EXPECT_EQ(m_host.commands[0].texts[3], "800");
  EXPECT_EQ(m_host.zooms, 1);
  EXPECT_EQ(m_host.layouts, 1);

  // A command the drawing did not execute fits nothing; a damaged extent issues nothing.
  m_host.executes = false;
  // This extent is sound, so the command reaches the host and is refused there. The next one has
  // three numbers and never gets that far, which makes two commands in all and still one zoom.
  m_panel.OnMapImage("1,2,3,4", "QUJD");
  m_panel.OnMapImage("1,2,3", "QUJD");
  EXPECT_EQ(m_host.commands.size(), 2u);
  EXPECT_EQ(m_host.zooms, 1);
}

TEST_F(MapAcquisitionTest, ThePositionStartsAtTheCasebooksAndAViewedCasebookCannotAcquire)
{
  CCasebookDoc casebook(std::make_unique<kWrkBk>());
  casebook.SetDocProperty(CCasebookDoc::kPropDocLatitude, "45.5");
  casebook.SetDocProperty(CCasebookDoc::kPropDocLongitude, "-116.2");
  m_host.document = &casebook;
  m_panel.Initialise(0);
  EXPECT_EQ(m_panel.latitude, "45.5");
  EXPECT_EQ(m_panel.longitude, "-116.2");
  EXPECT_TRUE(m_panel.IsAcquireEnabled());

  // A second panel on the same host, so the enabled state of the first cannot influence it. The 1
  // is the loading bit.
  MapAcquisition loading(m_host);
  loading.Initialise(1);
  EXPECT_FALSE(loading.IsAcquireEnabled());
  EXPECT_EQ(loading.AcquireText(), "Loading...");
}

// The page reports 0 while it loads and nonzero afterwards; the enabled state and the button's
// text must change together both ways.
TEST_F(MapAcquisitionTest, TheLoadingStateDisablesAcquiring)
{
  m_panel.OnLoadingState(0);
  EXPECT_FALSE(m_panel.IsAcquireEnabled());
  EXPECT_EQ(m_panel.AcquireText(), "Loading...");
  m_panel.OnLoadingState(1);
  EXPECT_TRUE(m_panel.IsAcquireEnabled());
  EXPECT_EQ(m_panel.AcquireText(), "Acquire Map");
}

}  // namespace
}  // namespace map_acquisition_test
