// A ribbon command's icons: which pictures are loaded, at which size and in which state they are
// registered, in normal and touch-screen mode, what a missing picture leaves, and that the English
// library's pictures have the sizes they are registered at.

#include "core/base/Log.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/ribbon/RibbonIconSet.h"
#include "ui/ribbon/RibbonSettings.h"
#include "ui/ribbon/RibbonTables.h"
#include "xtp/XtpImageManager.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include <wx/image.h>

namespace ribbon_icons_test {

// Drives RibbonSettings with a fake picture library and an image manager that records what it is
// given, then compares picture numbers, sizes and states. Each fake picture carries its number in
// its colour, so a registration can be traced back to the picture requested. Build has to run
// before LoadRibbonIcon, and the touch mode is set before both because it selects the pictures and
// sizes. The mode outlives a test, so the fixtures reset it when they end. The last suite repeats
// the size check with the real library. The toolkit environment is registered here before any test
// runs, and the test framework owns and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// The resource numbers the fake library lacks: the touch pictures of the align popup's "Middle".
const std::set<UINT> kMissing{101487 & 0xFFFF, 101488 & 0xFFFF};

// A picture that tells its resource number by the colour of its pixels.
wxBitmap NumberedPicture(UINT number)
{
  wxImage image(2, 2);
  // The high byte goes into red and the low byte into green, so only numbers up to 16 bits
  // survive: 35546 becomes red 138 and green 218, and PictureNumber reads 138 * 256 + 218 again.
  image.SetRGB(wxRect(0, 0, 2, 2), static_cast<unsigned char>(number >> 8), static_cast<unsigned char>(number), 7);
  return wxBitmap(image);
}

// One pixel is enough because the whole picture has one colour. The picture must be a valid one,
// since its pixels are read without a check.
UINT PictureNumber(const wxBitmap& picture)
{
  const wxImage image = picture.ConvertToImage();
  return (static_cast<UINT>(image.GetRed(0, 0)) << 8) | image.GetGreen(0, 0);
}

struct Registration {
  UINT commandId;
  int size;
  XtpImageState state;
  UINT picture;
  bool operator==(const Registration&) const = default;
};

// Lets a failed comparison print readable entries: command, size, state number and picture,
// beginning for instance with "33144@16/".
std::ostream& operator<<(std::ostream& out, const Registration& r)
{
  return out << r.commandId << "@" << r.size << "/" << static_cast<int>(r.state) << "=" << r.picture;
}

class RecordingImageManager : public XtpImageManager {
public:
  bool SetIcon(const wxBitmap& icon, unsigned commandId, int size, XtpImageState state) override
  {
    // Recorded before the base class decides, so the list holds what was attempted, in order,
    // whether or not the icon was accepted.
    registrations.push_back({commandId, size, state, PictureNumber(icon)});
    return XtpImageManager::SetIcon(icon, commandId, size, state);
  }
  std::vector<Registration> registrations;
};

class RibbonIconsTest : public ::testing::Test {
protected:
  // The loader stands in for the picture library: it notes every number asked for, even a missing
  // one, and answers a missing one with a null bitmap. It holds a pointer to the fixture, so the
  // fixture must outlive the settings.
  RibbonIconsTest()
      : settings([this](UINT number) {
          requested.push_back(number);
          return kMissing.contains(number) ? wxNullBitmap : NumberedPicture(number);
        })
  {
    SetTouchScreenMode(false);
  }
  // The body runs before the members are destroyed, so the mode is forgotten while the temporary
  // profile still exists.
  ~RibbonIconsTest() override { ForgetTouchScreenMode(); }

  // Builds the settings and forgets what building loaded and registered.
  void BuildQuietly()
  {
    settings.Build(images);
    requested.clear();
    // Only the record is emptied; the icons that building set stay in the manager and can still be
    // found there.
    images.registrations.clear();
  }

  std::vector<Registration> For(UINT commandId) const
  {
    std::vector<Registration> found;
    for (const Registration& r : images.registrations)
      if (r.commandId == commandId)
        found.push_back(r);
    return found;
  }

