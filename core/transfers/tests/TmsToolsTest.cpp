// The map service checks against a local server that the tests start on 127.0.0.1.

#include "core/transfers/TmsTools.h"

#include "core/app/ModuleAppName.h"
#include "core/base/MapMath.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/testing/FakeImage.h"
#include "core/testing/TempGlobals.h"
#include "core/transfers/CurlTransfer.h"
#include "core/transfers/MapServiceTransfer.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/NoProxyEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>

namespace {

namespace fs = std::filesystem;

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(600, '\x07');
const std::string kExceptionReport =
    "<?xml version=\"1.0\"?>\n<ServiceExceptionReport version=\"1.3.0\">\n"
    "  <ServiceException code=\"LayerNotDefined\">roads</ServiceException>\n</ServiceExceptionReport>\n";
const std::string kHtmlPage = "<html><body><p>Welcome<br></body></html>";

using Check = int (*)(const CefListValue&, std::string&);

// The arguments of a check as the map settings build them: URL, zooms 3 and 18, and for WMS the
// layers, format, version and reference system.
CefListValue MapArguments(const std::string& url, int minZoom = 3, int maxZoom = 18)
{
  CefListValue arguments;
  arguments.SetString(0, url);
  arguments.SetString(1, "tms");
  arguments.SetInt(3, minZoom);
  arguments.SetInt(4, maxZoom);
  arguments.SetString(5, "attribution");
  return arguments;
}

CefListValue WmsArguments(const std::string& url, const std::string& version = "1.3.0",
                          const std::string& layers = "roads")
{
  CefListValue arguments = MapArguments(url);
  arguments.SetString(1, "wms");
  arguments.SetString(6, layers);
  arguments.SetString(7, "image/png");
  arguments.SetString(8, version);
  arguments.SetString(9, "EPSG:4326");
  return arguments;
}

// The test box's corner as "%.16f" of the C library, in degrees.
std::string CornerText(double radians)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.16f", RadToDeg(radians));
  return text;
}

std::string ExpectedBox()
{
  return CornerText(tms_tools::kTestBoxWest) + "," + CornerText(tms_tools::kTestBoxSouth) + "," +
         CornerText(tms_tools::kTestBoxEast) + "," + CornerText(tms_tools::kTestBoxNorth);
}

std::string TilePath(const std::string& prefix)
{
  return prefix + "/10/" + std::to_string(LonToTileX(tms_tools::kTestLongitude)) + "/" +
         std::to_string(LatToTileY(tms_tools::kTestLatitude)) + ".png";
}

// The English strings as built, globals with a work folder of their own, a log, the application name,
// the fake image test, no proxy from the environment, a recording busy indicator and a local server.
class TmsToolsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    m_library = ResourceLibrary::Open(fs::path(build) / "Lang" / "EN" / "libTavlex.so");
    m_previousLibrary = SetCurrentResourceLibrary(m_library);
    m_previousStrings = SetStringSource({});
    SetModuleAppName("Quenda");
    m_previousIndicator = SetBusyIndicator([this](bool busy) {
      m_busyCalls.push_back(busy);
      m_requestsAtBusyCall.push_back(m_server.Requests().size());
    });
  }
  void TearDown() override
  {
    SetBusyIndicator(m_previousIndicator);
    SetModuleAppName("");
    SetStringSource(m_previousStrings);
    SetCurrentResourceLibrary(m_previousLibrary);
  }

  // The temporary files of the work folder.
  std::vector<fs::path> WorkFiles() const
  {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_globals->GetUserFldr(), error)) {
      if (entry.path().filename().string().starts_with("tmp"))
        files.push_back(entry.path());
    }
    return files;
  }
  std::string OnlyReplyFileText() const
  {
    const auto files = WorkFiles();
    return files.size() == 1 ? ReadWholeFile(files.front()) : "(" + std::to_string(files.size()) + " files)";
  }
  std::string Template(const std::string& path) const { return m_server.Origin() + path; }

  std::shared_ptr<const ResourceLibrary> m_library;
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  StringSource m_previousStrings;
  BusyIndicator m_previousIndicator;
  std::vector<bool> m_busyCalls;
  std::vector<std::size_t> m_requestsAtBusyCall;
  NoProxyEnvironment m_noProxy;
  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  ScopedImageServices m_images{ImageServices{{}, {}, {}, &FakeLoadsAsImage}};
  LocalHttpServer m_server;
};

