/*
 * Checks that a layer swaps each resolvable evidence link for a copy of the picture it names.
 * Attachment() builds a workbook with an "Image" layer and puts it in the collection,
 * FormWithLink() places a link holding the attachment's name, and the replace call joins the two
 * by that name. Kinds() lists the class names in order, which shows both what a member became and
 * whether it kept its place. The parameterised suite breaks one step of the lookup per case and
 * expects the link to survive.
 */
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <functional>
#include <gtest/gtest.h>

namespace layer_evid_images_test {
namespace {
// The property in which a link holds the name of its attachment.
constexpr WORD kPlacement = 95;
// 300 wide and 300 high, unlike the 400 by 300 picture, so a copy that kept its old bounds would
// be noticed.
const SRect kLinkBounds(100, 500, 400, 200);

class EvidImagesTest : public ::testing::Test {
protected:
  // An attachment named so whose first drawing has an "Image" layer holding a plain shape and then
  // an image over (0, 300)-(400, 0).
  kWrkBk& Attachment(const std::string& name)
  {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kPropName, name);
    kDrawing* page = workbook->Exec_AppendDrawing(workbook_test::Diagram(name));
    kLayer* images = page->Exec_AddLayer("Image");
    // Puts the picture at index 1, so taking the layer's first shape would be wrong; the tests
    // below rely on that index.
    images->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
    images->Exec_AddShape(std::make_unique<kImage>(SRect(0, 300, 400, 0)), false);
    // Taken before the workbook moves into the collection, which owns it from then on.
    kWrkBk& attachment = *workbook;
    attachments.AddTail(std::move(workbook));
    return attachment;
  }
  // An evidence link to the name over kLinkBounds between two plain members.
  fiEvidLink& FormWithLink(const std::string& name)
  {
    // The plain members on both sides pin the link to index 1 and reveal a replacement added at
    // the end.
    entry.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
    auto link = std::make_unique<fiEvidLink>(kLinkBounds);
    link->SetProperty(kPlacement, name);
    fiEvidLink& placed = *link;
    entry.Exec_AddShape(std::move(link), false);
    entry.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
    return placed;
  }
  std::vector<std::string> Kinds() const
  {
    std::vector<std::string> kinds;
    for (const auto& member : entry.Qry_Shapes().Qry_Members())
      kinds.emplace_back(member->GetRuntimeClass()->m_lpszClassName);
    return kinds;
  }

  kAttachColl attachments;
  kLayer entry{"Form Entry"};
};

TEST_F(EvidImagesTest, ALinkBecomesACopyOfThePictureOverItsBoundsInItsPlace)
{
  kWrkBk& north = Attachment("North");
  // The flag is set on the link and not on the picture, so the copy can only have it from the
  // link.
  FormWithLink("North").SetFlag(1, ShapeFlag::kHideInFrmEditor, true);
  entry.Exec_ReplaceEvidLinksWithImages(attachments);

  ASSERT_EQ(Kinds(), (std::vector<std::string>{"FakeMember", "kImage", "FakeMember"}));
  const kShape& picture = *entry.Qry_Shapes().Qry_Members()[1];
  // Compared with a kImage built over the same rectangle, so whatever kImage does to its bounds
  // applies to both sides.
  EXPECT_EQ(picture.Qry_Bounds(), kImage(kLinkBounds).Qry_Bounds());
  EXPECT_NE(picture.Qry_Flag(1, ShapeFlag::kHideInFrmEditor), 0u);
  const kShape& original = *north.Qry_DrawingAt(0)->Qry_Layer("Image")->Qry_Shapes().Qry_Members()[1];
  EXPECT_EQ(original.Qry_Bounds(), kImage(SRect(0, 300, 400, 0)).Qry_Bounds())
      << "the attachment's picture stays as it was";
}

TEST_F(EvidImagesTest, TheCopyTakesTheLinksVisibilityInTheFormEditor)
{
  kWrkBk& south = Attachment("South");
  // The reverse of the test above: the picture is hidden and the link is not, so a copy that kept
  // the picture's own flag would fail.
  south.Qry_DrawingAt(0)->Qry_Layer("Image")->Qry_Shapes().Qry_Members()[1]->SetFlag(1, ShapeFlag::kHideInFrmEditor,
                                                                                     true);
  FormWithLink("South");
  entry.Exec_ReplaceEvidLinksWithImages(attachments);
  ASSERT_EQ(Kinds()[1], "kImage");
  EXPECT_EQ(entry.Qry_Shapes().Qry_Members()[1]->Qry_Flag(1, ShapeFlag::kHideInFrmEditor), 0u);
}

struct MissingCase {
  // Becomes part of the test name, so it has to be unique and free of spaces.
  const char* name;
  std::string placement;
  // Run on the attachment after it has joined the collection and before the links are replaced.
  std::function<void(kWrkBk&)> spoil;
};

class EvidImagesMissingTest : public EvidImagesTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(EvidImagesMissingTest, TheLinkStays)
{
  GetParam().spoil(Attachment("North"));
  FormWithLink(GetParam().placement);
  entry.Exec_ReplaceEvidLinksWithImages(attachments);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"FakeMember", "fiEvidLink", "FakeMember"}));
}

// Leaves the attachment complete, so in the cases that use it the link's text alone must prevent
// the match.
const auto kNothing = [](kWrkBk&) {};
// The cases follow the lookup from the link's text to the picture. "north" against "North" shows
// that the name is compared with case, and only the first drawing counts: an "Image" layer on a
// later one is not used.
INSTANTIATE_TEST_SUITE_P(
    Missing, EvidImagesMissingTest,
    ::testing::Values(MissingCase{"NoPlacement", "", kNothing},
                      MissingCase{"NoAttachmentOfThatName", "north", kNothing},
                      MissingCase{"NoDrawing", "North", [](kWrkBk& a) { a.Exec_DeleteAllDrawings(); }},
                      MissingCase{"ImageLayerOnlyOnTheSecondDrawing", "North",
                                  [](kWrkBk& a) { a.Exec_AppendDrawing(workbook_test::Diagram("first"), true); }},
                      MissingCase{"NoImageLayer", "North",
                                  [](kWrkBk& a) { a.Qry_DrawingAt(0)->Exec_DeleteLayer("Image"); }},
                      MissingCase{"NoImageOnTheLayer", "North",
                                  [](kWrkBk& a) {
                                    // Removes the picture at index 1 by its identifier and leaves
                                    // the plain shape, which must not be taken in its place.
                                    kLayer* images = a.Qry_DrawingAt(0)->Qry_Layer("Image");
                                    images->Exec_RemoveShape(images->Qry_Shapes().Qry_Members()[1]->Qry_Id());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace layer_evid_images_test
