// The workbook and the drawing as the core asks of them (IWorkbook, IDrawing).

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/seams/casebook/ISearchData.h"
#include "core/seams/model/IFormHelper.h"
#include "core/seams/model/IFormItem.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/tests/WorkbookFakes.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kBM.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {

constexpr WORD kPropValue = 20001;

// A drawing with order "1" added through the core interface still lands behind one with order "5",
// so the core's add keeps the order of the calls.
TEST(CoreWorkbookTest, TheCoresAddIsThePlainAppendWithoutPlacementByFormOrder)
{
  kWrkBk workbook;
  workbook.Exec_AppendDrawing(Form("Late", "5"));
  IWorkbook& core = workbook;
  core.AddDrawing(Form("Early", "1"));
  EXPECT_EQ(Names(workbook), (std::vector<std::string>{"Late", "Early"})) << "no placement by priority";
  EXPECT_EQ(core.GetDrawingCount(), 2);
  // Ids were handed out in the order of adding: 1 for "Late", 2 for "Early".
  EXPECT_EQ(core.Qry_DrawingIds(), (std::vector<std::uint32_t>{1, 2}));
  // The cast gives both sides the interface type, since the drawing has more than one base and is
  // reached here through IDrawing.
  EXPECT_EQ(core.Lookup(2), static_cast<IDrawing*>(workbook.Qry_DrawingAt(1)));
  EXPECT_EQ(core.LookupByName("Early"), static_cast<IDrawing*>(workbook.Qry_DrawingAt(1)));

  // Removal hands the drawing over to the caller instead of destroying it.
  const std::unique_ptr<IDrawing> removed = core.Exec_RemoveDrawingAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetName(), "Late");
  EXPECT_EQ(Names(workbook), (std::vector<std::string>{"Early"}));
  // The pointer is const and cannot be moved from, so a clone goes back in; it must carry the name
  // along and is added at the end.
  core.AddDrawing(removed->CloneDrawing());
  EXPECT_EQ(Names(workbook), (std::vector<std::string>{"Early", "Late"}));
}

// Covers lookup by name or label, the list of form ids, and the creation of workbooks through the
// interface and by class name.
TEST(CoreWorkbookTest, TheCoreSearchesFromItsStartDrawingAndMakesWorkbooksOfItsOwnKind)
{
  kWrkBk workbook;
  kDrawing* first = workbook.Exec_AppendDrawing(Form("Page"));
  workbook.Exec_AppendDrawing(Diagram("Scene"));
  kDrawing* last = workbook.Exec_AppendDrawing(Form("Page"));
  IWorkbook& core = workbook;
  // Blanks around the name and its case are ignored, and a null start means the search begins at
  // the first drawing.
  EXPECT_EQ(core.Qry_DrawingByNameOrLabel(" page ", nullptr), static_cast<IDrawing*>(first)) << "from the head";
  // The start drawing itself is part of the search: starting at the last "Page" finds that one,
  // not the first.
  EXPECT_EQ(core.Qry_DrawingByNameOrLabel("PAGE", last), static_cast<IDrawing*>(last)) << "from the start drawing";
  // The diagram between the two forms is left out.
  EXPECT_EQ(core.Qry_FormIds(), (std::vector<std::uint32_t>{first->Qry_Id(), last->Qry_Id()}));

  const std::unique_ptr<IWorkbook> fresh = core.NewEmptyWorkbook();
  // The new workbook must be of the concrete class, not just some IWorkbook.
  ASSERT_NE(dynamic_cast<kWrkBk*>(fresh.get()), nullptr);
  EXPECT_EQ(fresh->GetDrawingCount(), 0);
  const std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("kWrkBk"));
  EXPECT_NE(dynamic_cast<IWorkbook*>(created.get()), nullptr) << "documents reach their workbook as the core's";
}

// A search of the text that keeps the hits it is given.
class RecordedSearch : public ISearchData {
public:
  explicit RecordedSearch(std::string text) : m_text(std::move(text)) {}
  std::string Qry_Path() const override { return "/cases/case.zqt"; }
  std::string Qry_SearchText() const override { return m_text; }
  void AddResult(const std::string& result) override { results.push_back(result); }
  std::vector<std::string> results;

private:
  std::string m_text;
};

// Three diagrams each hold one text. "Skid marks" and "skid" match the search for "skid" without
// regard to case, "tyre" does not, hence two hits.
TEST(CoreWorkbookTest, TheCoresSearchIsTheDrawingsMatchesWithTheirLinesHandedToTheRequest)
{
  const TempProfile profile;
  kWrkBk workbook;
  for (const char* text : {"Skid marks", "tyre", "skid"}) {
    kDrawing* drawing = workbook.Exec_AppendDrawing(Diagram(text));
    auto member = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
    LOGFONT font;
    // A fresh member may have no text style yet; this call supplies one to hold the text.
    member->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(text);
    drawing->Exec_AddLayer("Layer")->Exec_AddShape(std::move(member), false);
  }
  RecordedSearch request("skid");
  EXPECT_EQ(static_cast<IWorkbook&>(workbook).Exec_SearchDrawings(request, "Case|Forms"), 2);
  // Asserted, because the next check indexes the first result.
  ASSERT_EQ(request.results.size(), 2u);
  // The line joins the given prefix, the drawing's name, the shape's class name and the found
  // text. The text appears twice since each drawing was named after its own text.
  EXPECT_EQ(request.results[0], "Case|Forms|Skid marks|FakeMember|Skid marks") << "under the drawing's name";
}