TEST_F(TmsToolsTest, ATileServiceGivesOneAndTheServerSeesOneTileRequest)
{
  m_server.SetReply({200, kPng, "image/png"});
  std::string error = "left by the caller";
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template("/tiles/{z}/{x}/{y}.png")), error), 1);
  EXPECT_EQ(error, "");

  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line, "GET " + TilePath("/tiles") + " HTTP/1.1");
  ASSERT_NE(requests[0].Header("User-Agent"), nullptr);
  EXPECT_EQ(*requests[0].Header("User-Agent"), "Quenda");
  EXPECT_EQ(requests[0].Header("Referer"), nullptr);
  EXPECT_EQ(requests[0].Header("Accept"), nullptr);

  const auto files = WorkFiles();
  ASSERT_EQ(files.size(), 1u) << "the reply stays for the purge";
  EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(tmp!000005![0-9A-F-]{36}\.jpg)")))
      << files[0];
  EXPECT_EQ(ReadWholeFile(files[0]), kPng);
  EXPECT_EQ(m_busyCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(m_requestsAtBusyCall, (std::vector<std::size_t>{0, 1})) << "the cursor is on while the tile comes";
}

TEST_F(TmsToolsTest, PlaceholdersAreReplacedEveryTimeInThePathOnly)
{
  m_server.SetReply({200, kPng, "image/png"});
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template("/{x}/{z}/{y}/{x}.png")), error), 1) << error;
  const std::string column = std::to_string(LonToTileX(tms_tools::kTestLongitude));
  const std::string row = std::to_string(LatToTileY(tms_tools::kTestLatitude));
  ASSERT_EQ(m_server.Requests().size(), 1u);
  EXPECT_EQ(m_server.Requests()[0].Target(), "/" + column + "/10/" + row + "/" + column + ".png");

  // A host part with a placeholder is sent as written: its name cannot be used, so the check fails
  // before anything leaves the machine.
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments("http://{x}.invalid:8/t/{z}/{x}/{y}.png"), error), 0);
  EXPECT_FALSE(error.empty());
  const auto records = LogMessages(m_log.Text(), "INF ");
  ASSERT_GE(records.size(), 6u);
  EXPECT_EQ(records[3], "Attempting to establish an internet session with server: {x}.invalid");
  EXPECT_EQ(records[5],
            "Attempting internet session SendRequest - URL: http://{x}.invalid:8/t/10/" + column + "/" + row + ".png");
}

