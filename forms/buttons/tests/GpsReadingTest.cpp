// GPS position readings: the port search and its memory, the texts of a fix, the MGRS conversion, the
// handing back of the result block, and the filling of the destinations the button names.
#include "forms/buttons/GpsReading.h"

#include "core/commands/WindowMessages.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/feBtn.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/FormPageFixture.h"
#include "forms/tests/ReceiverOnCom5.h"
#include "geotrans/Mgrs.h"
#include "gps/tests/PseudoTerminal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace gps_reading_test {

using namespace std::chrono_literals;

// The degree sign in UTF-8. The expected texts break their literals right after it, because a hex
// escape takes in every hex digit that follows: an 8 written directly behind xB0 would become part
// of the escape.
constexpr const char* kDegree = "\xC2\xB0";
// 48°8.150' N, 11°35.430' W.
constexpr gps::GpsFix kFix{2888150, -695430};

// A GPS layer with receivers on some ports; it records what the reading asks of it.
class FakeLibrary : public gps::IGpsLibrary {
public:
  bool Attach() override { return attaches; }
  bool Open(int port) override
  {
    opened.push_back(port);
    m_port = port;
    // A port listed without a fix still opens; only a port missing from the map refuses. So a test
    // can tell a silent device from no device.
    return openable.count(port) != 0;
  }
  void Wait(std::stop_token) override { ++waits; }
  std::optional<gps::GpsFix> Qry_LatestFix() override
  {
    const auto found = openable.find(m_port);
    // The answer depends on the last port passed to Open, so a port that is missing or listed
    // without a fix gives no position.
    return found != openable.end() ? found->second : std::nullopt;
  }
  void Close() override { ++closes; }

  bool attaches = true;
  std::map<int, std::optional<gps::GpsFix>> openable;
  std::vector<int> opened;
  int waits = 0;
  int closes = 0;

private:
  int m_port = 0;
};

// The profile is a member, so each test starts with its own settings, and a port stored by one
// test does not steer the search of another.
class GpsReading : public ::testing::Test {
protected:
  // Runs one reading to its end. A default stop token can never ask for a stop, so the port search
  // runs its full course.
  GpsResultBlock Read(FakeLibrary& library)
  {
    GpsResultBlock block;
    gps_reading::ReadPosition(block, library, kDegree, std::stop_token());
    return block;
  }

  TempProfile profile;
};

TEST(GpsReadingTexts, AnglesAsDegreesAndMinutes)
{
  const struct {
    // Angles count thousandths of a minute, 60000 to the degree: 48 * 60000 + 8150 = 2888150. The
    // sign only selects the letter; degrees and minutes come from the magnitude.
    std::int32_t thousandths;
    const char* text;
  } cases[] = {
      {2888150,
       "48\xC2\xB0"
       "8.150 N"},
      {-695430,
       "11\xC2\xB0"
       "35.430 S"},
      {0,
       "0\xC2\xB0"
       "0.000 N"},
      {-5400000,
       "90\xC2\xB0"
       "0.000 S"},
      {59999,
       "0\xC2\xB0"
       "59.999 N"},
  };
  // Zero takes the positive letter, and 59999 is the last value below one degree, so it must show
  // 59.999 minutes and not carry over.
  for (const auto& c : cases)
    EXPECT_EQ(gps_reading::AngleText(c.thousandths, kDegree, 'N', 'S'), c.text) << c.thousandths;
  // A negative angle takes the second letter of whatever pair the caller passes, so longitude
  // shares the code of latitude.
  EXPECT_EQ(gps_reading::AngleText(-695430, kDegree, 'E', 'W'),
            "11\xC2\xB0"
            "35.430 W");
}

