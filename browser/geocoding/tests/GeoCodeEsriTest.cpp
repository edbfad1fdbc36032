// The ESRI geocoder's two requests against a local server: the service description for the address
// parameter's name, then the candidates.

#include "browser/geocoding/CGeoCodeESRI.h"
#include "browser/geocoding/tests/GeoCodeFixture.h"
#include "tests/support/LogRecords.h"

namespace {

// The service's path is used twice: as it stands for the description, and with
// "/findAddressCandidates" appended for the search.
const std::string kBase = "/arcgis/rest/services/World/GeocodeServer";
// Of this description only the name inside singleLineAddressField matters: "SingleLine" returns as
// the name of the address parameter in kCandidatesTarget.
const std::string kDescription =
    R"({"currentVersion":10.8,"singleLineAddressField":{"name":"SingleLine","type":"esriFieldTypeString"}})";
// Both coordinates have an exact binary form, so they come out as the short texts "34.25" and
// "-117.5" even with seventeen digits.
const std::string kCandidates =
    R"({"candidates":[{"address":"380 New York St","location":{"x":-117.5,"y":34.25},"score":100}]})";
// Compared as one text, so the order of the parameters counts as well. The address is handed over
// already encoded and must appear unchanged; encoding it again would turn each "+" into "%2B".
const std::string kCandidatesTarget =
    kBase + "/findAddressCandidates?SingleLine=380+New+York+St&forStorage=false&maxLocations=20&outSr=4326&f=json";

class GeoCodeEsriTest : public GeoCodeFixture {
protected:
  // The replies are chosen by path without the query: the description is asked for with "?f=json"
  // and still gets the reply set for kBase. A test can replace one reply and keep the other.
  void SetUp() override
  {
    GeoCodeFixture::SetUp();
    m_server.SetReply(kBase, {200, kDescription, "application/json"});
    m_server.SetReply(kBase + "/findAddressCandidates", {200, kCandidates, "application/json"});
  }