TEST_F(TmsToolsTest, ArgumentAndUrlErrorsSendNothing)
{
  const std::string layersText = "Refresh the \"Layer Name\" field by pressing the \"Get Capabilities\" button.";
  const std::string placeholderText = "URL string does not include the required location \"{z}/{y}/{x}\" parameters";
  const std::string schemeText = "Invalid scheme specifier: eg. http://";
  struct Case {
    const char* name;
    Check check;
    CefListValue arguments;
    std::string error;
  };
  CefListValue noArguments;
  CefListValue stringZooms = MapArguments("http://h/{z}/{x}/{y}");
  stringZooms.SetString(3, "3");
  stringZooms.SetString(4, "18");
  const Case cases[] = {
      {"TMS without a URL", &tms_tools::ValidateTMSService, MapArguments(""), "TMS URL Template is required."},
      {"TMS with an empty list", &tms_tools::ValidateTMSService, noArguments, "TMS URL Template is required."},
      {"WMS without a URL", &tms_tools::ValidateWMSService, WmsArguments(""), "WMS Service URL is required."},
      {"WMS without layers", &tms_tools::ValidateWMSService, WmsArguments(Template("/wms"), "1.3.0", ""), layersText},
      {"ESRI without a URL", &tms_tools::ValidateESRIService, MapArguments(""), "ESRI server URL is required."},
      {"TMS equal zooms", &tms_tools::ValidateTMSService, MapArguments(Template("/{z}/{x}/{y}"), 5, 5),
       "Zoom levels are incorrect."},
      {"TMS zooms given as texts read as 0", &tms_tools::ValidateTMSService, stringZooms, "Zoom levels are incorrect."},
      {"WMS zooms reversed", &tms_tools::ValidateWMSService,
       [&] {
         CefListValue a = WmsArguments(Template("/wms"));
         a.SetInt(3, 9);
         a.SetInt(4, 2);
         return a;
       }(),
       "Zoom levels are incorrect."},
      {"ESRI equal zooms", &tms_tools::ValidateESRIService, MapArguments(Template("/arcgis"), 7, 7),
       "Zoom levels are incorrect."},
      {"TMS ftp", &tms_tools::ValidateTMSService, MapArguments("ftp://h/x"), schemeText},
      {"TMS without a scheme", &tms_tools::ValidateTMSService, MapArguments("h/x"), schemeText},
      {"WMS ftp", &tms_tools::ValidateWMSService, WmsArguments("ftp://h/x"), schemeText},
      {"ESRI without a scheme", &tms_tools::ValidateESRIService, MapArguments("h/x"), schemeText},
      {"TMS without {y}", &tms_tools::ValidateTMSService, MapArguments(Template("/t/{z}/{x}.png")), placeholderText},
      {"TMS without {x}", &tms_tools::ValidateTMSService, MapArguments(Template("/t/{z}/{y}.png")), placeholderText},
      {"TMS with placeholders in the host only", &tms_tools::ValidateTMSService,
       MapArguments("HTTP://{z}{x}{y}.h/t.png"), placeholderText},
  };
  for (const Case& c : cases) {
    m_busyCalls.clear();
    std::string error = "left by the caller";
    EXPECT_EQ(c.check(c.arguments, error), 0) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(std::count(m_busyCalls.begin(), m_busyCalls.end(), true),
              std::count(m_busyCalls.begin(), m_busyCalls.end(), false))
        << c.name << ": the cursor is off again";
  }
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(TmsToolsTest, AStatusOtherThan200GivesItsTextAndKeepsTheBody)
{
  struct Case {
    int status;
    const char* error;
  } cases[] = {
      {400, "400 Error - The request sent by the client was syntactically incorrect"},
      {403, "403 Error - Invalid Geocode Key."},
      {404, "404 Error - Web content not found"},
      {500, "500 Error"},
      {418, "Unknown Error"},
  };
  for (const Case& c : cases) {
    for (const fs::path& file : WorkFiles())
      fs::remove(file);
    // An image body does not turn an error status into a pass.
    m_server.SetReply({c.status, kPng, "image/png"});
    std::string error;
    EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template("/{z}/{x}/{y}.png")), error), 0) << c.status;
    EXPECT_EQ(error, c.error) << c.status;
    EXPECT_EQ(OnlyReplyFileText(), kPng) << c.status << ": the body is still written";
  }
}

TEST_F(TmsToolsTest, OnlyARepliedImageCounts)
{
  struct Case {
    const char* name;
    Check check;
    std::string body;
    int result;
    std::string error;
  } cases[] = {
      {"TMS exception report", &tms_tools::ValidateTMSService, kExceptionReport, 0, kExceptionReport},
      {"WMS exception report", &tms_tools::ValidateWMSService, kExceptionReport, 0, kExceptionReport},
      {"TMS HTML page", &tms_tools::ValidateTMSService, kHtmlPage, 0,
       "TMS service not found on this server - Check the URL string."},
      {"WMS HTML page", &tms_tools::ValidateWMSService, kHtmlPage, 0,
       "WMS service not found on this server - Check the URL string."},
      {"TMS empty reply", &tms_tools::ValidateTMSService, "", 0,
       "TMS service not found on this server - Check the URL string."},
      {"TMS PNG", &tms_tools::ValidateTMSService, kPng, 1, ""},
      {"WMS JPEG", &tms_tools::ValidateWMSService, "\xFF\xD8\xFF\xE0 jpeg", 1, ""},
  };
  for (const Case& c : cases) {
    m_server.SetReply({200, c.body, "text/xml"});
    std::string error;
    const CefListValue arguments = c.check == &tms_tools::ValidateWMSService ? WmsArguments(Template("/wms"))
                                                                             : MapArguments(Template("/{z}/{x}/{y}"));
    EXPECT_EQ(c.check(arguments, error), c.result) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST_F(TmsToolsTest, WithoutAnImageTestNoReplyCounts)
{
  const ScopedImageServices noImageTest{ImageServices{}};
  m_server.SetReply({200, kPng, "image/png"});
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template("/{z}/{x}/{y}")), error), 0);
  EXPECT_EQ(error, "TMS service not found on this server - Check the URL string.");
}

