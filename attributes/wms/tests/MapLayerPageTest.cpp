// The map layer page's initialisation, its checks when it is left, the geocode key test, the service
// list and the settings it reads.

#include "attributes/wms/tests/MapLayerPageFixture.h"
#include "attributes/wms/tests/WmsCapabilitiesFixtures.h"
#include "core/transfers/MapLayerSettings.h"

#include <vector>

namespace {

using Strings = std::vector<std::string>;
// The refusals end with this question on a line of its own. The leave tables hold only the part
// before it, and the tests append it when a row expects a message.
constexpr char kResolve[] = "\nWould you like to resolve this?";
constexpr char kWmsHint[] =
    "Update The WMS settings by pressing the \"Get Capabilities\" button on the \"WMS\" tab\n"
    "Would you like to resolve this?";

// SetUp has already built the page when this runs, so a value takes effect only because the page
// reads its settings in OnInitDialog. Call it before Open.
void SetGlobal(const char* key, const std::string& value)
{
  IniWriteString(map_settings::kGlobalSection, key, value);
}

using MapLayerPageInit = MapLayerPageFixture;

// The URL stored here would bring up the question about missing capabilities if the kept file were
// not read, so the empty box list shows that the file was found and accepted.
TEST_F(MapLayerPageInit, AKeptCapabilitiesFileIsRead)
{
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // Open reads it.
  std::ofstream(m_page->GetCapabilitiesFile(), std::ios::binary) << kWms130Capabilities;
  IniWriteString(map_settings::kLayerSection, map_settings::kWmsServerURL, "http://server/wms");
  Open();
  // The document lists image/png first, so the format shown is not simply the first one offered.
  // The layer shown is the first label in document order; sorted labels would start with "Mercator
  // only".
  EXPECT_EQ(Controls().formats.Text(), "image/jpeg");
  EXPECT_EQ(Controls().layers.Text(), "Roads");
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(Controls().versions.items, (Strings{"1.3.0", "1.1.1"}));
}

// No WMS server is stored, so the question about missing capabilities cannot add a second box and
// the one recorded belongs to the failed load.
TEST_F(MapLayerPageInit, AFileThatFailsIsDeletedAfterItsMessage)
{
  std::ofstream(m_page->GetCapabilitiesFile(), std::ios::binary) << "not xml";
  Open();
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_FALSE(Boxes().Texts()[0].empty());
  EXPECT_EQ(Boxes().captions[0], "Unknown file load failure");
  EXPECT_FALSE(std::filesystem::exists(m_page->GetCapabilitiesFile()));
}

// One opening of the page: the stored service type and server, the answer given to the question,
// and where the page stands afterwards. Rows in which the page sends the user nowhere expect 0 for
// both tab and control.
struct HintCase {
  const char* name;
  const char* serviceType;  // null: absent
  const char* wmsUrl;
  int answer;
  bool asked;
  int tab;
  unsigned focused;
};

class WmsHint : public MapLayerPageFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(WmsHint, AsksToGetTheCapabilitiesOnlyForAWmsServerWithoutThem)
{
  const HintCase& c = GetParam();
  // A null type leaves the key unwritten, which tests the default rather than an empty value. The
  // URL, by contrast, is written even when it is empty.
  if (c.serviceType)
    SetGlobal(map_settings::kMapServiceType, c.serviceType);
  IniWriteString(map_settings::kLayerSection, map_settings::kWmsServerURL, c.wmsUrl);
  Open(c.answer);
  EXPECT_EQ(Boxes().Texts(), c.asked ? Strings{kWmsHint} : Strings{});
  EXPECT_EQ(Controls().selectedTab, c.tab);
  EXPECT_EQ(Controls().focusedControl, c.focused);
}

// The data folder holds no capabilities file in these rows. With a server and no stored type the
// question is asked, and Yes leads to tab 2, control 23; No asks the same but moves nothing. Type
// "tms" or an empty URL suppresses the question, so the prepared Yes is never used. The row names
// become part of the test names and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Init, WmsHint,
                         ::testing::Values(HintCase{"AbsentTypeReadsWms", nullptr, "http://s/wms", IDYES, true, 2, 23},
                                           HintCase{"AnsweredNo", "WMS", "http://s/wms", IDNO, true, 0, 0},
                                           HintCase{"TileService", "tms", "http://s/wms", IDYES, false, 0, 0},
                                           HintCase{"NoWmsUrl", "wms", "", IDYES, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProviderCase {
  const char* name;
  const char* provider;
  bool enabled;
};

class CustomServerEdit : public MapLayerPageFixture, public ::testing::WithParamInterface<ProviderCase> {};

TEST_P(CustomServerEdit, IsEnabledOnlyForEsri)
{
  SetGlobal(map_settings::kGeoCodeServiceProvider, GetParam().provider);
  Open();
  EXPECT_EQ(Controls().customServerEnabled, GetParam().enabled);
  // The label is grey exactly when the edit is disabled, so the two flags must change together.
  EXPECT_EQ(Controls().customServerLabelGrey, !GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Init, CustomServerEdit,
                         ::testing::Values(ProviderCase{"Esri", "ESRI", true},
                                           ProviderCase{"EsriAnyCase", "esri", true},
                                           ProviderCase{"Bing", "Bing", false}, ProviderCase{"None", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving the page: the service checked and the fields' values, the answer given, and what follows.
struct LeaveCase {
  // One attempt to leave the page. The radio value picks the service to be checked, 9 for tiles
  // and 11 for Esri in these rows, and url and the zooms are what its fields hold.
  const char* name;
  unsigned radio;
  std::string url;
  std::string minZoom;
  std::string maxZoom;
  int answer;
  const char* asked;  // empty: nothing asked
  bool mayLeave;
  int tab;
  unsigned focused;
};

class LeavingThePage : public MapLayerPageFixture, public ::testing::WithParamInterface<LeaveCase> {};

// The same values go into the tile and the Esri fields, so only the checked radio decides which
// set is examined, and the expected tab and control tell which one it was.
TEST_P(LeavingThePage, ChecksTheCheckedService)
{
  const LeaveCase& c = GetParam();
  Open();
  Controls().checkedRadio = c.radio;
  Controls().tmsUrl = Controls().esriUrl = c.url;
  Controls().tmsMinZoom = Controls().esriMinZoom = c.minZoom;
  Controls().tmsMaxZoom = Controls().esriMaxZoom = c.maxZoom;
  // Answer replaces the recorder that Open installed, so the boxes compared below come from
  // OnKillActive alone.
  Answer(c.answer);
  // A refusal does not hold the user by itself: EmptyMinYes and EmptyMinNo get the same message,
  // but Yes stays and moves to the field while No lets the page go.
  EXPECT_EQ(m_page->OnKillActive(), c.mayLeave);
  EXPECT_EQ(Boxes().Texts(), *c.asked ? Strings{std::string(c.asked) + kResolve} : Strings{});
  EXPECT_EQ(Controls().selectedTab, c.tab);
  EXPECT_EQ(Controls().focusedControl, c.focused);
}

constexpr char kTiles[] = "http://127.0.0.1:9/tiles/{z}/{x}/{y}.png";
constexpr char kNoPlaceholders[] = "http://127.0.0.1:9/tiles.png";
constexpr char kEsri[] = "https://maps.example/arcgis/rest/services/World/MapServer";

// An empty URL skips the other checks, so TmsWithoutUrl may leave with " x" as its minimum. Zooms
// must be digits only: " 8" and "-1" are refused though a number parser would take them, while
// "08" passes. The order of the levels is judged later, by the service check: 18 and 3 are each
// valid, and the refusal focuses control 40 instead of the zoom field 44.
INSTANTIATE_TEST_SUITE_P(
    Leave, LeavingThePage,
    ::testing::Values(
        LeaveCase{"TmsWithoutUrl", 9, "", " x", "", IDYES, "", true, 0, 0},
        LeaveCase{"EmptyMinYes", 9, kTiles, "", "8", IDYES, "Zoom Min field is required.", false, 1, 17},
        LeaveCase{"EmptyMinNo", 9, kTiles, "", "8", IDNO, "Zoom Min field is required.", true, 0, 0},
        LeaveCase{"EmptyMax", 9, kTiles, "1", "", IDYES, "Zoom Max field is required.", false, 1, 19},
        LeaveCase{"BlankBeforeMin", 9, kTiles, " 8", "9", IDYES, "Invalid Zoom Min Field Value.", false, 1, 17},
        LeaveCase{"NegativeMax", 9, kTiles, "08", "-1", IDYES, "Invalid Zoom Max Field Value.", false, 1, 19},
        // "08" passes the digit check; the service check then refuses the URL.
        LeaveCase{"TmsCheckFails", 9, kNoPlaceholders, "08", "18", IDYES,
                  "URL string does not include the required location \"{z}/{y}/{x}\" parameters", false, 1, 13},
        LeaveCase{"EsriWithoutUrl", 11, "", "", "", IDYES, "", true, 0, 0},
        LeaveCase{"EsriZoom", 11, kEsri, "x", "18", IDYES, "Invalid Zoom Min Field Value.", false, 3, 44},
        LeaveCase{"EsriZoomsOutOfOrder", 11, kEsri, "18", "3", IDYES, "Zoom levels are incorrect.", false, 3, 40},
        LeaveCase{"EsriPasses", 11, kEsri, "3", "18", IDYES, "", true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row but AllGiven spoils one thing, so the message names a single cause. The URL and the
// maximum zoom are the same in all rows and are set in the test.
struct WmsLeaveCase {
  const char* name;
  bool withLayers;
  bool withFormats;
  const char* version;
  std::string minZoom;
  const char* asked;
  unsigned focused;
};

class LeavingWms : public MapLayerPageFixture, public ::testing::WithParamInterface<WmsLeaveCase> {};

TEST_P(LeavingWms, NeedsLayerFormatVersionAndZooms)
{
  const WmsLeaveCase& c = GetParam();
  // The layer and format lists are filled from this file when the page opens, so it must be
  // written before Open; without it there would be nothing to select.
  std::ofstream(m_page->GetCapabilitiesFile(), std::ios::binary) << kWms130Capabilities;
  Open();
  Controls().checkedRadio = 10;
  Controls().wmsUrl = "http://127.0.0.1:9/wms";
  // The document gives the name roads twice and the later label, Streets, is the one kept.
  // Selecting it and expecting "roads" below shows that the name is looked up by label and not
  // copied from the list.
  Controls().layers.SelectExact("Streets");
  if (!c.withLayers)
    Controls().layers.selected = -1;
  if (!c.withFormats)
    Controls().formats.selected = -1;
  // The empty version of the NoVersion row matches no item of the list, so the page finds no
  // version chosen.
  Controls().versions.SelectExact(c.version);
  Controls().wmsMinZoom = c.minZoom;
  Controls().wmsMaxZoom = "18";
  Answer(IDYES);
  EXPECT_EQ(m_page->OnKillActive(), *c.asked == '\0');
  EXPECT_EQ(Boxes().Texts(), *c.asked ? Strings{std::string(c.asked) + kResolve} : Strings{});
  EXPECT_EQ(Controls().focusedControl, c.focused);
  // When all pass, the layer name is the name of the layer whose label is shown; no request is made.
  EXPECT_EQ(m_page->GetValues().wmsLayerName, *c.asked ? "" : "roads");
}

INSTANTIATE_TEST_SUITE_P(
    Leave, LeavingWms,
    ::testing::Values(WmsLeaveCase{"AllGiven", true, true, "1.3.0", "0", "", 0},
                      WmsLeaveCase{"NoLayer", false, true, "1.3.0", "0",
                                   "Refresh the \"Layer Name\" field by pressing the \"Get Capabilities\" button.", 25},
                      WmsLeaveCase{"NoFormat", true, false, "1.3.0", "0",
                                   "Refresh the \"Image Format\" field by pressing the \"Get Capabilities\" button.",
                                   27},
                      WmsLeaveCase{"NoVersion", true, true, "", "0", "Version field is required.", 38},
                      WmsLeaveCase{"BadZoom", true, true, "1.1.1", "-1", "Invalid Zoom Min Field Value.", 31}),
    [](const auto& info) { return std::string(info.param.name); });

// A geocoder that records what it was asked and answers as told.
class MapLayerGeocoding : public MapLayerPageFixture {
protected:
  // Slot 1 is left out on purpose of the lookups: slot numbers then differ from positions in the
  // list, and a mix-up of the two shows. The services are installed after the page is built, so
  // the page has to fetch them when it tests a key.
  void SetUp() override
  {
    MapLayerPageFixture::SetUp();
    SetGlobal("GeoCodeProvider0", "bing");
    SetGlobal("GeoCodeProvider2", "ESRI");
    SetGlobal("GeoCodeProvider3", "Elsewhere");
    MapPageServices services;
    // The function holds this fixture's address, so it must not stay installed after the test;
    // TearDown puts the previous services back.
    services.testGeocodeKey = [this](GeocodeService service, const std::string& key, const std::string& provider,
                                     const std::string& address, std::string& error) {
      asked.push_back({service, key, provider, address});
      // The error text is set even when the key is accepted, so a page that showed it without
      // looking at the result would fail the test of a valid key.
      error = "The service refused the key.";
      return accept;
    };
    m_previous = InstallMapPageServices(services);
  }
  void TearDown() override
  {
    InstallMapPageServices(m_previous);
    MapLayerPageFixture::TearDown();
  }
  // Selects the service, then tells the page, which swaps the key field. A failed assertion here
  // ends only this helper, not the calling test.
  void Choose(const std::string& name)
  {
    ASSERT_TRUE(Controls().services.SelectExact(name));
    m_page->OnServiceChanged();
  }

  struct Asked {
    GeocodeService service;
    std::string key, provider, address;
  };
  std::vector<Asked> asked;
  bool accept = true;
  MapPageServices m_previous;
};

TEST_F(MapLayerGeocoding, TheServiceListHoldsTheSlotsNamesInNameOrder)
{
  Open();
  // The order is by character code, capitals first: "ESRI" precedes "Elsewhere" because S sorts
  // before l, and "bing" comes last. Elsewhere is second in the list but keeps slot 3, from its
  // key GeoCodeProvider3.
  EXPECT_EQ(Controls().services.items, (Strings{"ESRI", "Elsewhere", "bing"}));
  EXPECT_EQ(m_page->GetServiceSlots().at("Elsewhere"), 3);
}

// Each switch puts the typed key away under the slot being left and shows that of the slot chosen.
// "bing key" goes to slot 0, ESRI starts empty in slot 2, and returning to bing brings the first
// key back.
TEST_F(MapLayerGeocoding, SwitchingServicesKeepsEachSlotsKey)
{
  Open();
  Choose("bing");
  Controls().geocodeKey = "bing key";
  Choose("ESRI");
  EXPECT_EQ(Controls().geocodeKey, "");
  EXPECT_TRUE(Controls().customServerEnabled);
  EXPECT_FALSE(Controls().customServerLabelGrey);
  Controls().geocodeKey = "esri key";
  Choose("bing");
  EXPECT_EQ(Controls().geocodeKey, "bing key");
  EXPECT_FALSE(Controls().customServerEnabled);
  EXPECT_TRUE(Controls().customServerLabelGrey);
  EXPECT_EQ(m_page->GetKey(2), "esri key");
  EXPECT_EQ(m_page->GetServiceSlot(), 0);
}

TEST_F(MapLayerGeocoding, AKeyIsTestedWithTheServiceRecognisedIgnoringCase)
{
  Open();
  Choose("bing");
  Controls().geocodeKey = "K1";
  Answer(IDOK);
  EXPECT_TRUE(m_page->OnTabButton(7));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].service, GeocodeService::kBing);
  EXPECT_EQ(asked[0].key, "K1");
  EXPECT_EQ(asked[0].provider, "bing");
  // The address reaches the service already percent-encoded: %2C is the comma and %20 the blank of
  // "Denver, CO".
  EXPECT_EQ(asked[0].address, "Denver%2C%20CO");
  EXPECT_EQ(Boxes().Texts(), Strings{"Geocode key is valid."});
}

TEST_F(MapLayerGeocoding, FailuresShowTheirText)
{
  Open();
  accept = false;
  Choose("ESRI");
  Controls().geocodeKey = "K2";
  Answer(IDOK);
  EXPECT_FALSE(m_page->OnTabButton(7));
  EXPECT_EQ(asked.at(0).service, GeocodeService::kEsri);

  // The two refusals that follow come from the page itself: an empty key and an unknown service
  // never reach the geocoder, so the count of calls stays at one. The single Answer above lets all
  // three messages collect in one recorder.
  Controls().geocodeKey = "";
  EXPECT_FALSE(m_page->ValidateGeocodeKey());
  Choose("Elsewhere");
  Controls().geocodeKey = "K3";
  EXPECT_FALSE(m_page->ValidateGeocodeKey());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(Boxes().Texts(),
            (Strings{"The service refused the key.", "Geocode Key field is empty.", "Unrecognized Geocode service."}));
}

TEST_F(MapLayerGeocoding, OtherButtonsAnswerNothing)
{
  Open();
  EXPECT_FALSE(m_page->OnTabButton(9));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(Boxes().shown.empty());
}

// Every other key of the map settings, each with a value the page would show if it read it.
constexpr const char* kUnreadLayerKeys[] = {
    map_settings::kTmsServerURL,    map_settings::kTmsAttribution, map_settings::kTmsMinZoom,
    map_settings::kTmsMaxZoom,      map_settings::kWmsLayerName,   map_settings::kWmsFormat,
    map_settings::kWmsVersion,      map_settings::kWmsCrs,         map_settings::kWmsAttribution,
    map_settings::kWmsMinZoom,      map_settings::kWmsMaxZoom,     map_settings::kEsriServerURL,
    map_settings::kEsriAttribution, map_settings::kEsriMinZoom,    map_settings::kEsriMaxZoom};

TEST_F(MapLayerGeocoding, ThePageReadsNoOtherSettingAndWritesNone)
{
  // The WMS server URL is missing from the list because the page does read it, to decide on its
  // question about capabilities.
  for (const char* key : kUnreadLayerKeys)
    IniWriteString(map_settings::kLayerSection, key, "7");
  SetGlobal("GeoCodeKey0", "stored key");
  SetGlobal("GeoCodeServerURL", "https://stored");
  SetGlobal(map_settings::kMapServiceType, "tms");
  // Taken after the settings are stored and before the page opens, so a write during opening,
  // switching, testing or leaving would change the comparison at the end.
  const std::string before = Contents(m_profile.File());

  Open(IDYES);
  EXPECT_TRUE(Controls().tmsUrl.empty());
  EXPECT_TRUE(Controls().wmsMinZoom.empty());
  EXPECT_TRUE(Controls().esriAttribution.empty());
  EXPECT_TRUE(Controls().customServerUrl.empty());
  EXPECT_EQ(Controls().versions.selected, -1);
  Choose("bing");
  EXPECT_TRUE(Controls().geocodeKey.empty());

  // These values pass both the key test and the Esri check, so the run covers the successful paths
  // and not just early refusals.
  Controls().geocodeKey = "typed";
  Controls().checkedRadio = 11;
  Controls().esriUrl = kEsri;
  Controls().esriMinZoom = "1";
  Controls().esriMaxZoom = "2";
  m_page->ValidateGeocodeKey();
  m_page->OnKillActive();
  EXPECT_EQ(Contents(m_profile.File()), before);
}

}  // namespace