  // Path and query of the requests in the order in which the server recorded them.
  std::vector<std::string> Targets() const
  {
    std::vector<std::string> targets;
    for (const RecordedRequest& request : m_server.Requests())
      targets.push_back(request.Target());
    return targets;
  }
};

TEST_F(GeoCodeEsriTest, TheCustomServerIsAskedForItsParameterAndThenTheCandidates)
{
  // The query and the fragment of the custom URL must not reach the server; the first target below
  // is the bare path with "?f=json".
  IniWriteString(kGeoCodeSection, "GeoCodeServerURL", m_server.Origin() + kBase + "?ignored=1#too");
  // The custom URL wins over a slot for the same provider.
  SetSlot(0, "ESRI", "http://127.0.0.1:" + std::to_string(UnusedLocalPort()), "/elsewhere");
  CGeoCodeESRI geocoder;
  std::string error;
  ASSERT_EQ(geocoder.PrepareRequest("380+New+York+St", "ESRI", error), 1) << error;
  // Checked before GetLocation is called, which shows that PrepareRequest alone makes both
  // requests.
  EXPECT_EQ(Targets(), (std::vector<std::string>{kBase + "?f=json", kCandidatesTarget}));

  std::string latitude;
  std::string longitude;
  EXPECT_EQ(geocoder.GetLocation(latitude, longitude, error), 1) << error;
  EXPECT_EQ(latitude, "34.25");
  EXPECT_EQ(longitude, "-117.5");
}

TEST_F(GeoCodeEsriTest, WithoutACustomServerTheSlotNamesHostAndPath)
{
  SetSlot(2, "ESRI", m_server.Origin(), kBase);
  CGeoCodeESRI geocoder;
  std::string error;
  ASSERT_EQ(geocoder.PrepareRequest("380+New+York+St", "ESRI", error), 1) << error;
  EXPECT_EQ(Targets(), (std::vector<std::string>{kBase + "?f=json", kCandidatesTarget}));

  // The provider's name is compared with its case, so "esri" does not find the slot that "ESRI"
  // just used.
  EXPECT_EQ(geocoder.PrepareRequest("380+New+York+St", "esri", error), 0);
  EXPECT_EQ(error, "Invalid Geocode provider");
  const auto errors = LogMessages(m_log.Text(), "ERR ");
  // Needed before back(), which is undefined on an empty vector.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Invalid Geocode provider");
}

TEST_F(GeoCodeEsriTest, AServerWithoutHostOrPathSendsNothing)
{
  const std::string hostError =
      "Invalid geocode server hostname.  Check \"Custom ArcGIS Geocode Server\" settings in File->Options->Map";
  struct Case {
    const char* name;
    std::string custom;
    std::string slotHost;
  };
  const Case cases[] = {
      {"CustomWithoutPath", m_server.Origin(), ""},
      {"CustomWithQueryOnly", m_server.Origin() + "?f=json", ""},
      {"CustomWithoutHost", "http:///path", ""},
      {"SlotWithoutHost", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniWriteString(kGeoCodeSection, "GeoCodeServerURL", c.custom);
    SetSlot(0, "ESRI", c.slotHost, kBase);
    CGeoCodeESRI geocoder;
    std::string error;
    EXPECT_EQ(geocoder.PrepareRequest("a", "ESRI", error), 0);
    EXPECT_EQ(error, hostError);
  }
  // One check after the loop covers all the cases, since the server keeps its record through the
  // test.
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(GeoCodeEsriTest, ADescriptionWithoutAPlainParameterNameStopsAfterTheFirstRequest)
{
  struct Case {
    const char* name;
    CannedReply description;
    const char* error;
  };
  const char* capabilitiesError = "Geocode server capabilities query error";
  // The name becomes part of the next URL, so it must be a text, not empty and free of query
  // marks: "a&token=x" would add a parameter of its own. The last row fails earlier, at the
  // download, and keeps the text of its HTTP status.
  const Case cases[] = {
      {"NoField", {200, R"({"singleLineAddressField":null})", "application/json"}, capabilitiesError},
      {"NoName", {200, R"({"singleLineAddressField":{"type":"x"}})", "application/json"}, capabilitiesError},
      {"NameNotText", {200, R"({"singleLineAddressField":{"name":5}})", "application/json"}, capabilitiesError},
      {"NotJson", {200, "<html>maintenance</html>", "text/html"}, capabilitiesError},
      {"NameWithQueryMarks",
       {200, R"({"singleLineAddressField":{"name":"a&token=x"}})", "application/json"},
       capabilitiesError},
      {"NameEmpty", {200, R"({"singleLineAddressField":{"name":""}})", "application/json"}, capabilitiesError},
      {"DescriptionNotFound", {404, "", "text/plain"}, "404 Error - Web content not found"},
  };
  IniWriteString(kGeoCodeSection, "GeoCodeServerURL", m_server.Origin() + kBase);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's record grows from case to case, so each one is measured against the count
    // before it. The candidates' reply from SetUp stays in place, so a second request would be
    // answered and counted.
    const std::size_t before = m_server.Requests().size();
    m_server.SetReply(kBase, c.description);
    CGeoCodeESRI geocoder;
    std::string error;
    EXPECT_EQ(geocoder.PrepareRequest("a", "ESRI", error), 0);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(m_server.Requests().size(), before + 1);
  }
}

TEST_F(GeoCodeEsriTest, AFailedCandidatesRequestFails)
{
  IniWriteString(kGeoCodeSection, "GeoCodeServerURL", m_server.Origin() + kBase);
  // The body is valid JSON, so the failure comes from the status alone.
  m_server.SetReply(kBase + "/findAddressCandidates", {500, "{}", "application/json"});
  CGeoCodeESRI geocoder;
  std::string error;
  EXPECT_EQ(geocoder.PrepareRequest("a", "ESRI", error), 0);
  EXPECT_EQ(error, "500 Error");
  // The description was fetched as usual; only the second request failed, and it was not repeated.
  EXPECT_EQ(m_server.Requests().size(), 2u);
}

}  // namespace