TEST_F(TmsToolsTest, TheGetMapRequestCarriesTheTestBox)
{
  const std::string box = ExpectedBox();
  const std::string tail = "&width=1024&height=1024";
  struct Case {
    const char* name;
    std::string path;
    std::string version;
    std::string layers;
    const char* styles;  // the setting, or none
    std::string target;
  } cases[] = {
      {"1.3.0 sends crs", "/wms", "1.3.0", "roads", nullptr,
       "/wms?request=GetMap&bbox=" + box + "&version=1.3.0&format=image/png&layers=roads&styles=&crs=EPSG:4326" + tail},
      {"1.1.1 sends srs", "/wms", "1.1.1", "roads", nullptr,
       "/wms?request=GetMap&bbox=" + box + "&version=1.1.1&format=image/png&layers=roads&styles=&srs=EPSG:4326" + tail},
      {"styles from the settings", "/wms", "1.3.0", "roads,rivers", "default",
       "/wms?request=GetMap&bbox=" + box +
           "&version=1.3.0&format=image/png&layers=roads,rivers&styles=default&crs=EPSG:4326" + tail},
      {"a service URL with a query of its own", "/cgi/wms?map=roads.map", "1.3.0", "roads", nullptr,
       "/cgi/wms?map=roads.map&request=GetMap&bbox=" + box +
           "&version=1.3.0&format=image/png&layers=roads&styles=&crs=EPSG:4326" + tail},
      {"values that would break the query", "/wms", "1.3.0", "main roads&rivers", "a=b",
       "/wms?request=GetMap&bbox=" + box +
           "&version=1.3.0&format=image/png&layers=main%20roads%26rivers&styles=a%3Db&crs=EPSG:4326" + tail},
  };
  m_server.SetReply({200, kPng, "image/png"});
  for (const Case& c : cases) {
    if (c.styles)
      WriteWholeFile(m_profile.File(), std::string("[TileLayerSettings]\nTileLayer_WMS_styles=") + c.styles + "\n");
    else
      WriteWholeFile(m_profile.File(), "");
    const std::size_t before = m_server.Requests().size();
    m_busyCalls.clear();
    m_requestsAtBusyCall.clear();
    std::string error;
    EXPECT_EQ(tms_tools::ValidateWMSService(WmsArguments(Template(c.path), c.version, c.layers), error), 1)
        << c.name << ": " << error;
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), before + 1) << c.name;
    EXPECT_EQ(requests.back().Target(), c.target) << c.name;
    EXPECT_EQ(m_busyCalls, (std::vector<bool>{true, false})) << c.name;
    EXPECT_EQ(m_requestsAtBusyCall, (std::vector<std::size_t>{before, before + 1})) << c.name;
  }
}

TEST_F(TmsToolsTest, TheEsriCheckTestsTheUrlAndSendsNothing)
{
  std::string error = "left by the caller";
  EXPECT_EQ(tms_tools::ValidateESRIService(MapArguments(Template("/arcgis/rest/services/World/MapServer")), error), 1);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(m_server.Requests().empty());
  EXPECT_EQ(LogMessages(m_log.Text(), "INF "),
            (std::vector<std::string>{"Attempting to establish an internet session with server: 127.0.0.1"}));
  EXPECT_TRUE(m_busyCalls.empty());
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(TmsToolsTest, AServerThatCannotBeReachedGivesTheConnectionText)
{
  const std::string connectionText =
      "Error establishing internet connection please check server hostname. \nError message: ";
  std::string error;
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/{z}/{x}/{y}.png";
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(url), error), 0);
  ASSERT_TRUE(error.starts_with(connectionText)) << error;
  EXPECT_GT(error.size(), connectionText.size()) << "the transfer's own message follows";
  EXPECT_LE(error.size(), connectionText.size() + 1023);
  EXPECT_NE(m_log.Text().find("[ERR ]"), std::string::npos);
  EXPECT_NE(m_log.Text().find(error), std::string::npos) << "the ERR record holds the whole text";
  EXPECT_EQ(m_busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(TmsToolsTest, AReplyCutShortGivesTheTransferMessage)
{
  m_server.SetReply({200, kPng, "image/png", true});
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template("/{z}/{x}/{y}.png")), error), 0);
  ASSERT_FALSE(error.empty());
  EXPECT_FALSE(error.starts_with("Error establishing")) << error;
  EXPECT_EQ(LogMessages(m_log.Text(), "ERR "),
            (std::vector<std::string>{"Error during SendRequest - message: " + error}));
}