// Notes the workbook and drawing that a notification's record carries when it arrives.
class RecordWitness : public FakeMember {
public:
  using FakeMember::FakeMember;
  // The record has to be noted at the moment of arrival, as the workbook is taken out of it once
  // the broadcast is over.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    seen.emplace_back(resources.workbook, resources.drawing);
    FakeMember::Ntfy_broadcast(key, data, resources);
  }
  std::vector<std::pair<IWorkbook*, IDrawing*>> seen;
};

// Each form holds one witness, so the test can tell whether the drawing in the record changes from
// form to form while the workbook stays the same.
TEST(CoreWorkbookTest, ANotificationReachesEveryDrawingWithTheWorkbookInTheRecordMeanwhile)
{
  kWrkBk workbook;
  std::vector<std::pair<IWorkbook*, IDrawing*>> expected;
  std::vector<RecordWitness*> witnesses;
  for (const char* name : {"One", "Two"}) {
    kDrawing* form = workbook.Exec_AppendDrawing(Form(name));
    form->Exec_AddLayer("Form Entry");
    auto witness = std::make_unique<RecordWitness>(SRect(0, 0, 1, 1));
    // The raw pointer is taken before the move. The form then owns the witness, which stays valid
    // as long as the workbook lives.
    witnesses.push_back(witness.get());
    form->Exec_AddShapeToLayer("Form Entry", std::move(witness));
    expected.emplace_back(&workbook, form);
  }
  kBroadcastResources resources;
  static_cast<IWorkbook&>(workbook).Ntfy_broadcast("RECALC", "", resources);
  ASSERT_EQ(witnesses[0]->seen.size(), 1u);
  ASSERT_EQ(witnesses[1]->seen.size(), 1u);
  // The first witness must have seen the first form and the second witness the second, each
  // exactly once.
  EXPECT_EQ(witnesses[0]->seen[0], expected[0]);
  EXPECT_EQ(witnesses[1]->seen[0], expected[1]);
  EXPECT_EQ(resources.workbook, nullptr) << "cleared afterwards";
}

// One object is addressed as IDrawing and as kShape; a value written through one face must be
// readable through the other, in both directions.
TEST(CoreDrawingTest, TheDrawingIsItsOwnCoreDrawingWithOnePropertyMapForBothFaces)
{
  kDrawing drawing("Form", kDgmScale());
  IDrawing& core = drawing;
  kShape& shape = drawing;
  core.SetProperty(82, "1");
  EXPECT_EQ(shape.Qry_Property(82), "1");
  shape.SetFlag(kDrawing::kFlagSet, 2, true);
  // The query returns the masked bits, so a set bit 2 comes back as 2 and not as 1.
  EXPECT_EQ(core.Qry_Flag(kDrawing::kFlagSet, 2), 2u);
  EXPECT_EQ(drawing.Qry_CoreDrawing(), &core);

  // The clone is a full kDrawing with the same name and properties, not a bare interface object.
  const std::unique_ptr<IDrawing> copy = core.CloneDrawing();
  ASSERT_NE(dynamic_cast<kDrawing*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetName(), "Form");
  EXPECT_EQ(copy->Qry_Property(82), "1");
  EXPECT_EQ(core.GetFormHelper(), static_cast<IFormHelper*>(drawing.GetFormHelper()));
}

// The path holds only the layer's id, so the merged style must contain what that layer sets.
TEST(CoreDrawingTest, TheTextStyleAlongAPathIsTheDrawingsOwn)
{
  kDrawing drawing("Scene", kDgmScale());
  kLayer* layer = drawing.Exec_AddLayer("Labels");
  // The first 2 is the horizontal alignment that is read back below.
  layer->Qry_Style().SetTextStyle(LOGFONT{}, 2, 1, viColor(0), viColor(0), 0);
  const IDrawing& core = drawing;
  ksText merged;
  ASSERT_TRUE(core.Qry_TextStyle({layer->Qry_Id()}, merged));
  BYTE align = 0;
  ASSERT_TRUE(merged.Qry_HorzAlign(align));
  EXPECT_EQ(align, 2);
  ksText none;
  // A default drawing with an empty path has no text style to report, so the query fails.
  EXPECT_FALSE(static_cast<const IDrawing&>(kDrawing()).Qry_TextStyle({}, none));
}

