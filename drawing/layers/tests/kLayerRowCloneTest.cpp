/*
 * Checks how a form's layer clones a row: the members keyed at or below the source key are copied
 * under the target key, and copied viewports may bring along new copies of the drawings they link
 * to. The fixture builds a workbook with one form and one diagram; a test adds keyed members,
 * calls Clone and reads the two output vectors. The results stay with the fixture: the layer keeps
 * its members and the workbook its drawings, so adding the copies is left to the caller.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

// A stand-in of the web editor's drawing, made by its class name.
class kSvgDrawing : public kDrawing {
  DECLARE_SERIAL(kSvgDrawing)
};
// Registers the class under its name, so code that knows only the string can create one; the
// typeid check in the web editor test depends on it.
IMPLEMENT_SERIAL(kSvgDrawing, kDrawing, 1)

namespace layer_row_clone_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLinkScene = 54;
constexpr WORD kPropGuid = 60;

bool IsGuidName(const std::string& name)
{
  // Tests the shape of the name only: 32 characters and four hyphens make 36, so a GUID in braces,
  // 38 long, would fail.
  return name.size() == 36 && std::count(name.begin(), name.end(), '-') == 4;
}

class kLayerRowCloneTest : public ::testing::Test {
protected:
  kLayerRowCloneTest()
  {
    auto form = workbook_test::Form("Form");
    form->Exec_AddLayer("Form Entry");
    m_form = workbook.Exec_AppendDrawing(std::move(form));
    auto scene = workbook_test::Diagram("Scene A");
    scene->SetProperty(5000, "scene content");
    scene->Exec_AddLayer("Notes");
    workbook.Exec_AppendDrawing(std::move(scene));
  }

  // A member of the form's "Form Entry" layer keyed (508 and its snapshot) `key`.
  template <class Kind = fiText>
  Kind& Add(const std::string& name, const std::string& key, const SRect& rect = SRect(0, 10, 10, 0))
  {
    auto shape = std::make_unique<Kind>();
    shape->bounds = rect;
    shape->SetProperty(kPropName, name);
    shape->SetProperty(508, key);
    // The snapshot has to follow the assignment of 508, since cloning goes by the saved key; taken
    // earlier, it would not hold `key`.
    shape->Exec_SnapshotProperty();
    // Taken before the move empties `shape`; the layer then owns the object, and the reference
    // lasts only as long as that object does.
    Kind& added = *shape;
    Entry().Exec_AddShape(std::move(shape), false);
    return added;
  }
  kLayer& Entry() { return *m_form->Qry_Layer("Form Entry"); }
  // Clones with a fixed offset of 5 to the right and 100 down; without drawings, the null list
  // asks for no new ones.
  void Clone(const std::string& source, const std::string& target, bool withDrawings = true)
  {
    Entry().Qry_CloneRowItems(source, target, SPoint(5, -100), &workbook, m_form, copies,
                              withDrawings ? &drawings : nullptr);
  }
  std::vector<std::string> CopyKeys() const
  {
    std::vector<std::string> keys;
    for (const auto& copy : copies)
      keys.push_back(copy->Qry_Property(kPropName) + "=" + copy->Qry_Property(508));
    return keys;
  }

  kWrkBk workbook;
  std::vector<std::unique_ptr<kShape>> copies;
  std::vector<std::unique_ptr<kDrawing>> drawings;

private:
  // Not owned: it points to the form inside `workbook`.
  kDrawing* m_form = nullptr;
};

TEST_F(kLayerRowCloneTest, CopiesTheRowAndItsDescendantsUnderTheTargetKey)
{
  Add("Row", "1.2");
  Add("Outside", "1.20");
  Add("First", "1.2.1");
  Add("Other row", "1.3");
  Add("Fourth", "1.2.4");
  Add("Unkeyed", "");
  // Its snapshot still says 9 when 508 becomes 1.2, so it is left out of the copies.
  fiText& renumbered = Add("Renumbered", "9");
  renumbered.SetProperty(508, "1.2");
  Clone("1.2", "1.3");
  EXPECT_EQ(CopyKeys(), (std::vector<std::string>{"Row=1.3", "First=1.3.1", "Fourth=1.3.4"}))
      << "the saved key decides, 1.20 lies outside 1.2";
  EXPECT_EQ(Entry().Qry_Shapes().Qry_Count(), 7u) << "the layer keeps its members";
}

TEST_F(kLayerRowCloneTest, ADescendantKeepsItsTailBeyondTheTargetKeysLength)
{
  Add("Deep", "2.1.7.3");
  Clone("2.1", "2.1.5");
  EXPECT_EQ(CopyKeys(), (std::vector<std::string>{"Deep=2.1.5.3"}));
}

TEST_F(kLayerRowCloneTest, CopiesMoveByTheOffsetAndRowsTakeANewGuid)
{
  fiFormRow& row = Add<fiFormRow>("Row", "1.2", SRect(0, 50, 100, 0));
  row.SetProperty(kPropGuid, "OLD");
  Add("Item", "1.2", SRect(10, 40, 20, 30));
  Clone("1.2", "1.3");
  ASSERT_EQ(copies.size(), 2u);
  const std::string guid = copies[0]->Qry_Property(kPropGuid);
  EXPECT_TRUE(IsGuidName(guid)) << guid;
  EXPECT_EQ(copies[1]->Qry_Property(kPropGuid), "") << "only rows get a Guid";
  // The offset applied to the row: 0 + 5 = 5 for the left edge and 50 - 100 = -50 for the top.
  EXPECT_EQ(copies[0]->Qry_Bounds(), SRect(5, -50, 105, -100));
  EXPECT_EQ(copies[1]->Qry_Bounds(), SRect(15, -60, 25, -70));
  EXPECT_EQ(row.Qry_Bounds(), SRect(0, 50, 100, 0)) << "the source stays";
}

TEST_F(kLayerRowCloneTest, AViewportCopyShowsACopyOfTheSourceFormsDrawing)
{
  const TempProfile profile("[WorkbookManager]\nUseZarnikDgmEditor=0\n");
  Add<fiDrView>("View[1]", "1.2").SetProperty(kPropLinkScene, "Scene A");
  Clone("1.2", "1.3");
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(drawings.size(), 1u);
  const kDrawing& copy = *drawings[0];
  EXPECT_TRUE(IsGuidName(copy.GetLayerName())) << copy.GetLayerName();
  EXPECT_NE(copy.Qry_DrawingFlags() & 0x10, 0u) << "the GUID-name flag";
  EXPECT_EQ(copies[0]->Qry_Property(kPropLinkScene), copy.GetLayerName());
  EXPECT_EQ(copy.Qry_Property(5000), "scene content");
  // typeid of a reference gives the object's actual class, so a derived drawing would fail here.
  EXPECT_EQ(typeid(copy), typeid(kDrawing));
  EXPECT_NE(const_cast<kDrawing&>(copy).Qry_Layer("Notes"), nullptr) << "a whole copy with its layers";
  EXPECT_EQ(workbook.Qry_DrawingCount(), 2) << "the caller adds the drawings";
}

TEST_F(kLayerRowCloneTest, WithTheWebEditorAViewportCopyShowsAWebEditorDrawing)
{
  const TempProfile profile("[WorkbookManager]\nUseZarnikDgmEditor=1\n");
  Add<fiDrView>("View[1]", "1.2").SetProperty(kPropLinkScene, "Scene A");
  Clone("1.2", "1.3");
  ASSERT_EQ(drawings.size(), 1u);
  kDrawing& copy = *drawings[0];
  EXPECT_EQ(typeid(copy), typeid(kSvgDrawing));
  EXPECT_EQ(copy.Qry_Property(5000), "scene content") << "the properties come along";
  EXPECT_NE(copy.Qry_Layer("Notes"), nullptr) << "the layers come along too";
  EXPECT_TRUE(IsGuidName(copy.GetLayerName()));
  EXPECT_NE(copy.Qry_DrawingFlags() & 0x10, 0u);
  EXPECT_EQ(copies[0]->Qry_Property(kPropLinkScene), copy.GetLayerName());
}

TEST_F(kLayerRowCloneTest, AViewportKeepsAnEmptyLinkWithoutADrawingToCopy)
{
  const TempProfile profile;
  Add<fiDrView>("View[1]", "1.2").SetProperty(kPropLinkScene, "Missing scene");
  Add<fiDrView>("View[2]", "1.2").SetProperty(kPropLinkScene, "Scene A");
  Clone("1.2", "1.3");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->Qry_Property(kPropLinkScene), "") << "the linked drawing is not in the workbook";
  EXPECT_NE(copies[1]->Qry_Property(kPropLinkScene), "");
  EXPECT_EQ(drawings.size(), 1u);

  // Emptied so that the indices below count from the second clone alone.
  copies.clear();
  drawings.clear();
  Clone("1.2", "1.3", false);
  ASSERT_EQ(copies.size(), 2u);
  // This view's link did resolve above, so here only the missing list leaves it empty.
  EXPECT_EQ(copies[1]->Qry_Property(kPropLinkScene), "") << "no new drawings asked for";
}
}  // namespace
}  // namespace layer_row_clone_test
