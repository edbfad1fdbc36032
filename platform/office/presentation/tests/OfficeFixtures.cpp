/*
 * Prepares the presentations and files the tests start from, and the lists they compare.
 * OpenFixture and SavedAndReopened work in the test's own folder, so tests do not see each other's
 * files. TinyMp4 builds a video file from nested boxes in memory, and EditedAsAGeneratorDoes runs
 * a fixed series of edits whose slide positions depend on the order of the calls.
 */
#include "office/presentation/tests/OfficeFixtures.h"

#include "office/package/Package.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"

namespace office::testing {

std::vector<std::string> SlideNames(const Presentation& presentation)
{
  std::vector<std::string> names;
  for (const auto& slide : presentation.GetSlides().All())
    names.push_back(slide->Name());
  return names;
}

// Walks only the parts that can be reached through relationships, so a part nothing refers to is
// not counted.
std::vector<std::string> PartsOfType(const Package& package, const std::string& type)
{
  std::vector<std::string> parts;
  for (const auto& part : package.ReachableParts())
    if (package.Types().TypeOf(part) == type)
      parts.push_back(part);
  return parts;
}

namespace {

// Writes the highest byte first: 320, or 0x00000140, becomes 00 00 01 40. The shift is signed
// because the loop ends when it drops below zero.
void PutBig32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A box: its size, its type and its content.
std::vector<std::uint8_t> Box(const char* type, const std::vector<std::uint8_t>& content)
{
  std::vector<std::uint8_t> box;
  // The size counts its own four bytes and the four of the type. An empty box would have size 8.
  PutBig32(box, static_cast<std::uint32_t>(content.size() + 8));
  // Takes exactly four characters, leaving out the literal's closing null; the type must not be
  // shorter.
  box.insert(box.end(), type, type + 4);
  box.insert(box.end(), content.begin(), content.end());
  return box;
}

}  // namespace

std::vector<std::uint8_t> TinyMp4(std::uint32_t width, std::uint32_t height, bool version1)
{
  // The track header: version and flags, times and ids (64-bit times in version 1), the matrix and
  // the other fields as zeros, then width and height in 16.16 fixed point.
  std::vector<std::uint8_t> header{static_cast<std::uint8_t>(version1 ? 1 : 0), 0, 0, 7};
  // Keeps the four bytes above and fills up with zeros to where the width starts. Version 1 needs
  // 12 bytes more, as three time fields grow from 4 to 8 bytes.
  header.resize(version1 ? 88 : 76, 0);
  // The whole pixels go into the upper 16 bits: 320 becomes 0x01400000. Sizes from 65536 up would
  // lose their high bits.
  PutBig32(header, width << 16);
  PutBig32(header, height << 16);
  std::vector<std::uint8_t> type{'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o', 'm', 'm', 'p', '4', '1'};
  auto file = Box("ftyp", type);
  const auto movie = Box("moov", Box("trak", Box("tkhd", header)));
  file.insert(file.end(), movie.begin(), movie.end());
  return file;
}

std::unique_ptr<Presentation> EditedAsAGeneratorDoes(const TempFolder& folder)
{
  auto presentation = Presentation::Open(WriteFixture("two-slides", folder / "two-slides.pptx"));
  auto& slides = presentation->GetSlides();
  auto& cover = slides.Item(1);
  cover.GetTags().Add("Stage", "draft");
  cover.GetShapes().Item("Title 1").GetTags().Add("Role", "heading");
  // The copy becomes slide 2 and the slide with "Box" moves to 3. The insertion below then adds
  // slides 4 and 5. The reference is used after that insertion, so it must stay valid while the
  // slide list grows.
  auto& copy = slides.Duplicate(1);
  slides.InsertFromFile(WriteFixture("two-slides-b", folder / "b.pptx"), slides.Count(), 1, -1);
  copy.GetShapes().Item("Title 1").SetName("Heading");
  copy.GetTags().Add("stage", "final");
  slides.Item(3).GetTags().Add("Extra", "last");

  auto body = slides.Item(3).GetShapes();
  body.AddPicture(FixtureFile("one-slide/ppt/media/image1.png"), false, true, 36, 72, 144, 108).ZOrder(1);
  body.Item("Box").ActionSettings(1).GetHyperlink().SetSubAddress(" 256,000,No Title");
  slides.Item(5).SetName(kRoundTripGuid);
  copy.GetShapes().Item("Heading").ActionSettings(1).GetHyperlink().SetSubAddress(kRoundTripGuid);
  return presentation;
}

std::unique_ptr<Presentation> TwoSlideTest::OpenFixture()
{
  return Presentation::Open(WriteFixture("two-slides", m_folder / "two-slides.pptx"));
}

std::unique_ptr<Presentation> TwoSlideTest::SavedAndReopened(Presentation& presentation)
{
  // Drops the warnings, so a test that checks them calls SaveAs itself. The file name is fixed: a
  // second call in one test overwrites the first file.
  presentation.SaveAs(m_folder / "saved.pptx");
  return Presentation::Open(m_folder / "saved.pptx");
}

}  // namespace office::testing