// The value itself comes from an installed service; the drawing contributes the search for the
// item by its name on the "Form Entry" layer.
TEST(CoreDrawingTest, FormItemValuesComeFromTheFormsSubsystemByTheItemsName)
{
  std::unique_ptr<kDrawing> form = Form("Form");
  form->Exec_AddLayer("Form Entry");
  auto item = std::make_unique<formItem>(SRect(0, 0, 1, 1));
  item->SetProperty(kPropName, "Speed");
  item->SetProperty(kPropValue, "55");
  form->Exec_AddShapeToLayer("Form Entry", std::move(item));
  IDrawing& core = *form;
  EXPECT_EQ(core.Qry_FormItemValueByName("speed"), std::nullopt) << "no forms subsystem installed";

  FormRowServices services;
  services.formItemValueText = [](kShape& shape) { return std::optional(shape.Qry_Property(kPropValue)); };
  // The services are shared by the whole process, so the former set is kept here and put back
  // after the checks that need this one.
  const FormRowServices previous = SetFormRowServices(services);
  EXPECT_EQ(core.Qry_FormItemValueByName("speed"), "55") << "names ignore case";
  EXPECT_EQ(core.Qry_FormItemValueByName("Distance"), std::nullopt);
  // The list pairs the requested property, here the name, with each item's value.
  EXPECT_EQ(core.Qry_FormItemValues(kPropName), (std::vector<std::pair<std::string, std::string>>{{"Speed", "55"}}));
  std::uint32_t layerId = 0;
  std::vector<IFormItem*> items;
  // The call succeeds because the layer exists, even though none of its shapes qualifies as an
  // item.
  EXPECT_TRUE(core.Qry_FormEntryItems(layerId, items));
  EXPECT_EQ(layerId, form->Qry_Layer("Form Entry")->Qry_Id());
  EXPECT_TRUE(items.empty()) << "the stand-in is no core form item";
  SetFormRowServices(previous);
  // A diagram without a "Form Entry" layer makes the query fail, unlike an existing layer with
  // nothing to report.
  EXPECT_FALSE(Diagram("Scene")->Qry_FormEntryItems(layerId, items));
}

}  // namespace
}  // namespace workbook_test

namespace workbook_test {
namespace {
// The bytes a preview writes as its "Thumbnail" content.
std::vector<BYTE> StoredThumbnail(IDrawing& drawing)
{
  CMemFile file;
  {
    // The inner scope ends the archive before the file's bytes are taken, so nothing is left in
    // its buffer.
    CArchive ar(&file, CArchive::store);
    drawing.SerializeThumbnail(ar);
    ar.Close();
  }
  const BYTE* data = file.Data();
  // For an empty file both ends of the range coincide and the result is an empty vector.
  return std::vector<BYTE>(data, data + file.GetLength());
}

// Follows a preview through its states: none, an icon that is no bitmap, a rendered bitmap, and
// finally the stored bytes loaded into a second drawing.
TEST(CoreDrawingTest, ThePreviewIsTheDrawingsIconRenderedAnewAndStoredAsItsPictureBytes)
{
  const TempProfile profile("[BaseDrawings]\nIconHeight=16\n");
  kDrawing drawing("Photo", kDgmScale());
  IDrawing& core = drawing;
  EXPECT_FALSE(core.Qry_HasPreview());
  EXPECT_FALSE(core.Qry_PreviewIsBitmap());
  EXPECT_TRUE(StoredThumbnail(core).empty()) << "nothing without a bitmap preview";

  // An icon of any kind counts as a preview, but only a kBM counts as a bitmap.
  drawing.SetIcon(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  EXPECT_TRUE(core.Qry_HasPreview());
  EXPECT_FALSE(core.Qry_PreviewIsBitmap()) << "an icon of another kind";

  FakeDocument document;
  // The count of 4 is an arbitrary value that must turn up in property 83 after the rebuild.
  drawing.Qry_History().SetChangeCount(4);
  core.Exec_RebuildThumbnail(document);
  EXPECT_EQ(core.Qry_Property(83), "4") << "stamped with the counter it shows";
  const auto* icon = dynamic_cast<const kBM*>(drawing.Qry_Icon());
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(core.Qry_PreviewIsBitmap());
  const std::vector<BYTE> stored = StoredThumbnail(core);
  ASSERT_FALSE(stored.empty());
  // The form with four iterators also compares the lengths, so missing or extra bytes make it
  // fail.
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), icon->Qry_Picture().begin(), icon->Qry_Picture().end()));

  kDrawing reader("Photo", kDgmScale());
  // The reader gets an empty bitmap icon first, so that the load has a picture to fill.
  reader.SetIcon(std::make_unique<kBM>());
  CMemFile file(stored.data(), stored.size());
  CArchive ar(&file, CArchive::load);
  static_cast<IDrawing&>(reader).SerializeThumbnail(ar);
  const auto* read = dynamic_cast<const kBM*>(reader.Qry_Icon());
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), read->Qry_Picture().begin(), read->Qry_Picture().end()));
}
}  // namespace
}  // namespace workbook_test