  TempProfile profile;
  LogCapture log;
  RecordingImageManager images;
  std::vector<UINT> requested;
  // Declared last so that the list its loader writes to is constructed before it and destroyed
  // after it.
  RibbonSettings settings;
};

// The tabs are searched before the further icons, and the first match wins when a command occurs
// twice. The item is returned by value because the records searched are temporaries; an unknown
// command gives a default item.
RibbonItem ItemOf(UINT commandId)
{
  for (const RibbonTab& tab : RibbonTabOrder(MakeRibbonTabRecords()))
    for (const RibbonGroup& group : tab.groups)
      for (const RibbonItem& item : group.items)
        if (item.commandId == commandId)
          return item;
  for (const RibbonItem& item : FurtherRibbonIcons())
    if (item.commandId == commandId)
      return item;
  return {};
}

struct IconCase {
  const char* name;
  bool touch;
  UINT commandId;
  std::vector<UINT> loaded;
  std::vector<Registration> registered;
};

class RibbonIconCaseTest : public RibbonIconsTest, public ::testing::WithParamInterface<IconCase> {};

// The disabled picture is requested first but registered last. For 33144 the requests are 35546,
// 35608, 35608, and the registrations are normal and hot with 35608, then disabled with 35546.
TEST_P(RibbonIconCaseTest, LoadsDisabledImageAndSecondThenRegistersTheStates)
{
  const IconCase& c = GetParam();
  SetTouchScreenMode(c.touch);
  BuildQuietly();
  EXPECT_TRUE(settings.LoadRibbonIcon(ItemOf(c.commandId)));
  EXPECT_EQ(requested, c.loaded);
  EXPECT_EQ(images.registrations, c.registered);
}

constexpr auto kNormal = XtpImageState::Normal;
constexpr auto kHot = XtpImageState::Hot;
constexpr auto kDisabled = XtpImageState::Disabled;

// Touch mode switches both picture and size: 33144 goes from 35546 at 16 to 35547 at 24, and large
// buttons use 48 instead of 32. Command 33821 has no touch set and keeps its size of 16.
INSTANTIATE_TEST_SUITE_P(
    Items, RibbonIconCaseTest,
    ::testing::Values(
        // 101082 and 101144 select the pictures 35546 and 35608.
        IconCase{"SmallButton",
                 false,
                 33144,
                 {35546, 35608, 35608},
                 {{33144, 16, kNormal, 35608}, {33144, 16, kHot, 35608}, {33144, 16, kDisabled, 35546}}},
        IconCase{"LargeButton",
                 false,
                 40809,
                 {35652, 35662, 35662},
                 {{40809, 32, kNormal, 35662}, {40809, 32, kHot, 35662}, {40809, 32, kDisabled, 35652}}},
        IconCase{"SmallButtonInTouchMode",
                 true,
                 33144,
                 {35547, 35609, 35609},
                 {{33144, 24, kNormal, 35609}, {33144, 24, kHot, 35609}, {33144, 24, kDisabled, 35547}}},
        IconCase{"LargeButtonInTouchMode",
                 true,
                 40810,
                 {35943, 35946, 35946},
                 {{40810, 48, kNormal, 35946}, {40810, 48, kHot, 35946}, {40810, 48, kDisabled, 35943}}},
        IconCase{"NoTouchSetInTouchMode",
                 true,
                 33821,
                 {35914, 35915, 35915},
                 {{33821, 16, kNormal, 35915}, {33821, 16, kHot, 35915}, {33821, 16, kDisabled, 35914}}}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST_F(RibbonIconsTest, EachMissingTouchPictureOfMiddleIsLoggedAndLeavesItWithoutIcons)
{
  SetTouchScreenMode(true);
  settings.Build(images);
  EXPECT_TRUE(For(33264).empty());
  // Three messages for two pictures, because 101488 is requested for two states. The log gives the
  // full id, while the loader is asked for its low 16 bits, 101487 - 65536 = 35951.
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)),
            (std::vector<std::string>{"Failed loading .png image for ribbon - resource id: 101487",
                                      "Failed loading .png image for ribbon - resource id: 101488",
                                      "Failed loading .png image for ribbon - resource id: 101488"}));
}

