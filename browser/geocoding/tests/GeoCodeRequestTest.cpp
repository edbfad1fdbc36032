// The provider slots and the one download of every geocode request, against a local server.

#include "browser/geocoding/CGeoCodeBing.h"
#include "browser/geocoding/CGeoCodeMapQuest.h"
#include "browser/geocoding/tests/GeoCodeFixture.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/transfers/CurlTransfer.h"
#include "tests/support/LogRecords.h"

namespace {

namespace fs = std::filesystem;

// A body for the requests that must succeed. PrepareRequest does not look into it, which is why a
// MapQuest request below can be answered with it too.
const std::string kBingAnswer =
    "<Response><ResourceSets><ResourceSet><Resources><Location><Point>"
    "<Latitude>47.64</Latitude><Longitude>-122.13</Longitude>"
    "</Point></Location></Resources></ResourceSet></ResourceSets></Response>";

class GeoCodeRequestTest : public GeoCodeFixture {};

TEST_F(GeoCodeRequestTest, ProvidersCompareExactlyInSlotOrder)
{
  SetSlot(0, "MapQuest", "", "");
  SetSlot(1, "ESRI", "", "");
  SetSlot(2, "Bing", "", "");
  SetSlot(3, "Bing", "", "");
  // Slots 2 and 3 both name Bing and the lower one wins; -1 stands for a name that no slot has.
  EXPECT_EQ(CGeoCode::GetProviderIndex("Bing"), 2);
  EXPECT_EQ(CGeoCode::GetProviderIndex("MapQuest"), 0);
  EXPECT_EQ(CGeoCode::GetProviderIndex("bing"), -1);
  EXPECT_EQ(CGeoCode::GetProviderIndex("Google"), -1);

  // The same exact comparison seen from outside: the wrong case ends the request before anything
  // is sent.
  CGeoCodeBing geocoder;
  std::string error;
  EXPECT_EQ(geocoder.PrepareRequest("1+Main", "bing", error), 0);
  EXPECT_EQ(error, "Invalid Geocode provider");
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(GeoCodeRequestTest, PlaceholdersAreReplacedEverywhereAndTheKeyReadOnlyWhenNeeded)
{
  m_server.SetReply({200, kBingAnswer, "application/xml"});
  struct Case {
    const char* name;
    const char* pattern;
    // The key stored in the provider's slot. Without a value an empty one is written, see SetSlot
    // below.
    std::optional<std::string> settingKey;
    // No value means that SetKey is not called. An empty text is a given key like any other: it
    // keeps the settings from being read, and the request goes out with "key=" and nothing behind
    // it.
    std::optional<std::string> givenKey;
    const char* target;  // empty: refused before any request
    // What GetKey answers afterwards. For a template without {API_KEY} it stays empty although the
    // slot holds a key, which shows that the settings were not read.
    const char* keyAfter;
    const char* error;
  };
  const Case cases[] = {
      {"EveryPlaceholder", "/{ADDRESS}/x?q={ADDRESS}&k={API_KEY}&k2={API_KEY}", "K", std::nullopt,
       "/1+Main/x?q=1+Main&k=K&k2=K", "K", ""},
      {"NoKeyPlaceholderReadsNoKey", "/loc?q={ADDRESS}", "never-read", std::nullopt, "/loc?q=1+Main", "", ""},
      {"GivenEmptyKeySendsNothing", "/loc?q={ADDRESS}&key={API_KEY}", "from-settings", std::string(),
       "/loc?q=1+Main&key=", "", ""},
      {"GivenKeyWins", "/loc?key={API_KEY}", "from-settings", std::string("given"), "/loc?key=given", "given", ""},
      {"NoSlashBeforeThePath", "loc?q={ADDRESS}", std::nullopt, std::nullopt, "/loc?q=1+Main", "", ""},
      {"EmptySettingKeyRefused", "/loc?key={API_KEY}", std::string(), std::nullopt, "", "",
       "Geocode Key field is required. Go to File->Options, select Drawing->Map, then select the Global Options "
       "tab to enter a key in the \"Geocode Key\" field."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = m_server.Requests().size();
    // The key is written in each round, even if empty, because the slot keeps its values and the
    // key of the case before would otherwise still be there.
    SetSlot(1, "Bing", m_server.Origin(), c.pattern, c.settingKey.value_or(""));
    CGeoCodeBing geocoder;
    if (c.givenKey)
      geocoder.SetKey(*c.givenKey);
    // Filled beforehand, so a refusal has to replace the text and not append to it.
    std::string error = "left by the caller";
    const int prepared = geocoder.PrepareRequest("1+Main", "Bing", error);
    EXPECT_EQ(geocoder.GetKey(), c.keyAfter);
    const auto requests = m_server.Requests();
    if (std::string(c.target).empty()) {
      EXPECT_EQ(prepared, 0);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(requests.size(), before);
      continue;
    }
    EXPECT_EQ(prepared, 1) << error;
    // Without a new request back() would show the target of an earlier case, or read from an empty
    // list, so the test stops here.
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().Target(), c.target);
  }
}

TEST_F(GeoCodeRequestTest, TheRequestCarriesTheReferrerAndTheKeyStaysOutOfTheLog)
{
  m_server.SetReply({200, kBingAnswer, "application/xml"});
  SetSlot(0, "MapQuest", m_server.Origin(), "/geocoding?location={ADDRESS}&key={API_KEY}", "SeCrEt");
  CGeoCodeMapQuest geocoder;
  std::string error;
  // Each call is noted with the number of requests the server had seen by then, which puts the
  // indicator and the request in order: {true, 0} before it, {false, 1} after it.
  std::vector<std::pair<bool, std::size_t>> busyCalls;
  const BusyIndicator previous =
      SetBusyIndicator([&](bool busy) { busyCalls.emplace_back(busy, m_server.Requests().size()); });
  const int prepared = geocoder.PrepareRequest("1+Main", "MapQuest", error);
  // Put back before the first ASSERT, which may leave the test: the lambda refers to locals of
  // this function and must not stay installed after it ends.
  SetBusyIndicator(previous);
  ASSERT_EQ(prepared, 1) << error;
  EXPECT_EQ(busyCalls, (std::vector<std::pair<bool, std::size_t>>{{true, 0}, {false, 1}}))
      << "the wait cursor shows while the request runs";
  const auto requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_NE(requests[0].Header("Referer"), nullptr);
  // HTTP spells this header with a single "r" in the middle, and it must be asked for in that
  // form.
  EXPECT_EQ(*requests[0].Header("Referer"), "QuendaX");
  const std::string log = m_log.Text();
  EXPECT_EQ(log.find("SeCrEt"), std::string::npos) << log;
  const auto infos = LogMessages(log, "INF ");
  // The address may appear in the log, the key may not. The list must not be empty before its
  // first entry is read.
  ASSERT_FALSE(infos.empty());
  EXPECT_EQ(infos[0], "Trying to geo-translate address: 1+Main");
}

TEST_F(GeoCodeRequestTest, StatusDecidesTheAnswerAndTheBodyIsAlwaysKept)
{
  struct Case {
    int status;
    bool success;
    const char* error;
  };
  // 401 and 403 share a text because both point to the key. 500 has a message of its own, while
  // 402 and 503 stand for the codes without one.
  const Case cases[] = {
      {200, true, ""},
      {400, false, "400 Error - The request sent by the client was syntactically incorrect"},
      {401, false, "401 Error - Invalid Geocode Key."},
      {403, false, "403 Error - Invalid Geocode Key."},
      {404, false, "404 Error - Web content not found"},
      {500, false, "500 Error"},
      {402, false, "Unknown Error"},
      {503, false, "Unknown Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // A different body for each status, so a file left by an earlier round cannot pass for this
    // one.
    const std::string body = "body of " + std::to_string(c.status);
    m_server.SetReply({c.status, body, "text/plain"});
    std::string file;
    std::string error;
    EXPECT_EQ(CGeoCode::DownloadResponse(m_server.Origin(), "/geo?q=1", file, error), c.success);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(m_globals->GetUserFldr()));
    EXPECT_EQ(fs::path(file).extension(), ".tmp");
    // The body is stored for the failures too, so a service's own explanation can still be read
    // from the file.
    EXPECT_EQ(ReadWholeFile(file), body);
  }
  // One file for each of the eight cases: none is overwritten by a later download and none is
  // removed.
  EXPECT_EQ(WorkFiles().size(), std::size(cases)) << "every answer has a new file";
}

TEST_F(GeoCodeRequestTest, TransferFailuresSayWhereTheyHappened)
{
  std::string file;
  std::string error;
  // Nothing listens on this port, so the connection itself is refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
  EXPECT_FALSE(CGeoCode::DownloadResponse(refused, "/geo", file, error));
  const std::string connectText = "Geocode GetHttpConnection error. \nReason: ";
  EXPECT_TRUE(error.starts_with(connectText)) << error;
  // The reason is libcurl's own wording, which differs between versions, so only its presence is
  // checked.
  EXPECT_GT(error.size(), connectText.size()) << "libcurl's message follows";

  // With the last field of the reply set, the download has to fail although the server is
  // reachable and the status is 200. The text must then name the sending and not the connection.
  m_server.SetReply({200, std::string(4000, 'x'), "text/plain", true});
  EXPECT_FALSE(CGeoCode::DownloadResponse(m_server.Origin(), "/geo", file, error));
  const std::string sendText = "Geocode SendRequest error. \nReason: ";
  EXPECT_TRUE(error.starts_with(sendText)) << error;
  EXPECT_GT(error.size(), sendText.size());

  // Ports end at 65535, so this address can never be connected to; it is reported like a refused
  // connection.
  EXPECT_FALSE(CGeoCode::DownloadResponse("http://127.0.0.1:99999", "/geo", file, error));
  EXPECT_TRUE(error.starts_with(connectText)) << error;
}

TEST_F(GeoCodeRequestTest, AWorkFolderThatCannotBeMadeSendsNothing)
{
  // A plain file stands where a parent folder would be needed, so the work folder cannot be
  // created, whatever rights the test runs with.
  const fs::path blocker = m_answers.Path() / "plain-file";
  std::ofstream(blocker) << "not a folder";
  IniWriteString("Folders", "AppData", (blocker / "work").string());
  std::string file;
  std::string error;
  EXPECT_FALSE(CGeoCode::DownloadResponse(m_server.Origin(), "/geo", file, error));
  EXPECT_TRUE(error.starts_with("Unable to create user AppData folder")) << error;
  // The folder is prepared before the transfer, so an answer that could not be stored is not asked
  // for.
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(GeoCodeRequestTest, HostsWithoutSchemeGoOverHttpsAndExplicitOnesAsGiven)
{
  const GeoCodeServer bare = GeoCodeServerOf("dev.example.net");
  EXPECT_EQ(bare.scheme, "");
  EXPECT_EQ(bare.host, "dev.example.net");
  // The scheme keeps the case in which it was written and the port stays a text.
  const GeoCodeServer given = GeoCodeServerOf("HTTP://127.0.0.1:8080/ignored");
  EXPECT_EQ(given.scheme, "HTTP");
  EXPECT_EQ(given.host, "127.0.0.1");
  EXPECT_EQ(given.port, "8080");

  // A bare host is asked on the https port, never on the plain one.
  std::string file;
  std::string error;
  EXPECT_FALSE(CGeoCode::DownloadResponse("127.0.0.1", "/geo", file, error));
  // The port in libcurl's message is the evidence that https was chosen.
  EXPECT_NE(error.find("port 443"), std::string::npos) << error;
}

// A server with a throwaway self-signed certificate: the geocoders trust only verified peers.
TEST_F(GeoCodeRequestTest, ASelfSignedServerIsRefused)
{
  // The folder has to outlive the server and the second request below, as both use the certificate
  // in it.
  TempFolder certificates;
  ASSERT_TRUE(MakeTestCertificate(certificates.Path())) << "the openssl program makes the certificate";
  LocalHttpServer tlsServer(certificates.Path() / "cert.pem", certificates.Path() / "key.pem");
  tlsServer.SetReply({200, kBingAnswer, "application/xml"});
  SetSlot(0, "Bing", tlsServer.Origin(), "/loc?q={ADDRESS}");
  CGeoCodeBing geocoder;
  std::string error;
  EXPECT_EQ(geocoder.PrepareRequest("1+Main", "Bing", error), 0);
  // The refusal may be reported for the connection or for the sending, so either opening is
  // accepted.
  EXPECT_TRUE(error.starts_with("Geocode SendRequest error. \nReason: ") ||
              error.starts_with("Geocode GetHttpConnection error. \nReason: "))
      << error;
  EXPECT_TRUE(tlsServer.Requests().empty()) << "no request crosses an unverified connection";

  // Trusted, the same server answers.
  SetTransferCaFileForTests((certificates.Path() / "cert.pem").string());
  // The same geocoder asks again, so a failed request does not spoil the next one. The result is
  // kept until the added trust is withdrawn.
  const int trusted = geocoder.PrepareRequest("1+Main", "Bing", error);
  SetTransferCaFileForTests("");
  EXPECT_EQ(trusted, 1) << error;
  // Exactly one request in total: the refused try left none behind.
  EXPECT_EQ(tlsServer.Requests().size(), 1u);
}

}  // namespace