TEST_F(GpsReading, AScanFindsTheReceiverAndRemembersItsPort)
{
  FakeLibrary library;
  // Port 3 opens but has no position, so the search has to go on past it to port 5.
  library.openable = {{3, std::nullopt}, {5, kFix}};
  const GpsResultBlock block = Read(library);
  EXPECT_EQ(block.code, 0);
  // Ports 1, 2 and 4 refuse to open, 3 gives nothing and 5 ends the scan, so no port above 5 is
  // touched.
  EXPECT_EQ(library.opened, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(library.waits, 2) << "a port waits only when it opens";
  EXPECT_EQ(IniReadInt("GPS", "DynaPort", 0), 5);
  EXPECT_EQ(block.latitude,
            "48\xC2\xB0"
            "8.150 N");
  EXPECT_EQ(block.longitude,
            "11\xC2\xB0"
            "35.430 W");
  std::array<char, MGRS_TEXT_SIZE> expected{};
  // The conversion takes radians: 2888150 / 60000 is about 48.136 degrees, then times pi / 180.
  // The 5 is the precision, five digits each for easting and northing.
  ASSERT_EQ(Convert_Geodetic_To_MGRS(kFix.latitude / 60000.0 * std::numbers::pi / 180.0,
                                     kFix.longitude / 60000.0 * std::numbers::pi / 180.0, 5, expected.data()),
            MGRS_NO_ERROR);
  EXPECT_EQ(block.mgrs, expected.data());

  // A second fake starts with an empty list of opened ports, while the profile still holds the 5
  // stored by the first reading.
  FakeLibrary next;
  next.openable = {{5, kFix}};
  Read(next);
  EXPECT_EQ(next.opened, (std::vector<int>{5})) << "the next reading tries the remembered port first";
}

TEST_F(GpsReading, AStaticPortTakesOneWaitAndIsNotRemembered)
{
  IniWriteInt("GPS", "StaticPort", 7);
  FakeLibrary library;
  library.openable = {{7, kFix}};
  const GpsResultBlock block = Read(library);
  EXPECT_EQ(block.code, 0);
  EXPECT_EQ(library.opened, (std::vector<int>{7}));
  EXPECT_EQ(library.waits, 1);
  // Reading with a text default shows that the key was not written at all; a number default could
  // not be told from a stored equal value.
  EXPECT_EQ(IniReadString("GPS", "DynaPort", "unset"), "unset");
}

TEST_F(GpsReading, FailuresLeaveTheTextsEmpty)
{
  FakeLibrary none;
  IniWriteInt("GPS", "StaticPort", 2);
  IniWriteInt("GPS", "DynaPort", 3);
  const GpsResultBlock missing = Read(none);
  EXPECT_EQ(missing.code, gps_reading::kNoDevice);
  // 1 + 1 + 16 = 18: the full scan opens ports 2 and 3 again although both have just failed.
  EXPECT_EQ(none.opened.size(), 18u) << "the static port, the remembered one, then all sixteen";
  EXPECT_TRUE(missing.latitude.empty() && missing.longitude.empty() && missing.mgrs.empty());

  FakeLibrary broken;
  // When the layer does not attach, the reading ends before the port search, whatever ports the
  // profile names.
  broken.attaches = false;
  const GpsResultBlock failed = Read(broken);
  EXPECT_EQ(failed.code, gps_reading::kLayerFailed);
  EXPECT_TRUE(broken.opened.empty());
}

TEST_F(GpsReading, APositionWithoutMgrsStillFillsTheAngles)
{
  LogCapture log;
  FakeLibrary library;
  // Beyond the pole: the conversion refuses it.
  library.openable = {{1, gps::GpsFix{5460000, 0}}};
  const GpsResultBlock block = Read(library);
  // A refused conversion costs only the grid text and one warning; the reading still counts as a
  // success, and 5460000 / 60000 = 91 degrees is shown as it came.
  EXPECT_EQ(block.code, 0);
  EXPECT_EQ(block.mgrs, "");
  EXPECT_EQ(block.latitude,
            "91\xC2\xB0"
            "0.000 N");
  EXPECT_EQ(LogMessages(log.Text(), "WRN ").size(), 1u);
}

TEST_F(GpsReading, AReceiverOnAPseudoTerminalIsReadEndToEnd)
{
  // In a GGA sentence the angles are packed as degrees and minutes: 4808.150 is 48 degrees 8.150
  // minutes, and 01135.430 with W is 11 degrees 35.430 minutes west.
  const ReceiverOnCom5 receiver("$GPGGA,1,4808.150,N,01135.430,W,1,08\r\n");

  // Declared before the window because the window's handler writes into it and must not outlive
  // it.
  std::vector<std::unique_ptr<GpsResultBlock>> results;
  QueuedMessageTarget window([&](UINT msg, WPARAM, LPARAM lParam) {
    // The message carries a bare pointer to the block, and its receiver becomes the owner.
    // Wrapping it at once keeps the block from leaking.
    if (msg == Messages::kReadingDone)
      results.emplace_back(reinterpret_cast<GpsResultBlock*>(lParam));
  });
  GpsReader reader([] { return gps_reading::MakeSerialLibrary(10s); });
  auto block = std::make_unique<GpsResultBlock>();
  block->window = window.Id();
  block->item = 3;
  ASSERT_TRUE(reader.Start(std::move(block), kDegree));
  // The first reading is still under way, so a second Start must refuse.
  EXPECT_FALSE(reader.Start(std::make_unique<GpsResultBlock>(), kDegree)) << "one reading at a time";
  // The result arrives as a queued message, so the test has to pump for it. 200 rounds of 100ms
  // allow about 20 s, twice the 10 s given to the library.
  for (int tries = 0; tries < 200 && results.empty(); ++tries)
    window.WaitAndPump(100ms);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->code, 0);
  EXPECT_EQ(results[0]->item, 3);
  EXPECT_EQ(results[0]->latitude,
            "48\xC2\xB0"
            "8.150 N");
  EXPECT_EQ(results[0]->longitude,
            "11\xC2\xB0"
            "35.430 W");
  EXPECT_FALSE(results[0]->mgrs.empty());
  EXPECT_EQ(IniReadInt("GPS", "DynaPort", 0), 5);
}

