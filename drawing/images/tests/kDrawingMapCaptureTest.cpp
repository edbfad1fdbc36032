/*
 * Tests how a captured map picture replaces the shapes of the layer "Map". MapReplaceTest hands
 * shapes straight to Exec_ReplaceMap and looks at the layer, the history and the busy indicator.
 * MapCaptureTest goes through Map_Capture_Image (an area and a base64 picture) and Map_Capture_WMS
 * (a centre and a side, answered by a local HTTP server), or through Exec_Command for the whole
 * path. Its image services write what they receive into `taken_`, which stays empty when a capture
 * is refused before a shape is made. A WMS test has to call UseServer before it captures, as the
 * settings carry the server's port.
 */
#include "afx/CMemFile.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/ShapeCmdFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace drawing_map_capture_test {
namespace {

// The fixture's drawing with a "Map" layer of two boxes besides layer "A".
class MapReplaceTest : public ShapeCmdFixture {
protected:
  MapReplaceTest()
  {
    // The kinds must be registered before a test runs a command: MakeCmd gives null for a kind it
    // does not know.
    RegisterShapeCmdKinds();
    map = drawing.Exec_AddLayer("Map");
    for (int i = 0; i < 2; ++i)
      mapIds.push_back(map->Exec_AddShape(std::make_unique<BoxMember>(SRect(i * 10, 10, i * 10 + 5, 0)), false));
    // The handler captures this fixture and notes each switch in order; the one it displaces is
    // kept for the destructor.
    previousIndicator = SetBusyIndicator([this](bool busy) { busyCalls.push_back(busy); });
  }
  // Puts the earlier handler back, as the one set above would go on pointing to a destroyed
  // fixture.
  ~MapReplaceTest() override { SetBusyIndicator(previousIndicator); }

  kLayer* map = nullptr;
  // The ids in insertion order, so that an undo can be checked for bringing back the same ids in
  // the same order, not just two shapes.
  std::vector<DWORD> mapIds;
  std::vector<bool> busyCalls;
  BusyIndicator previousIndicator;
};

TEST_F(MapReplaceTest, OneActionReplacesTheMapLayersShapesByTheImage)
{
  auto image = std::make_unique<BoxMember>(SRect(-500, 500, 500, -500));
  // Taken before the move, to prove below that the layer holds this very object and not a clone of
  // it.
  const kShape* placed = image.get();
  ASSERT_EQ(drawing.Exec_ReplaceMap(std::move(image), context), 1);

  ASSERT_EQ(map->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_EQ(map->Qry_Shapes().Qry_Members().front().get(), placed);
  EXPECT_EQ(Members(), ids) << "layer A is untouched";
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);
  EXPECT_EQ(drawing.Qry_History().Qry_Machine(0)->Qry_CmdCount(), 3u) << "two deletes and one add";
  // The indicator goes on once and off once for the whole replacement, not once per command.
  EXPECT_EQ(busyCalls, (std::vector<bool>{true, false}));

  event_cmd undo{0, &context};
  drawing.Qry_History().Exec_Undo(undo);
  EXPECT_EQ(MemberIds(*map), mapIds) << "one undo restores both shapes and removes the image";
}

TEST_F(MapReplaceTest, WithoutAMapLayerNothingChanges)
{
  // Deleting the layer directly leaves no history entry, so the count of 0 below speaks for
  // Exec_ReplaceMap alone.
  ASSERT_EQ(drawing.Exec_DeleteLayer("Map"), 1);
  EXPECT_EQ(drawing.Exec_ReplaceMap(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), context), 0);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0);
  EXPECT_EQ(Members(), ids);
}

TEST_F(MapReplaceTest, AnEmptyMapLayerTakesTheImageInOneCommand)
{
  ASSERT_EQ(drawing.Exec_DeleteLayer("Map"), 1);
  kLayer* empty = drawing.Exec_AddLayer("Map");
  EXPECT_EQ(drawing.Exec_ReplaceMap(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), context), 1);
  EXPECT_EQ(empty->Qry_Shapes().Qry_Members().size(), 1u);
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);
  // With no shapes to delete the action holds just the add: 0 + 1 commands, against 2 + 1 with the
  // two boxes.
  EXPECT_EQ(drawing.Qry_History().Qry_Machine(0)->Qry_CmdCount(), 1u);
}

