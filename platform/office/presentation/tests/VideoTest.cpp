/*
 * Checks that a video's container and frame size are read from its first bytes, and that a video
 * put on a slide gets its box, poster picture and play settings. The header cases run on small
 * byte sequences built in memory. The slide tests write such a clip into the temporary folder
 * first, because AddMediaObject takes a path, and one of them saves and reopens the presentation
 * to see what is kept.
 */
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/VideoHeader.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

namespace office {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text)
{
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> TinyAvi(std::uint32_t width, std::uint32_t height)
{
  // The length of 32 is given because the literal holds NUL bytes, at which a view made without it
  // would end.
  auto bytes = Bytes(std::string_view("RIFF\0\0\0\0AVI LIST\0\0\0\0hdrlavih\x38\0\0\0", 32));
  // Zeros fill the first 32 bytes of the header's data, so that the width lands at offset 64 and
  // the height at 68.
  bytes.resize(64, 0);
  for (const auto value : {width, height})
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  return bytes;
}

// No `container` means the bytes must not be taken for a video; a container with sizes of 0 means
// it is recognized but gives no frame size.
struct HeaderCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::optional<VideoContainer> container;
  std::uint32_t width;
  std::uint32_t height;
};

class VideoHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(VideoHeaders, GiveTheContainerAndFrameSize)
{
  const auto facts = ReadVideoHeader(GetParam().bytes);
  ASSERT_EQ(facts.has_value(), GetParam().container.has_value());
  // The assertion above has already matched this outcome with the case, and there is nothing more
  // to compare.
  if (!facts)
    return;
  EXPECT_EQ(facts->container, *GetParam().container);
  EXPECT_EQ(facts->width, GetParam().width);
  EXPECT_EQ(facts->height, GetParam().height);
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes)
{
  // The input must hold at least 5 bytes, or the unsigned size would wrap around. For the small
  // MP4 the cut loses the frame size but not the container.
  bytes.resize(bytes.size() - 5);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoHeaders,
    ::testing::Values(
        HeaderCase{"Mp4", testing::TinyMp4(320, 240), VideoContainer::Mp4, 320, 240},
        HeaderCase{"Mp4WithLongTimes", testing::TinyMp4(640, 360, true), VideoContainer::Mp4, 640, 360},
        HeaderCase{"TruncatedTrackHeaderGivesNoSize", Truncated(testing::TinyMp4(320, 240)), VideoContainer::Mp4, 0, 0},
        HeaderCase{"QuickTime", Bytes(std::string_view("\0\0\0\x08wide", 8)), VideoContainer::QuickTime, 0, 0},
        HeaderCase{"Avi", TinyAvi(176, 144), VideoContainer::Avi, 176, 144},
        HeaderCase{"Asf",
                   {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C},
                   VideoContainer::Asf,
                   0,
                   0},
        HeaderCase{"Text", Bytes("secret notes, not a video"), std::nullopt, 0, 0},
        HeaderCase{"Empty", {}, std::nullopt, 0, 0}),
    [](const auto& info) { return info.param.name; });

using VideoTest = testing::TwoSlideTest;

TEST_F(VideoTest, AMediaObjectTakesTheFrameSizeScalesAndPlaysOnEntry)
{
  const auto bytes = testing::TinyMp4(320, 240);
  std::ofstream(m_folder / "clip.mp4", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto presentation = OpenFixture();
  auto media = presentation->GetSlides().Item(2).GetShapes().AddMediaObject(m_folder / "clip.mp4", 30, 40);
  EXPECT_EQ(media.Type(), ShapeType::Media);
  // 320 by 240 pixels become 240 by 180 points, at 0.75 point a pixel.
  EXPECT_EQ(media.UnscaledSize(), (std::pair{240.0, 180.0}));
  EXPECT_EQ(media.Box(), (ShapeBox{30, 40, 240, 180}));
  // Width and height scale separately: 240 * 0.5 = 120 while the height stays 180.
  media.ScaleWidth(0.5, true, 0);
  EXPECT_EQ(media.Box(), (ShapeBox{30, 40, 120, 180})) << "the top left corner stays";
  media.ScaleHeight(2, true, 0);
  EXPECT_EQ(media.Box(), (ShapeBox{30, 40, 120, 360}));
  auto animation = media.GetAnimationSettings();
  // These are the settings of a new media object, before any setter has run.
  EXPECT_TRUE(animation.PlayOnEntry());
  EXPECT_EQ(animation.AdvanceMode(), 2);
  EXPECT_EQ(animation.AdvanceTime(), 0.0);
  EXPECT_EQ(media.ActionSettings(1).Action(), ActionKind::None) << "its play link is no hyperlink";

  const auto reopened = SavedAndReopened(*presentation);
  auto shapes = reopened->GetSlides().Item(2).GetShapes();
  auto read = shapes.Item(shapes.Count());
  EXPECT_EQ(read.Type(), ShapeType::Media);
  EXPECT_EQ(read.UnscaledSize(), (std::pair{240.0, 180.0}));
  EXPECT_TRUE(read.GetAnimationSettings().PlayOnEntry());
  const auto& package = reopened->GetPackage();
  const auto& slide = reopened->GetSlides().Item(2).PartName();
  // The picture's relationship id is resolved from the slide's part to the part it names, whose
  // content type is then checked.
  const auto poster =
      package.TargetOf(slide, read.Element().child("p:blipFill").child("a:blip").attribute("r:embed").value());
  EXPECT_EQ(package.Types().TypeOf(poster), "image/png") << "the poster picture";
  EXPECT_EQ(testing::PartsOfType(reopened->ToPackage(), "video/mp4").size(), 1u);
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

TEST_F(VideoTest, AnimationSettingsChangeThePlayEffect)
{
  const auto bytes = testing::TinyMp4(320, 240);
  std::ofstream(m_folder / "clip.mp4", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto presentation = OpenFixture();
  // A width and height given here take the place of the clip's own frame size.
  auto media = presentation->GetSlides().Item(1).GetShapes().AddMediaObject(m_folder / "clip.mp4", 0, 0, 100, 50);
  EXPECT_EQ(media.Box(), (ShapeBox{0, 0, 100, 50})) << "the box given";
  auto animation = media.GetAnimationSettings();
  animation.SetAdvanceMode(1);
  animation.SetAdvanceTime(1.5);
  EXPECT_EQ(animation.AdvanceMode(), 1);
  EXPECT_EQ(animation.AdvanceTime(), 1.5);
  // Turning this off also drops the advance mode from 1 to 0, and setting a mode is then refused.
  animation.SetPlayOnEntry(false);
  EXPECT_FALSE(animation.PlayOnEntry());
  EXPECT_EQ(animation.AdvanceMode(), 0);
  EXPECT_THROW(animation.SetAdvanceMode(2), PackageError);

  // The effect is put back first; otherwise the query below would find nothing even if deleting
  // the shape left its effects behind.
  media.GetAnimationSettings().SetPlayOnEntry(true);
  media.Delete();
  const auto& xml = presentation->GetSlides().Item(1).Xml();
  EXPECT_TRUE(xml.select_nodes("//p:spTgt").empty()) << "no effect aims at the deleted shape";
}

}  // namespace
}  // namespace office
