// The page's reading of a capabilities file and its request to a WMS server on 127.0.0.1.

#include "attributes/wms/tests/MapLayerPageFixture.h"
#include "attributes/wms/tests/WmsCapabilitiesFixtures.h"
#include "tests/support/LocalHttpServer.h"

#include <vector>

namespace {

using Strings = std::vector<std::string>;

CannedReply XmlReply(int status, std::string body)
{
  CannedReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = "text/xml";
  return reply;
}

class MapLayerCapabilities : public MapLayerPageFixture {
protected:
  // Uses a name beside the kept capabilities file, so direct readings leave that file alone. The
  // temporary stream closes at the end of its statement, so the text is fully written before the
  // path is returned.
  std::string WriteDocument(std::string_view text)
  {
    const std::string path = m_page->GetCapabilitiesFile() + ".test";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  bool ReadDocument(std::string_view text, std::string& error)
  {
    return m_page->ReadCapabilitiesFile(WriteDocument(text), error);
  }
};

// One stored format and document, with the list text expected after reading; the name becomes the
// suffix of the test's name.
struct FormatCase {
  const char* name;
  const char* stored;
  const char* document;
  const char* selected;
};

class FormatChoice : public MapLayerCapabilities, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatChoice, SelectsTheStoredFormatByPrefixElseJpegElseTheFirst)
{
  const FormatCase& c = GetParam();
  // Set before the reading, which picks the list's selection from the page's stored values.
  m_page->GetValues().wmsFormat = c.stored;
  std::string error;
  ASSERT_TRUE(ReadDocument(c.document, error)) << error;
  EXPECT_EQ(Controls().formats.Text(), c.selected);
}

// The third case shows that the prefix match ignores letter case: "IMAGE/PNG" finds "image/png;
// mode=8bit". The last shows that JPEG is preferred only when nothing is stored: the same document
// offers "image/jpeg", as the first case proves, yet the unmatched "image/tiff" leads to
// "image/png".
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatChoice,
    ::testing::Values(FormatCase{"NoneStoredJpegOffered", "", kWms130Capabilities, "image/jpeg"},
                      FormatCase{"NoneStoredNoJpeg", "", kWms111Capabilities, "image/gif"},
                      FormatCase{"StoredByPrefix", "IMAGE/PNG", kWms111Capabilities, "image/png; mode=8bit"},
                      FormatCase{"StoredNotOffered", "image/tiff", kWms130Capabilities, "image/png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapLayerCapabilities, TheStoredLabelAndSystemAreSelectedWhenPresent)
{
  m_page->GetValues().wmsLayerLabel = "Shared";
  m_page->GetValues().wmsCrs = "CRS:84";
  std::string error;
  ASSERT_TRUE(ReadDocument(kWms130Capabilities, error));
  // Positions count from zero, so this is the fifth label.
  EXPECT_EQ(Controls().layers.selected, 4);
  EXPECT_EQ(Controls().coordinateSystems.items, (Strings{"EPSG:4326", "CRS:84"}));
  // This is the second item, so the stored system was looked up rather than the first one taken by
  // default.
  EXPECT_EQ(Controls().coordinateSystems.Text(), "CRS:84");
}

TEST_F(MapLayerCapabilities, OtherwiseTheFirstItemsAreSelected)
{
  m_page->GetValues().wmsLayerLabel = "Gone";
  // The reader keeps only "EPSG:4326" and "CRS:84", so this stored system can match no list item.
  m_page->GetValues().wmsCrs = "EPSG:3857";
  std::string error;
  ASSERT_TRUE(ReadDocument(kWms130Capabilities, error));
  // The first label's name was given again with a later label, which won: no layer has it now.
  EXPECT_EQ(Controls().layers.Text(), "Roads");
  EXPECT_TRUE(Controls().coordinateSystems.items.empty());
  // With no items there is nothing to select, which is shown as -1 rather than 0.
  EXPECT_EQ(Controls().coordinateSystems.selected, -1);

  // Choosing the later label offers the systems of both layers of that name.
  Controls().layers.selected = 3;
  // The selection was set directly on the controls, so the handler is called here as the page's
  // window would do.
  m_page->OnLayerChanged();
  // Both layers share one map entry to which each adds its systems, hence the repeated
  // "EPSG:4326".
  EXPECT_EQ(Controls().coordinateSystems.items, (Strings{"EPSG:4326", "CRS:84", "EPSG:4326"}));
  EXPECT_EQ(Controls().coordinateSystems.selected, 0);
}

TEST_F(MapLayerCapabilities, AFailedReadingClearsTheLayerAndFormatLists)
{
  std::string error;
  // A good reading first, so that there is something for the failed one to clear.
  ASSERT_TRUE(ReadDocument(kWms130Capabilities, error));
  // Well-formed XML with a known root but no Capability element: the reading fails without any
  // parser message, so the error stays empty.
  EXPECT_FALSE(ReadDocument("<WMS_Capabilities/>", error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(Controls().layers.items.empty());
  EXPECT_TRUE(Controls().formats.items.empty());
  EXPECT_TRUE(m_page->GetCapabilities().layers.empty());
}

// Opens the page and fills in what a request is made from: the server's URL and the version chosen
// in the controls. GoogleTest builds a new fixture object for each test, so every test has its own
// server and request list.
class MapLayerRequest : public MapLayerCapabilities {
protected:
  void SetUp() override
  {
    MapLayerCapabilities::SetUp();
    Open();
    Controls().wmsUrl = m_server.Origin() + "/geo/wms";
    Controls().versions.SelectExact("1.1.1");
  }

  LocalHttpServer m_server;
};

TEST_F(MapLayerRequest, AskForTheChosenVersionAndKeepTheAnswerByteForByte)
{
  m_server.SetReply("/geo/wms", XmlReply(200, kWms111Capabilities));
  EXPECT_TRUE(m_page->OnTabButton(23));

  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The whole target is compared, so the order of the parameters and their letter case are fixed
  // here too. The version is the one selected in SetUp.
  EXPECT_EQ(requests[0].Target(), "/geo/wms?request=GetCapabilities&service=wms&version=1.1.1");
  // No Referer: nothing of the local machine goes to the server.
  EXPECT_EQ(requests[0].Header("Referer"), nullptr);
  const std::filesystem::path kept = std::filesystem::path(m_globals->GetDataFldr()) / "wmscapabilities.xml";
  EXPECT_EQ(m_page->GetCapabilitiesFile(), kept.string());
  // Compared as raw bytes: the answer is stored as received, not written out again from the parsed
  // tree.
  EXPECT_EQ(Contents(kept), kWms111Capabilities);
  EXPECT_EQ(Controls().layers.items, (Strings{"parcels", "Rivers"}));
  EXPECT_EQ(Controls().formats.items, (Strings{"image/gif", "image/png; mode=8bit"}));
  EXPECT_TRUE(Boxes().shown.empty());
}

// One way for the request to fail, with the full message expected. The last field separates
// failures before the answer is stored from those met while reading it.
struct RequestFailure {
  const char* name;
  int status;
  const char* body;
  const char* url;  // empty: the server's
  const char* shown;
  // True when the failure comes from reading the stored answer: the lists are then emptied and the
  // file is gone.
  bool listsCleared;
};

class RequestFailures : public MapLayerRequest, public ::testing::WithParamInterface<RequestFailure> {};

TEST_P(RequestFailures, AreToldAndAnswerFalse)
{
  const RequestFailure& c = GetParam();
  // The lists are filled and a marker is put in the kept file, so that both clearing and leaving
  // alone can be seen afterwards. The reading uses the ".test" file, so the marker is written
  // separately.
  std::string error;
  ASSERT_TRUE(ReadDocument(kWms130Capabilities, error));
  std::ofstream(m_page->GetCapabilitiesFile(), std::ios::binary) << "kept";
  m_server.SetReply("/geo/wms", XmlReply(c.status, c.body));
  // Reading showed the page's values in the controls: the user types the URL again.
  Controls().wmsUrl = *c.url != '\0' ? c.url : m_server.Origin() + "/geo/wms";

  EXPECT_FALSE(m_page->OnTabButton(23));
  ASSERT_EQ(Boxes().Texts().size(), 1u);
  EXPECT_EQ(Boxes().Texts()[0], c.shown);
  EXPECT_EQ(Controls().layers.items.empty(), c.listsCleared);
  EXPECT_EQ(Controls().formats.items.empty(), c.listsCleared);
  // A failed reading deletes the file; any other failure leaves the kept one.
  EXPECT_EQ(std::filesystem::exists(m_page->GetCapabilitiesFile()), !c.listsCleared);
  if (!c.listsCleared) {
    EXPECT_EQ(Contents(m_page->GetCapabilitiesFile()), "kept");
  }
}

// The 500 reply fails on its status, before its body matters. The ftp case has a good reply
// prepared, so only the URL can be the cause. In the last case the answer arrives and is stored,
// but reading it fails with an empty error, which is why nothing follows the message's prefix.
INSTANTIATE_TEST_SUITE_P(
    Failures, RequestFailures,
    ::testing::Values(
        RequestFailure{"ServerError", 500, "<html/>", "",
                       "Map Server Error: Server returned an error when querrying it for it's WMS capabilities, "
                       "Return status: 500",
                       false},
        RequestFailure{"UnparsableUrl", 200, kWms130Capabilities, "ftp://example/wms",
                       "Map Server Error: URL parse error (ftp://example/wms)", false},
        RequestFailure{"NoCapability", 200, "<WMS_Capabilities/>", "", "Map Server Error: ", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The setting silences only the message box; the call still answers false for the 404 reply, so
// callers can rely on the result.
TEST_F(MapLayerRequest, AFailureIsNotShownWhileMessageDisplayIsOff)
{
  IniWriteString("Visual", "MessageDisplay", "0");
  m_server.SetReply("/geo/wms", XmlReply(404, ""));
  EXPECT_FALSE(m_page->GetWMSCapabilities());
  EXPECT_TRUE(Boxes().shown.empty());
}

}  // namespace