constexpr WORD kMapBoundsProperty = 2302;
const std::string kTooLarge = "Selected area is too large";
const std::string kNoImage = "The captured map does not contain an image.";
const std::string kConnectionText =
    "Error establishing internet connection please check server hostname. \nError message: ";
// An area about 73.5 degrees west, 39.8 degrees north: 3.4 km wide, 4.4 km high.
const std::string kArea = "-73.52,39.79,-73.48,39.83";
// kArea in the form the shape's property stores it: west, south, east, north in radians with six
// decimals. For example -73.52 * pi / 180 = -1.283166 and 39.79 * pi / 180 = 0.694467.
const std::string kAreaRadians = "-1.283166,0.694467,-1.282468,0.695165";

// The bytes of a 16 x 8 picture saved as the type.
std::string PictureBytes(int type, const char* extension)
{
  // Declared before the stream, so the stream is closed before the folder goes; the returned
  // string is filled before either is destroyed.
  TempFolder folder;
  CISImageEx image;
  EXPECT_EQ(image.Create(16, 8, 24), 0);
  // Fills whole rows by their stride, including padding if a row has some, so the picture is one
  // even grey.
  std::fill(image.GetPixels(), image.GetPixels() + 8 * image.GetRowStride(), BYTE{90});
  const auto path = folder / (std::string("map.") + extension);
  EXPECT_EQ(image.SaveFile(path.string(), type), 0);
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the image shape stand-ins were given: the bytes they took (a memory file's, or the file's when
// the shape was made), the type code, the frame and the file's position when the load began.
struct TakenPicture {
  std::string bytes;
  int type = 0;
  SRect frame;
  ULONGLONG startPosition = 0;
  std::string path;
};

// The drawing of ShapeCmdFixture with a "Map" layer of two boxes, the capture strings, the
// application's messages recorded, a work folder of its own, globals for the control name, a log, no
// proxy from the environment and image shape stand-ins: a box of the frame that keeps the bytes it
// was given; a file that does not start like a PNG or JPEG gives a shape with the error "no picture".
class MapCaptureTest : public ShapeCmdFixture {
protected:
  MapCaptureTest()
  {
    RegisterShapeCmdKinds();
    // Two boxes, so that a replacement shows as two deletes and one add in the history.
    map = drawing.Exec_AddLayer("Map");
    for (int i = 0; i < 2; ++i)
      map->Exec_AddShape(std::make_unique<BoxMember>(SRect(i * 10, 10, i * 10 + 5, 0)), false);
    // The messages are looked up by number; known texts here let the tests compare what is shown
    // word for word.
    strings.Set(7202, kTooLarge);
    strings.Set(7203, kNoImage);
    strings.Set(40770, kConnectionText);
    ImageShapeServices images;
    images.fromMemoryFile = [this](CMemFile& file, int type, const SRect& frame) {
      TakenPicture& taken = taken_.emplace();
      // Noted before the read below moves the position. A capture that left the file at its end
      // would give a start position above 0 and no bytes.
      taken.startPosition = file.GetPosition();
      taken.bytes.resize(static_cast<std::size_t>(file.GetLength() - file.GetPosition()));
      file.Read(taken.bytes.data(), static_cast<UINT>(taken.bytes.size()));
      taken.type = type;
      taken.frame = frame;
      return std::make_unique<BoxMember>(frame);
    };
    // Reads the file while it still exists. The WMS tests then expect it to be gone, so the bytes
    // have to be kept here.
    images.fromFileInFrame = [this](const std::string& path, const SRect& frame, std::string& error) {
      TakenPicture& taken = taken_.emplace();
      std::ifstream file(path, std::ios::binary);
      taken.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      taken.frame = frame;
      taken.path = path;
      // The error is reported beside a shape that is not null, so the caller has to look at the
      // text and cannot rely on the pointer. In the second literal the hex escape ends at 89,
      // because P is no hex digit.
      if (!taken.bytes.starts_with("\xFF\xD8\xFF") && !taken.bytes.starts_with("\x89PNG"))
        error = "no picture";
      return std::make_unique<BoxMember>(frame);
    };
    previousImages = SetImageShapeServices(std::move(images));
  }
  // The services set in the constructor capture this fixture, so they are replaced before its
  // members are destroyed.
  ~MapCaptureTest() override { SetImageShapeServices(previousImages); }

  // The settings of a WMS server at `url` with a layer name that needs encoding.
  void UseServer(const std::string& url, const std::string& extra = {})
  {
    // AppData names the work folder, the same one WorkFileCount looks in, so a reply file left
    // behind there is counted. The layer name holds a space and an ampersand on purpose: both need
    // encoding in a URL.
    settings.emplace("[Folders]\nAppData=" + work.Path().string() +
                     "\n[TileLayerSettings]\nTileLayer_WMS_ServerURL=" + url +
                     "\nTileLayer_WMS_version=1.3.0\nTileLayer_WMS_crs=EPSG:4326\n"
                     "TileLayer_WMS_layername=roads & rails\nTileLayer_WMS_format=image/jpeg\n" +
                     extra);
  }
  // Without a scheme, and ending in the four characters "/wms" that the log check of the WMS test
  // cuts off again.
  std::string ServerUrl() const { return "127.0.0.1:" + std::to_string(server.Port()) + "/wms"; }

  // Both captures read their input from the first and the fourth argument: area and base64 text,
  // or centre and side. The other three stay empty.
  event_cmd Command(UINT command, const std::string& first, const std::string& fourth)
  {
    return event_cmd(&context, command, {first, "", "", fourth, ""});
  }
  std::unique_ptr<kShape> CaptureImage(const std::string& area, const std::string& base64)
  {
    return drawing.Map_Capture_Image(Command(Commands::kMapCaptureImage, area, base64));
  }
  std::unique_ptr<kShape> CaptureWms(const std::string& centre, const std::string& side)
  {
    return drawing.Map_Capture_WMS(Command(Commands::kMapCaptureWms, centre, side));
  }
  // Counts the direct entries of the work folder; the default iterator marks the end, and an empty
  // folder gives 0.
  std::size_t WorkFileCount() const
  {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(work.Path()), std::filesystem::directory_iterator()));
  }

  kLayer* map = nullptr;
  TempFolder work;
  // Empty until a test sets it. UseServer fills it late because the text contains the server's
  // port.
  std::optional<TempProfile> settings;
  CAppCommon app{ModuleHooks()};
  MessageBoxRecorder boxes;
  TempGlobals globals;
  LogCapture logs;
  ScopedEnv noProxy{"http_proxy", std::nullopt};
  ScopedEnv noAllProxy{"ALL_PROXY", std::nullopt};
  ScopedEnv noAllProxyLower{"all_proxy", std::nullopt};
  LocalHttpServer server;
  std::optional<TakenPicture> taken_;
  ImageShapeServices previousImages;
};