TEST_F(GpsReading, AWindowThatGoesDuringAReadingGetsNothing)
{
  PseudoTerminal silent;
  // Port 1 is mapped to a terminal that sends nothing and is also made the static port, so the
  // reading is still waiting when the scope closes.
  IniWriteString("GPS", "Device1", silent.Device());
  IniWriteInt("GPS", "StaticPort", 1);
  int delivered = 0;
  {
    // The handler frees a block it should not get, so that a failure shows up as a count and not
    // also as a leak.
    QueuedMessageTarget window([&](UINT, WPARAM, LPARAM lParam) {
      ++delivered;
      delete reinterpret_cast<GpsResultBlock*>(lParam);
    });
    // Declared after the window, so it is destroyed first, while the window still exists. The 60 s
    // are far longer than the test, so only a stop can end the reading early.
    GpsReader reader([] { return gps_reading::MakeSerialLibrary(60s); });
    auto block = std::make_unique<GpsResultBlock>();
    block->window = window.Id();
    ASSERT_TRUE(reader.Start(std::move(block), kDegree));
    std::this_thread::sleep_for(50ms);
    // The reader goes with its window: the reading stops, its block is freed.
  }
  EXPECT_EQ(delivered, 0);
  EXPECT_FALSE(GpsReader::IsBusy());
}

// An entry item that records the texts it is given and sends.
class Destination : public feItem {
public:
  explicit Destination(const std::string& name) : feItem(SRect(0, 10, 10, 0), name, 0, 0) {}
  void SetText(const std::string& text) override { shown = text; }
  // Only a final send is recorded, together with the text set last, so the list shows what was
  // really committed and how often.
  void Exec_SendText(bool final) override
  {
    if (final)
      sent.push_back(shown);
  }
  std::string shown;
  std::vector<std::string> sent;
};

class GpsResult : public FormPageFixture {
protected:
  GpsResult()
  {
    // The display query is shared beyond this fixture, so the previous one is kept and the
    // destructor puts it back.
    IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
    m_restore = [previous] { SetMessageDisplayQuery(previous); };
    strings.Set(6802, "No GPS device found");
    // The %1 takes the text of the cause, here string 6802, which gives the full message checked
    // in the failure test.
    strings.Set(6803, "GPS acquisition failed: %1");
  }
  ~GpsResult() override { m_restore(); }

