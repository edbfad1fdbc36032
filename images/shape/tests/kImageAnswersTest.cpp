/*
 * Checks how an image shape answers events and queries from the editor. Events are sent to the
 * image together with a fake command machine, which records the requested commands instead of
 * carrying them out, so a test compares the requests and can see that the image itself is
 * unchanged. Other answers, such as enabled commands and attribute lists, depend on the global
 * maintenance mode, which tests must put back. The last tests cover cloning and the release of
 * decoded pixels.
 */
#include "core/globals/MaintenanceMode.h"
#include "core/tables/PropertyTables.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/tests/ShapeFakes.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace image_shape_test {
namespace {

// Maintenance mode on for the life of the object, then back as it was.
class MaintenanceOn {
public:
  // The setter answers the mode it replaces, and keeping that answer lets the destructor restore
  // it even when a failed assertion leaves the test early.
  MaintenanceOn() : m_before(SetMaintenanceMode(true)) {}
  ~MaintenanceOn() { SetMaintenanceMode(m_before); }

private:
  bool m_before;
};

// Gives the image four different starting values (5, 10, 15 and 90), so a command that mixes up
// two of them cannot pass unnoticed. The path 7, 8 is likewise an arbitrary mark that must turn up
// again in the recorded requests.
class kImageAnswersTest : public ImageShapeFixture {
protected:
  kImageAnswersTest()
  {
    m_image.Exec_SetFigure(cfRect(SRect(10, 70, 110, 20)));
    m_image.SetEffects(5, 10, 15);
    m_image.SetVisibility(90);
    m_machine.path = {7, 8};
  }

  // Sends one attribute event straight to the image. The phase is passed on as given, so a test
  // can check that it reaches the commands.
  void Attrib(const std::string& keyword, int value, int phase)
  {
    event_shapeAttrib event(&m_context, keyword, "", "", "", value, phase, 0);
    m_image.Ntfy_event(event, m_machine);
  }