TEST_F(MapCaptureTest, APngIsTakenWithItsBytesItsTypeAndTheAreasBoundsInRadians)
{
  UseServer(ServerUrl());
  const std::string png = PictureBytes(ImageType::kPng, "png");
  const std::unique_ptr<kShape> image = CaptureImage(kArea, markup::EncodeBase64(png));
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(taken_.has_value());
  EXPECT_EQ(taken_->bytes, png) << "the shape loads the decoded bytes themselves";
  EXPECT_EQ(taken_->type, ImageType::kPng);
  EXPECT_EQ(taken_->startPosition, 0u);
  EXPECT_EQ(image->Qry_Property(kMapBoundsProperty), kAreaRadians);
  // 3.42 km by 4.45 km in thousandths of a foot, centred on the origin.
  const SRect& frame = taken_->frame;
  // The tolerance is 30 ft in these units, leaving room for the choice of earth model.
  EXPECT_NEAR(frame.Width(), 11212000, 30000);
  EXPECT_NEAR(frame.top - frame.bottom, 14592000, 30000);
  // A frame of odd size cannot be halved evenly, so the two sides may differ by one unit.
  EXPECT_LE(std::abs(frame.left + frame.right), 1);
  EXPECT_LE(std::abs(frame.top + frame.bottom), 1);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MapCaptureTest, TextThatDecodesToNothingShows7203)
{
  // Empty text, white space alone and a character outside the base64 alphabet count alike as no
  // image, and each shows the message once: three texts, three messages.
  for (const char* text : {"", "  \r\n", "not*base64"}) {
    EXPECT_EQ(CaptureImage(kArea, text), nullptr) << text;
  }
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>(3, kNoImage)));
  EXPECT_FALSE(taken_.has_value());
}