TEST_F(RibbonIconsTest, BuildingRegistersTheFurtherIconsInOrder)
{
  SetTouchScreenMode(true);
  settings.Build(images);
  std::vector<std::pair<UINT, int>> normal;
  // Each icon is registered in three states; keeping only the normal one leaves one entry per
  // icon, in building order.
  for (const Registration& r : images.registrations)
    if (r.state == kNormal)
      normal.emplace_back(r.commandId, r.size);
  const std::vector<std::pair<UINT, int>> expected{
      {33265, 24}, {33266, 24}, {33267, 24}, {33261, 24}, {33263, 24}, {40516, 24}, {40517, 24}, {40518, 24},
      {33158, 24}, {33154, 24}, {33155, 24}, {33156, 24}, {33151, 24}, {33152, 24}, {33153, 24}, {33150, 24},
      {57600, 24}, {57601, 24}, {57603, 24}, {33160, 16}, {33159, 16}, {33158, 16}};
  EXPECT_EQ(normal, expected);
  EXPECT_EQ(For(33158)[0], (Registration{33158, 24, kNormal, 101506 & 0xFFFF}));
  // Command 33158 is registered twice, first at 24 and later at 16. Each time adds three states,
  // so index 3 is the normal state of the second set.
  EXPECT_EQ(For(33158)[3], (Registration{33158, 16, kNormal, 101405 & 0xFFFF}));
}

TEST_F(RibbonIconsTest, InTouchModeEveryRibbonCommandButMiddleGetsItsIcons)
{
  SetTouchScreenMode(true);
  settings.Build(images);
  // Building covers only the further icons, so the tabs' items are loaded here before anything is
  // checked.
  for (const RibbonTab& tab : settings.Tabs())
    for (const RibbonGroup& group : tab.groups)
      for (const RibbonItem& item : group.items)
        settings.LoadRibbonIcon(item);
  for (const RibbonTab& tab : settings.Tabs()) {
    for (const RibbonGroup& group : tab.groups) {
      for (const RibbonItem& item : group.items) {
        // A zero touchDisabledImage means the item has no touch set and keeps its size; otherwise
        // the size grows by half, 16 to 24 and 32 to 48.
        const int size = item.touchDisabledImage == 0 ? item.iconSize : item.iconSize * 3 / 2;
        EXPECT_TRUE(images.GetIcon(item.commandId, size, kNormal).IsOk()) << item.commandId;
        EXPECT_TRUE(images.GetIcon(item.commandId, size, kDisabled).IsOk()) << item.commandId;
      }
    }
  }
  // The three errors already come from building, so loading the tabs' items must add none.
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), 3u) << "only Middle's pictures are missing";
}

// An image manager that takes no icon in one state.
class RefusingImageManager : public XtpImageManager {
public:
  bool SetIcon(const wxBitmap& icon, unsigned commandId, int size, XtpImageState state) override
  {
    // The hot state is turned down before the base class sees it; the other states are stored as
    // usual.
    return state != XtpImageState::Hot && XtpImageManager::SetIcon(icon, commandId, size, state);
  }
};

TEST_F(RibbonIconsTest, ARefusedStateIsLoggedAndTheOthersAreStillSet)
{
  RefusingImageManager refusing;
  settings.Build(refusing);
  // One refused state makes the whole load report failure, although the disabled state, which
  // comes after hot, is still set.
  EXPECT_FALSE(settings.LoadRibbonIcon(ItemOf(33350)));
  EXPECT_TRUE(refusing.GetIcon(33350, 16, kNormal).IsOk());
  EXPECT_TRUE(refusing.GetIcon(33350, 16, kDisabled).IsOk());
  const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
  ASSERT_FALSE(errors.empty());
  // Building with this manager may log refusals of its own, so only the last error is compared,
  // and the assertion above keeps back() off an empty list.
  EXPECT_EQ(errors.back(), "Failed to set [hot] icons on ribbon bar: 33350");
}