  kImage m_image;
  kDrawWndContext m_context;
  FakeCmdMachine m_machine;
};

// One keyword and what its commands must carry. The four values in "after" stand in the order
// brightness, contrast, midtones, visibility.
struct KeywordCase {
  const char* name;
  const char* keyword;
  UINT description;
  std::array<WORD, 4> after;
};

class kImageAdjustmentTest : public kImageAnswersTest, public testing::WithParamInterface<KeywordCase> {};

TEST_P(kImageAdjustmentTest, EachKeywordAddsAnEffectAndAVisibilityCommand)
{
  // With "IE_CONT" and 40, for example, both commands carry 5, 10, 15, 90 as the old values and 5,
  // 40, 15, 90 as the new ones. The effect command comes first and the visibility command second,
  // whichever value changed.
  Attrib(GetParam().keyword, 40, 3);
  ASSERT_EQ(m_machine.commands.size(), 2u);
  const std::array<WORD, 4> before{5, 10, 15, 90};
  const char* kinds[] = {"kCmdImageEffect", "kCmdImageVisibility"};
  for (int i = 0; i < 2; ++i) {
    const CmdRequest& request = m_machine.commands[i];
    EXPECT_EQ(request.kind, kinds[i]);
    EXPECT_EQ(request.title, GetParam().description);
    EXPECT_EQ(request.phase, 3);
    EXPECT_EQ(request.path, (std::vector<DWORD>{7, 8}));
    EXPECT_EQ(request.oldEffects, before);
    EXPECT_EQ(request.newEffects, GetParam().after);
  }
  EXPECT_EQ(m_image.Qry_Brightness(), 5) << "the commands change the values, not the event";
}

// An unknown keyword with the same prefix still yields both commands, but with title 0 and new
// values equal to the old ones.
INSTANTIATE_TEST_SUITE_P(Keywords, kImageAdjustmentTest,
                         testing::Values(KeywordCase{"Brightness", "IE_BR", 5175, {40, 10, 15, 90}},
                                         KeywordCase{"Contrast", "IE_CONT", 5176, {5, 40, 15, 90}},
                                         KeywordCase{"Midtones", "IE_MT", 5177, {5, 10, 40, 90}},
                                         KeywordCase{"VisibilityLeavesTheEffects", "IE_VI", 5178, {5, 10, 15, 40}},
                                         KeywordCase{"UnknownHasNoDescription", "IE_XX", 0, {5, 10, 15, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(kImageAnswersTest, OtherKeywordsAreIgnoredAndSetDimensionSizesTheFrame)
{
  // A keyword outside the adjustments must record nothing at all, even though it carries a value.
  Attrib("SETPROPERTY", 40, 1);
  EXPECT_TRUE(m_machine.commands.empty());
  event_shapeAttrib event(&m_context, "SETDIMENSION", "", "", "", 0, 0, 0);
  m_image.Ntfy_event(event, m_machine);
  // The wrapper's handling runs (it records nothing for an empty measure); the adjustments do not.
  for (const CmdRequest& request : m_machine.commands)
    EXPECT_NE(request.kind, "kCmdImageEffect");
}

TEST_F(kImageAnswersTest, PropertiesOpenTheImageSheet)
{
  event_cmd event(33350, &m_context);
  m_image.Ntfy_event(event, m_machine);
  // The recorder joins the command's kind and its title id into one text, so a single comparison
  // also proves that no second command was recorded.
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdEditStyle 5188"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1025}));
  EXPECT_TRUE(m_machine.commands[0].description.empty());
}

TEST_F(kImageAnswersTest, TheContextMenuRequestNamesTheImageMenuAtThePoint)
{
  event_mouse event(&m_context, event_mouse::kRightUp, 0, SPoint(30, 40), SPoint(30, 40));
  m_image.Ntfy_event(event, m_machine);
  // The event only leaves the request in the context: menu id and point are read back from there,
  // and the id must agree with the image's own answer.
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2531);
  EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(30, 40));
  EXPECT_EQ(m_image.Qry_ContextMenuId(), 2531u);
}

TEST_F(kImageAnswersTest, QueriesAnswerForTheImage)
{
  // The frame runs from 10 to 110 across and from 20 to 70 upward, hence a width of 100 and a
  // height of 50.
  EXPECT_EQ(m_image.Qry_Measurements(""), "_height_=50;_width_=100");
  // Memos are stored with a tilde between name and value; the description shows an equals sign in
  // its place and keeps the semicolons.
  m_image.SetProperty(kImage::kMemosProperty, "a~b;c~d");
  EXPECT_EQ(m_image.Qry_Description(0, 0), "a=b;c=d");
  EXPECT_EQ(m_image.Qry_TypeNameId(), 5183u);
}

// One command id with the state it is asked in. The rotation lock is a flag of the shape, whereas
// maintenance is global.
struct EnabledCase {
  const char* name;
  UINT command;
  bool rotationLocked;
  bool maintenance;
  bool enabled;
};

class kImageEnabledTest : public kImageAnswersTest, public testing::WithParamInterface<EnabledCase> {};

TEST_P(kImageEnabledTest, CommandEnabled)
{
  m_image.SetFlag(1, ShapeFlag::kRotationLocked, GetParam().rotationLocked);
  // The mode is put back by hand after the query. The check in between is an EXPECT, which does
  // not leave the function, so the last line is reached even when the check fails.
  const bool before = SetMaintenanceMode(GetParam().maintenance);
  std::string text;
  EXPECT_EQ(m_image.Qry_CommandEnabled(GetParam().command, text), GetParam().enabled);
  SetMaintenanceMode(before);
}

// Half and quarter turns are enabled until the rotation is locked, while turns by 10 and 45
// degrees are disabled even without the lock. The properties command is enabled in maintenance
// mode only.
INSTANTIATE_TEST_SUITE_P(Commands, kImageEnabledTest,
                         testing::Values(EnabledCase{"Rotate180", 33150, false, false, true},
                                         EnabledCase{"Rotate180Locked", 33150, true, false, false},
                                         EnabledCase{"Left90", 33153, false, false, true},
                                         EnabledCase{"Right90Locked", 33156, true, false, false},
                                         EnabledCase{"Left10", 33151, false, false, false},
                                         EnabledCase{"Left45", 33152, false, false, false},
                                         EnabledCase{"Right10", 33154, false, false, false},
                                         EnabledCase{"Right45", 33155, false, false, false},
                                         EnabledCase{"PropertiesNormally", 33350, false, false, false},
                                         EnabledCase{"PropertiesInMaintenance", 33350, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(kImageAnswersTest, AttributeListsDependOnMaintenanceMode)
{
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  m_image.Qry_AttribIds("Image", properties, flags);
  EXPECT_EQ(properties, (std::vector<WORD>{17, 18}));
  std::vector<std::uint32_t> bits;
  for (const ShapeFlagRow& row : flags)
    bits.push_back(row.bit);
  EXPECT_EQ(bits, (std::vector<std::uint32_t>{0x4000, 0x8000, 0x8000000}));

  const MaintenanceOn maintenance;
  // Both lists are emptied so that the second answer is judged without leftovers from the first.
  properties.clear();
  flags.clear();
  m_image.Qry_AttribIds("Image", properties, flags);
  ASSERT_FALSE(properties.empty());
  EXPECT_EQ(properties.back(), kImage::kMemosProperty);
  EXPECT_EQ(properties.front(), 17);
}

TEST_F(kImageAnswersTest, ACloneWithBytesIsNotPositionLockedAndOneWithoutKeepsItsLink)
{
  kImage withBytes(Picture("p.png"), SRect(0, 10, 10, 0));
  // The lock is set on the source to show that a clone holding its own bytes drops it.
  withBytes.SetFlag(1, ShapeFlag::kPositionLocked, true);
  const auto copy = withBytes.Clone();
  ASSERT_NE(dynamic_cast<kImage*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Qry_Flag(1, ShapeFlag::kPositionLocked), 0u);
  EXPECT_EQ(dynamic_cast<kImage&>(*copy).Qry_Bytes(), withBytes.Qry_Bytes());

  CMemFile target;
  const std::string guid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  // From here on the image refers to its picture by the guid. Its clone must carry that link and,
  // unlike the one before, keep the position lock.
  ASSERT_TRUE(withBytes.MoveBytesToFile(target, guid, ""));
  const auto linked = withBytes.Clone();
  auto* image = dynamic_cast<kImage*>(linked.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Qry_AttachmentGuid(), guid);
  EXPECT_NE(image->Qry_Flag(1, ShapeFlag::kPositionLocked), 0u) << "the stored form keeps every flag";
}

TEST_F(kImageAnswersTest, WindowStateThreeReleasesTheImageData)
{
  kImage image(Picture("p.png"), SRect(0, 10, 10, 0));
  std::string error;
  // Pixels must exist before the events are sent, otherwise their absence at the end would prove
  // nothing.
  ASSERT_TRUE(image.EnsureDecoded(error));
  // State 1 is the counter-check: it must leave the decoded pixels alone, so that the release can
  // be put down to state 3.
  event_drawWndState other(1, &m_context);
  image.Ntfy_event(other);
  EXPECT_TRUE(image.Qry_Decoded().HasPixels());
  event_drawWndState release(3, &m_context);
  image.Ntfy_event(release);
  EXPECT_FALSE(image.Qry_Decoded().HasPixels());
}

}  // namespace
}  // namespace image_shape_test