TEST_F(MapCaptureTest, BytesThatAreNoPictureGiveNothingWithoutAMessage)
{
  // The first 60 bytes still hold the 8 byte PNG signature and the 25 byte header chunk, so
  // looking at the start alone would let this picture through.
  const std::string cutPng = PictureBytes(ImageType::kPng, "png").substr(0, 60);
  for (const std::string& bytes : {std::string("just some text"), cutPng}) {
    EXPECT_EQ(CaptureImage(kArea, markup::EncodeBase64(bytes)), nullptr);
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(taken_.has_value());
}

TEST_F(MapCaptureTest, AnAreaWithoutFourNumbersGivesNothingWithoutAMessage)
{
  const std::string png = markup::EncodeBase64(PictureBytes(ImageType::kPng, "png"));
  // No text, three numbers instead of four, and four fields of which one is no number. The picture
  // itself is valid, so the area alone causes the refusal.
  for (const char* area : {"", "-73.52,39.79,-73.48", "-73.52,north,-73.48,39.83"}) {
    EXPECT_EQ(CaptureImage(area, png), nullptr) << area;
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(taken_.has_value());
}

TEST_F(MapCaptureTest, AnAreaOf15000FeetOrMoreIsRefusedWith7202)
{
  // 0.05 degrees of latitude are 5.56 km, over 18000 ft.
  const std::string png = markup::EncodeBase64(PictureBytes(ImageType::kPng, "png"));
  // The width of 0.01 degrees is under 3000 ft, so the height alone is over the limit. kArea,
  // about 14592 ft high, stays just below it.
  EXPECT_EQ(CaptureImage("-73.52,39.79,-73.51,39.84", png), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kTooLarge}));
  EXPECT_FALSE(taken_.has_value());
}

TEST_F(MapCaptureTest, WithMessagesOffNothingIsShownAndTheResultIsTheSame)
{
  // Empty picture text would show 7203 with messages on. The null result stays, only the message
  // goes.
  settings.emplace("[Visual]\nMessageDisplay=0\n");
  EXPECT_EQ(CaptureImage(kArea, ""), nullptr);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MapCaptureTest, TheImageCommandReplacesTheMapLayer)
{
  const std::string png = markup::EncodeBase64(PictureBytes(ImageType::kPng, "png"));
  event_cmd command = Command(Commands::kMapCaptureImage, kArea, png);
  // The whole path: the command captures the image and replaces the layer. It returns 1 for a
  // change and 0 when the capture gave nothing.
  EXPECT_EQ(drawing.Exec_Command(command), 1);
  ASSERT_EQ(map->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_EQ(map->Qry_Shapes().Qry_Members().front()->Qry_Property(kMapBoundsProperty), kAreaRadians);

  event_cmd refused = Command(Commands::kMapCaptureImage, kArea, "");
  EXPECT_EQ(drawing.Exec_Command(refused), 0);
  // The count of 1 is the first command's action; the refused one adds no entry and so no empty
  // undo step.
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1) << "a capture without an image leaves the drawing";
}