TEST(RibbonImageManagerTest, FindsTheLargestIconNotAboveTheSize)
{
  std::string error;
  // This test has no fixture, and bitmaps need a running toolkit, so it makes sure of one itself.
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  XtpImageManager images;
  // A null bitmap and a size of 0 are both refused, and neither may leave an entry that the
  // searches below could find.
  EXPECT_FALSE(images.SetIcon(wxNullBitmap, 1, 16, kNormal));
  EXPECT_FALSE(images.SetIcon(NumberedPicture(5), 1, 0, kNormal));
  ASSERT_TRUE(images.SetIcon(NumberedPicture(16), 1, 16, kNormal));
  ASSERT_TRUE(images.SetIcon(NumberedPicture(32), 1, 32, kNormal));
  ASSERT_TRUE(images.SetIcon(NumberedPicture(99), 2, 16, kNormal));
  // With sizes 16 and 32 stored, a search for 24 gives 16 and one for 48 gives 32, while 8 finds
  // nothing. Neither the picture of command 2 nor another state's icon is used as a substitute.
  EXPECT_EQ(PictureNumber(images.FindIcon(1, 24, kNormal)), 16u);
  EXPECT_EQ(PictureNumber(images.FindIcon(1, 48, kNormal)), 32u);
  EXPECT_FALSE(images.FindIcon(1, 8, kNormal).IsOk());
  EXPECT_FALSE(images.FindIcon(1, 32, kDisabled).IsOk());
}

struct LibraryCase {
  const char* name;
  bool touch;
  // The load errors of building: the touch pictures of the align menu's "Middle" are not in the library.
  std::size_t errors;
};

class RibbonLibraryPicturesTest : public ::testing::TestWithParam<LibraryCase> {
protected:
  ~RibbonLibraryPicturesTest() override { ForgetTouchScreenMode(); }
  TempProfile profile;
  LogCapture log;
};

// The English library's pictures are drawn at the sizes the ribbon registers them at, so that no
// button shows a picture scaled or cut: each command of the pages gets its normal and disabled icon at
// exactly the size of its set, in normal and in touch-screen mode.
TEST_P(RibbonLibraryPicturesTest, EachCommandOfThePagesGetsItsPicturesAtTheSizeOfItsSet)
{
  SetTouchScreenMode(GetParam().touch);
  XtpImageManager images;
  // Made without a loader, unlike in the fixture above, so the pictures come from the library
  // itself.
  RibbonSettings settings;
  settings.Build(images);
  for (const RibbonTab& tab : settings.Tabs()) {
    for (const RibbonGroup& group : tab.groups) {
      for (const RibbonItem& item : group.items) {
        ASSERT_TRUE(settings.LoadRibbonIcon(item)) << item.commandId;
        const int size = ChooseRibbonIconSet(item, GetParam().touch).size;
        for (const XtpImageState state : {kNormal, kDisabled}) {
          const wxBitmap icon = images.GetIcon(item.commandId, size, state);
          // Stops the test at a missing icon, since the size of an invalid bitmap cannot be asked
          // for.
          ASSERT_TRUE(icon.IsOk()) << item.commandId;
          EXPECT_EQ(icon.GetSize(), wxSize(size, size)) << item.commandId << " in state " << static_cast<int>(state);
        }
      }
    }
  }
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)).size(), GetParam().errors) << log.Text();
}

// Normal mode must load without an error; touch mode expects the same three messages as with the
// fake library.
INSTANTIATE_TEST_SUITE_P(Modes, RibbonLibraryPicturesTest,
                         ::testing::Values(LibraryCase{"Normal", false, 0}, LibraryCase{"TouchScreen", true, 3}),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ribbon_icons_test
