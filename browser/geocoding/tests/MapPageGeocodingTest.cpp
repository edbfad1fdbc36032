// The map layer page's services as this subsystem fills them: a key tested through the geocoders
// against a local server, and WMS service URLs split by the URL parser.

#include "browser/geocoding/MapPageGeocoding.h"

#include "attributes/wms/MapLayerPageModel.h"
#include "attributes/wms/MapPageServices.h"
#include "browser/geocoding/tests/GeoCodeFixture.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// The page's services are one installed set shared by the whole process, so each test puts back
// the set it found. Otherwise later tests would run with the geocoding services still in place.
class MapPageGeocodingTest : public GeoCodeFixture {
protected:
  void SetUp() override
  {
    GeoCodeFixture::SetUp();
    // The set has to be read before the install replaces it.
    m_previous = GetMapPageServices();
    InstallMapPageGeocoding();
  }
  void TearDown() override
  {
    // This undoes SetUp in reverse order: the services go back before the base fixture is torn
    // down.
    InstallMapPageServices(m_previous);
    GeoCodeFixture::TearDown();
  }

  MapPageServices m_previous;
};

TEST_F(MapPageGeocodingTest, AKeyIsTestedWithTheTestAddressThroughTheNamedSlot)
{
  ASSERT_TRUE(IsMapPageGeocodingInstalled());
  // The slot holds the server, the request template and a stored key. The call below names the
  // slot by "Bing" and passes another key, so the request shows which one filled {API_KEY}.
  SetSlot(1, "Bing", m_server.Origin(), "/locations?q={ADDRESS}&key={API_KEY}", "stored");
  CannedReply point;
  point.body =
      "<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>39.74</Latitude>"
      "<Longitude>-104.99</Longitude></Point></Location></Resources></ResourceSet></ResourceSets>"
      "</Response>";
  point.contentType = "application/xml";
  m_server.SetReply(point);
  std::string error;
  // The address is passed already percent-encoded.
  EXPECT_TRUE(TestGeocodeKey(GeocodeService::kBing, "typed", "Bing", "Denver%2C%20CO", error)) << error;
  const auto requests = m_server.Requests();
  // An ASSERT, because the next check indexes the first request.
  ASSERT_EQ(requests.size(), 1u);
  // The key typed on the page, not the stored one.
  EXPECT_NE(requests[0].Target().find("key=typed"), std::string::npos) << requests[0].Target();
}

TEST_F(MapPageGeocodingTest, ThePageTellsAValidKey)
{
  // No stored key is given, so the key in the request can come only from the page.
  SetSlot(0, "Bing", m_server.Origin(), "/locations?q={ADDRESS}&key={API_KEY}");
  CannedReply point;
  point.body =
      "<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>1</Latitude>"
      "<Longitude>2</Longitude></Point></Location></Resources></ResourceSet></ResourceSets></Response>";
  m_server.SetReply(point);
  MapLayerPageModel page(m_globals->GetDataFldr());
  // The recorder has to exist before the page can show a box; its texts are compared below.
  const MessageBoxRecorder boxes;
  page.OnInitDialog();
  ASSERT_TRUE(page.Controls().services.SelectExact("Bing"));
  // The test reports the new selection to the page itself, as the dialog would after a user's
  // choice.
  page.OnServiceChanged();
  page.Controls().geocodeKey = "K";
  // Button 7 runs the key test: it sends one request and shows one message.
  EXPECT_TRUE(page.OnTabButton(7));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Geocode key is valid."});
  ASSERT_EQ(m_server.Requests().size(), 1u);
  // The address arrives as "Denver%2C%20CO", so its percent signs were not encoded a second time
  // to "%25".
  EXPECT_EQ(m_server.Requests()[0].Target(), "/locations?q=Denver%2C%20CO&key=K");
}

TEST_F(MapPageGeocodingTest, AFailureGivesTheGeocodersText)
{
  SetSlot(0, "Bing", m_server.Origin(), "/locations?q={ADDRESS}&key={API_KEY}");
  CannedReply refused;
  // The reply has a status and no body, so the text expected below comes from the 401 alone.
  refused.status = 401;
  m_server.SetReply(refused);
  std::string error;
  EXPECT_FALSE(TestGeocodeKey(GeocodeService::kBing, "wrong", "Bing", "Denver%2C%20CO", error));
  EXPECT_EQ(error, "401 Error - Invalid Geocode Key.");
}

// One URL and its expected parts. A port of 0 means that the URL names none. When parsed is false,
// the fields after it are not compared.
struct ServiceUrlCase {
  const char* name;
  const char* url;
  bool parsed;
  bool secure;
  const char* host;
  int port;
  const char* object;
};

// These cases need no server and so do not use the fixture above; the test body saves and restores
// the services itself.
class MapPageUrls : public ::testing::TestWithParam<ServiceUrlCase> {};

TEST_P(MapPageUrls, SplitAsTheTransferTakesThem)
{
  const MapPageServices previous = GetMapPageServices();
  InstallMapPageGeocoding();
  const ServiceUrlCase& c = GetParam();
  MapServiceUrl parts;
  EXPECT_EQ(ParseMapPageUrl(c.url, parts), c.parsed);
  if (c.parsed) {
    EXPECT_EQ(parts.secure, c.secure);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.object, c.object);
  }
  // The checks above are EXPECTs, which carry on after a failure, so this line is reached. An
  // ASSERT would return early and leave the services installed.
  InstallMapPageServices(previous);
}

// The scheme is matched without regard to case, a missing path becomes "/", and the query stays
// part of the object. Port 70000 is refused because ports end at 65535.
INSTANTIATE_TEST_SUITE_P(
    Urls, MapPageUrls,
    ::testing::Values(ServiceUrlCase{"Plain", "http://maps.example/geo/wms", true, false, "maps.example", 0,
                                     "/geo/wms"},
                      // The scheme is kept: https goes over TLS on the parsed port.
                      ServiceUrlCase{"SecureWithPort", "HTTPS://maps.example:8443/wms?map=a", true, true,
                                     "maps.example", 8443, "/wms?map=a"},
                      ServiceUrlCase{"NoPath", "http://maps.example", true, false, "maps.example", 0, "/"},
                      ServiceUrlCase{"OtherScheme", "ftp://maps.example/wms", false, false, "", 0, ""},
                      ServiceUrlCase{"NoHost", "http:///wms", false, false, "", 0, ""},
                      ServiceUrlCase{"PortOutOfRange", "http://maps.example:70000/wms", false, false, "", 0, ""},
                      ServiceUrlCase{"NotAUrl", "maps", false, false, "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