TEST_F(MapCaptureTest, AWmsReplyBecomesTheImageAndItsFileIsGone)
{
  UseServer(ServerUrl());
  const std::string jpeg = PictureBytes(ImageType::kJpeg, "jpg");
  server.SetReply({200, jpeg, "image/jpeg"});
  const std::unique_ptr<kShape> image = CaptureWms("-73.5,39.8", "5000");
  ASSERT_NE(image, nullptr) << (boxes.shown.empty() ? "" : boxes.Texts().front());
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(taken_.has_value());
  EXPECT_EQ(taken_->bytes, jpeg) << "the shape took the bytes of the reply";
  EXPECT_TRUE(taken_->path.ends_with(".jpg")) << taken_->path;
  EXPECT_EQ(WorkFileCount(), 0u) << "the reply's file is deleted once the shape holds its bytes";
  // The box of a 5000 ft square: 0.0069 degrees of latitude either side of 39.8.
  EXPECT_EQ(image->Qry_Property(kMapBoundsProperty), "-1.282973,0.694521,-1.282661,0.694761");
  // 5000 ft in thousandths of a foot, within 40 ft.
  EXPECT_NEAR(taken_->frame.Width(), 5000000, 40000);

  const std::vector<RecordedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& request = requests[0];
  const std::string* referrer = request.Header("Referer");
  ASSERT_NE(referrer, nullptr);
  EXPECT_EQ(*referrer, "QuendaX");
  const std::string target = request.Target();
  // The box starts with the latitude, as WMS 1.3.0 asks for with EPSG:4326, although the centre is
  // given with the longitude first: 39.8 - 0.0069 = 39.7931.
  EXPECT_TRUE(target.starts_with("/wms?request=GetMap&bbox=39.79")) << target;
  // A bare ampersand would end the layers parameter after "roads", so it must arrive as %26.
  EXPECT_NE(target.find("&layers=roads%20%26%20rails&"), std::string::npos) << target;
  EXPECT_TRUE(target.ends_with("&crs=EPSG:4326&width=1024&height=1024")) << target;

  const auto records = LogMessages(logs.Text(), "INF ");
  ASSERT_EQ(records.size(), 3u);
  // The session record names the host without its port; the URL in the last record includes it.
  EXPECT_EQ(records[0], "Attempting to establish an internet session with server: 127.0.0.1");
  EXPECT_EQ(records[1], "Attempting internet session OpenRequest - parms: " + target);
  EXPECT_EQ(records[2], "Attempting internet session SendRequest - URL: http://" +
                            ServerUrl().substr(0, ServerUrl().size() - 4) + target);
}