  // The button (index 0) naming the destinations, then destination items of the names given.
  void Build(const std::map<WORD, std::string>& names, const std::vector<std::string>& destinations)
  {
    fiBtn& button = AddKind<fiBtn>(cfRect(SRect(0, 100, 200, 0)), "Gps");
    for (const auto& [property, name] : names)
      button.SetProperty(property, name);
    std::vector<std::unique_ptr<feItem>> made;
    // The button's entry item goes in first and so has index 0; the destinations follow from index
    // 1.
    made.push_back(
        std::make_unique<feBtn>(button.Qry_Bounds(), "Gps", layer->Qry_Id(), button.Qry_Id(), 0, 2, "", "", ""));
    for (const std::string& name : destinations) {
      auto item = std::make_unique<Destination>(name);
      // The bare pointer is noted before the move, which leaves the local pointer empty. The entry
      // items own the object from then on.
      built.push_back(item.get());
      made.push_back(std::move(item));
    }
    items.Exec_BuildEntryItems(std::move(made));
  }
  // The item index stays at its default, which has to lead to the button at index 0 for the
  // destinations to be filled.
  GpsResultBlock Success() const
  {
    GpsResultBlock block;
    block.latitude =
        "48\xC2\xB0"
        "8.150 N";
    block.longitude =
        "11\xC2\xB0"
        "35.430 W";
    block.mgrs = "32UNU1234567890";
    block.drawingId = kDrawingId;
    return block;
  }

  // The entry items keep a reference to this window, so it must be declared before them.
  FakeEntryWindow window{&drawing, &context};
  FormEntryItems items{window};
  std::vector<Destination*> built;
  MessageBoxRecorder boxes;

private:
  std::function<void()> m_restore;
};

TEST_F(GpsResult, TheFirstItemOfEachNameReceivesItsTextWithoutRegardToCase)
{
  // The names differ in case from the items on purpose. LAT and lat both match Lat, and the
  // earlier one wins.
  Build({{fiBtn::kPropDestGpsLat, "Lat"},
         {fiBtn::kPropDestGpsLong, "Long"},
         {fiBtn::kPropDestGpsMgrs, "Grid"},
         {fiBtn::kPropDestGpsAlt, "Alt"}},
        {"LAT", "lat", "long", "GRID", "Alt"});
  gps_reading::ApplyResult(items, kDrawingId, Success());
  EXPECT_EQ(built[0]->sent, (std::vector<std::string>{"48\xC2\xB0"
                                                      "8.150 N"}));
  EXPECT_TRUE(built[1]->sent.empty()) << "only the first item of a name";
  EXPECT_EQ(built[2]->sent, (std::vector<std::string>{"11\xC2\xB0"
                                                      "35.430 W"}));
  EXPECT_EQ(built[3]->sent, (std::vector<std::string>{"32UNU1234567890"}));
  EXPECT_TRUE(built[4]->sent.empty()) << "altitude is never filled";
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GpsResult, ALatitudeWithoutLongitudeFillsOnlyTheMgrs)
{
  // The button names no longitude destination. The angles are written only as a pair, while the
  // grid text stands on its own.
  Build({{fiBtn::kPropDestGpsLat, "Lat"}, {fiBtn::kPropDestGpsMgrs, "Grid"}}, {"Lat", "Grid"});
  gps_reading::ApplyResult(items, kDrawingId, Success());
  EXPECT_TRUE(built[0]->sent.empty());
  EXPECT_EQ(built[1]->sent, (std::vector<std::string>{"32UNU1234567890"}));
}

TEST_F(GpsResult, AFailureIsReportedAndEmptiesTheDestinations)
{
  Build({{fiBtn::kPropDestGpsLat, "Lat"}, {fiBtn::kPropDestGpsLong, "Long"}, {fiBtn::kPropDestGpsMgrs, "Grid"}},
        {"Lat", "Long", "Grid"});
  GpsResultBlock block;
  block.code = gps_reading::kNoDevice;
  block.drawingId = kDrawingId;
  gps_reading::ApplyResult(items, kDrawingId, block);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"GPS acquisition failed: No GPS device found"}));
  // One empty text was sent to each destination, so an older position does not stay beside the
  // failure message.
  for (const Destination* item : built)
    EXPECT_EQ(item->sent, (std::vector<std::string>{""})) << item->GetName();
}

TEST_F(GpsResult, NothingIsWrittenForAnotherPageOrAnUnknownItem)
{
  Build({{fiBtn::kPropDestGpsMgrs, "Grid"}}, {"Grid"});
  // The drawing id does not match, so a result meant for another page is dropped.
  gps_reading::ApplyResult(items, kDrawingId + 1, Success());
  GpsResultBlock unknown = Success();
  // The page has only the items 0 and 1, so 9 leads to no button and no destination names can be
  // looked up.
  unknown.item = 9;
  gps_reading::ApplyResult(items, kDrawingId, unknown);
  EXPECT_TRUE(built[0]->sent.empty());
}

}  // namespace gps_reading_test