TEST_F(TmsToolsTest, LogRecordsComeInOrderWithSecretsMasked)
{
  m_server.SetReply({200, kPng, "image/png"});
  const std::string object = "/tiles/{z}/{x}/{y}.png?key=S3CRET&style=night&access_token=S3CRET";
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(Template(object)), error), 1) << error;

  const std::string sent = TilePath("/tiles") + "?key=S3CRET&style=night&access_token=S3CRET";
  ASSERT_EQ(m_server.Requests().size(), 1u);
  EXPECT_EQ(m_server.Requests()[0].Target(), sent) << "the request itself is unchanged";
  const std::string masked = TilePath("/tiles") + "?key=***&style=night&access_token=***";
  EXPECT_EQ(LogMessages(m_log.Text(), "INF "),
            (std::vector<std::string>{"Attempting to establish an internet session with server: 127.0.0.1",
                                      "Attempting internet session OpenRequest - parms: " + masked,
                                      "Attempting internet session SendRequest - URL: " + m_server.Origin() + masked}));
  EXPECT_EQ(m_log.Text().find("S3CRET"), std::string::npos);
}

TEST_F(TmsToolsTest, TheTransferSendsTheReferrerReportsTheContentTypeAndBoundsTheBody)
{
  m_server.SetReply({200, kPng, "image/png"});
  MapServiceUrl url;
  ASSERT_TRUE(SplitMapServiceUrl(Template("/map.png"), url));
  const std::string reply = (m_globals.Root() / "reply.png").string();
  const MapTransferResult fetched = FetchMapServiceObject(url, reply, {"QuendaX", kPng.size()});
  EXPECT_EQ(fetched.failure, MapTransferFailure::kNone) << fetched.message;
  EXPECT_EQ(fetched.contentType, "image/png");
  EXPECT_EQ(ReadWholeFile(reply), kPng);
  const std::vector<RecordedRequest> first = m_server.Requests();
  ASSERT_EQ(first.size(), 1u);
  const std::string* referrer = first[0].Header("Referer");
  ASSERT_NE(referrer, nullptr);
  EXPECT_EQ(*referrer, "QuendaX");

  const MapTransferResult tooLong = FetchMapServiceObject(url, reply, {"", kPng.size() - 1});
  EXPECT_EQ(tooLong.failure, MapTransferFailure::kTransfer);
  EXPECT_EQ(tooLong.message, "The reply is longer than " + std::to_string(kPng.size() - 1) + " bytes.");
  const std::vector<RecordedRequest> both = m_server.Requests();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].Header("Referer"), nullptr) << "no referrer unless one is named";
}

// An https server with a throwaway certificate: trusted through the tests' CA file it passes; the
// system's authorities do not know it.
class TmsToolsTlsTest : public TmsToolsTest {
protected:
  void SetUp() override
  {
    TmsToolsTest::SetUp();
    ASSERT_TRUE(MakeTestCertificate(m_certificates.Path())) << "the openssl program makes the certificate";
    m_tlsServer.emplace(m_certificates / "cert.pem", m_certificates / "key.pem");
    m_tlsServer->SetReply({200, kPng, "image/png"});
  }
  void TearDown() override
  {
    SetTransferCaFileForTests("");
    TmsToolsTest::TearDown();
  }

  TempFolder m_certificates;
  std::optional<LocalHttpServer> m_tlsServer;
};

TEST_F(TmsToolsTlsTest, HttpsGoesOverTlsOnTheUrlsPort)
{
  SetTransferCaFileForTests((m_certificates / "cert.pem").string());
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(m_tlsServer->Origin() + "/t/{z}/{x}/{y}.png"), error), 1)
      << error;
  ASSERT_EQ(m_tlsServer->Requests().size(), 1u);
  EXPECT_EQ(m_tlsServer->Requests()[0].Target(), TilePath("/t"));
  EXPECT_EQ(tms_tools::ValidateWMSService(WmsArguments(m_tlsServer->Origin() + "/wms"), error), 1) << error;
}

TEST_F(TmsToolsTlsTest, AnUntrustedCertificateFails)
{
  std::string error;
  EXPECT_EQ(tms_tools::ValidateTMSService(MapArguments(m_tlsServer->Origin() + "/t/{z}/{x}/{y}.png"), error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(error.starts_with("Error establishing")) << error;
  EXPECT_TRUE(m_tlsServer->Requests().empty()) << "no request crosses an unverified connection";
}

}  // namespace