TEST_F(MapCaptureTest, AServiceExceptionIsShownAndGivesNothing)
{
  UseServer(ServerUrl());
  // The server reports this failure with status 200, so the status alone does not tell a picture
  // from an error. The message shown is the text inside the ServiceException element.
  server.SetReply({200,
                   "<?xml version=\"1.0\"?>\n<ServiceExceptionReport version=\"1.3.0\">\n"
                   "  <ServiceException code=\"LayerNotDefined\">No layer roads</ServiceException>\n"
                   "</ServiceExceptionReport>\n",
                   "text/xml"});
  EXPECT_EQ(CaptureWms("-73.5,39.8", "5000"), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Map Server Error: No layer roads"}));
  EXPECT_FALSE(taken_.has_value());
  EXPECT_EQ(WorkFileCount(), 0u);
}

TEST_F(MapCaptureTest, AnErrorStatusShowsTheStartOfTheBody)
{
  UseServer(ServerUrl());
  // 16 + 5000 = 5016 characters, more than the 4096 that are shown: the message ends after 4080 of
  // the x's.
  const std::string body = "Internal error: " + std::string(5000, 'x');
  server.SetReply({500, body, "text/plain"});
  EXPECT_EQ(CaptureWms("-73.5,39.8", "5000"), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Map Server Error: " + body.substr(0, 4096)}));
  EXPECT_EQ(WorkFileCount(), 0u);
}

TEST_F(MapCaptureTest, AReplyThatIsNoImageByItsTypeIsRefused)
{
  UseServer(ServerUrl());
  // Status 200 and no service exception, so the content type is what refuses it. The message has
  // to name that type, and no shape is made.
  server.SetReply({200, "<html><body>Welcome</body></html>", "text/html"});
  EXPECT_EQ(CaptureWms("-73.5,39.8", "5000"), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.Texts()[0].starts_with("Map Server Error: ")) << boxes.Texts()[0];
  EXPECT_NE(boxes.Texts()[0].find("text/html"), std::string::npos);
  EXPECT_FALSE(taken_.has_value());
}

TEST_F(MapCaptureTest, AServerThatCannotBeReachedGivesTheConnectionTextAndAnErrorRecord)
{
  // The fixture's own server keeps running on another port; this address has no listener, so the
  // connection itself fails.
  UseServer("127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/wms");
  EXPECT_EQ(CaptureWms("-73.5,39.8", "5000"), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string shown = boxes.Texts()[0];
  EXPECT_TRUE(shown.starts_with("Map Server Error: " + kConnectionText)) << shown;
  // Longer than the fixed text alone: the reason for the failure must be appended, whatever its
  // wording on this platform.
  EXPECT_GT(shown.size(), ("Map Server Error: " + kConnectionText).size()) << "the platform's message follows";
  EXPECT_EQ(LogMessages(logs.Text(), "ERR ").size(), 1u);
  // The log holds the text without the "Map Server Error: " prefix, so the prefix is cut off
  // before the search.
  EXPECT_NE(logs.Text().find(shown.substr(std::string("Map Server Error: ").size())), std::string::npos)
      << "the error record holds the whole text";
  EXPECT_EQ(WorkFileCount(), 0u);
}

TEST_F(MapCaptureTest, ASideOf16000FeetIsAskedForAndThenRefused)
{
  UseServer(ServerUrl());
  server.SetReply({200, PictureBytes(ImageType::kJpeg, "jpg"), "image/jpeg"});
  EXPECT_EQ(CaptureWms("0,0", "16000"), nullptr);
  EXPECT_EQ(server.Requests().size(), 1u) << "nothing is measured before the request";
  // The same text as for the image command, but behind the server prefix. The size is checked
  // after the reply has arrived, so its file must be removed on this path too.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Map Server Error: " + kTooLarge}));
  EXPECT_FALSE(taken_.has_value());
  EXPECT_EQ(WorkFileCount(), 0u);

  server.SetReply({200, PictureBytes(ImageType::kJpeg, "jpg"), "image/jpeg"});
  // Below the 15000 ft limit, so the refusal above came from the size and not from the centre at
  // 0,0.
  EXPECT_NE(CaptureWms("0,0", "14000"), nullptr) << "14000 ft at the equator";
}

TEST_F(MapCaptureTest, APictureTheShapeCannotReadShowsTheShapesErrorAndLeavesNoFile)
{
  UseServer(ServerUrl());
  server.SetReply({200, "GIF89a but not really", "image/gif"});
  EXPECT_EQ(CaptureWms("-73.5,39.8", "5000"), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Map Server Error: no picture"}));
  EXPECT_EQ(WorkFileCount(), 0u);
}

TEST_F(MapCaptureTest, ArgumentsThatDoNotReadSendNothing)
{
  UseServer(ServerUrl());
  // A centre with one number, then a side that is no number. Both end before a request is sent,
  // and silently, unlike the failures that come from the server.
  EXPECT_EQ(CaptureWms("-73.5", "5000"), nullptr);
  EXPECT_EQ(CaptureWms("-73.5,39.8", "wide"), nullptr);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MapCaptureTest, TheWmsCommandReplacesTheMapLayerAsOneUndoableAction)
{
  UseServer(ServerUrl());
  server.SetReply({200, PictureBytes(ImageType::kJpeg, "jpg"), "image/jpeg"});
  event_cmd command = Command(Commands::kMapCaptureWms, "-73.5,39.8", "5000");
  EXPECT_EQ(drawing.Exec_Command(command), 1);
  ASSERT_EQ(map->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_FALSE(map->Qry_Shapes().Qry_Members().front()->Qry_Property(kMapBoundsProperty).empty());
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);
  // Two deletes and one add in a single action, the same as when Exec_ReplaceMap is called
  // directly.
  EXPECT_EQ(drawing.Qry_History().Qry_Machine(0)->Qry_CmdCount(), 3u);
}

}  // namespace
}  // namespace drawing_map_capture_test
