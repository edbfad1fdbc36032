/*
 * Tests the workbook's binary record, from its exact bytes through older schemas and damaged input
 * to the upgrade of old diagram links. Stored and Loaded run Serialize over memory; Loaded also
 * gives the file a name, on which the upgrade depends, and returns the count of unread bytes. The
 * link tests build a current workbook, store it, lower its schema byte and load the result into
 * the fixture's workbook.
 */
#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/GuidText.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/collections/kShapeColl.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
using Strings = std::vector<std::string>;

Bytes Stored(kWrkBk& workbook)
{
  return Store([&](CArchive& ar) { workbook.Serialize(ar); });
}

// Loads the bytes as the file of that name; the bytes left unread.
std::size_t Loaded(kWrkBk& workbook, const Bytes& bytes, const std::string& fileName = {})
{
  CMemFile file(bytes.data(), bytes.size());
  file.SetFilePath(fileName);
  CArchive ar(&file, CArchive::load);
  workbook.Serialize(ar);
  // Counted before Close, while the archive still has its reading position.
  const auto left = static_cast<std::size_t>(ar.BytesRemaining());
  ar.Close();
  return left;
}

Bytes Dword(DWORD value)
{
  // Lowest byte first, as the archive stores numbers: 70000 is 0x11170 and becomes 70 11 01 00.
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

class WorkbookArchiveTest : public ::testing::Test {
protected:
  WorkbookArchiveTest() { m_strings.Set(127, "Drawing"); }

  // Declared ahead of the workbook, so the string table exists before the workbook is built and
  // outlives it.
  FakeStringTable m_strings;
  kWrkBk m_workbook;
};

TEST_F(WorkbookArchiveTest, StoresSchemaFiveWithTheDrawingsAsObjectsAndThePropertiesInNumberOrder)
{
  kDrawing* first = m_workbook.Exec_AppendDrawing(Diagram("a"));
  kDrawing* second = m_workbook.Exec_AppendDrawing(Diagram("b"));
  // Set in falling order on purpose: the bytes below have 19 (0x13) before 60 (0x3C).
  m_workbook.SetProperty(60, "x");
  m_workbook.SetProperty(19, "g");
  const Bytes firstRecord = Store([&](CArchive& ar) { first->Serialize(ar); });
  const Bytes secondRecord = Store([&](CArchive& ar) { second->Serialize(ar); });
  // After the schema and the list's own schema comes the count 2. FF FF starts a class seen for
  // the first time, with its schema 1 and a name of 8 characters; the second drawing refers back
  // to that class by 01 80. The last id 2 follows, then two properties, each as number, text
  // length and text.
  const Bytes expected = Concat({{0x05, 0x01, 0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00},
                                 Text("kDrawing"),
                                 firstRecord,
                                 {0x01, 0x80},
                                 secondRecord,
                                 Dword(2),
                                 {0x02, 0x00, 0x13, 0x00, 0x01, 'g', 0x3C, 0x00, 0x01, 'x'}});
  EXPECT_EQ(Stored(m_workbook), expected);
}

TEST_F(WorkbookArchiveTest, ASchemaFiveRoundTripKeepsDrawingsIdsLastIdAndProperties)
{
  m_workbook.Exec_AppendDrawing(Form("form", "5"));
  m_workbook.Exec_AppendDrawing(Diagram("scene"));
  auto placed = Diagram("placed");
  placed->SetId(9);
  m_workbook.Exec_PlaceDrawing(placed, 1);
  // This drawing takes id 10 and is removed again. A last id of 10 after reading thus shows that
  // the number itself is stored, since the highest id left is 9.
  m_workbook.Exec_AppendDrawing(Diagram("gone"));
  m_workbook.Exec_RemoveDrawingByName("gone");
  m_workbook.SetProperty(76, "4");
  m_workbook.SetProperty(19, "group");

  kWrkBk read;
  EXPECT_EQ(Loaded(read, Stored(m_workbook)), 0u);
  EXPECT_EQ(Names(read), (Strings{"placed", "form", "scene"}));
  EXPECT_EQ(Ids(read), (std::vector<DWORD>{9, 1, 2}));
  EXPECT_EQ(read.Qry_LastId(), 10u);
  EXPECT_EQ(read.Qry_Properties(), m_workbook.Qry_Properties());
  EXPECT_EQ(read.Qry_DrawingByName("form")->Qry_Property(1014), "5");
}

struct SchemaCase {
  const char* name;
  BYTE schema;
  // The bytes after the last id, the part in which the schemas differ.
  Bytes tail;
  PropertyTexts properties;
};

class WorkbookSchemaTest : public WorkbookArchiveTest, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(WorkbookSchemaTest, ReadsTheTailOfItsSchema)
{
  m_workbook.Exec_AppendDrawing(Diagram("old"));
  // The drawing and the property are there to be replaced, which shows that loading does not add
  // to what the workbook held.
  m_workbook.SetProperty(8, "old");
  // The list schema byte 7 is read past; no drawings, last id 3; a byte after the record.
  const Bytes bytes = Concat({{GetParam().schema, 0x07, 0x00, 0x00}, Dword(3), GetParam().tail, {0xAB}});
  // The one byte left is the 0xAB: a schema that read too much or too little of its tail would
  // change this count.
  EXPECT_EQ(Loaded(m_workbook, bytes), 1u);
  EXPECT_EQ(m_workbook.Qry_Properties(), GetParam().properties);
  EXPECT_EQ(m_workbook.Qry_DrawingCount(), 0) << "the old drawings are gone";
  EXPECT_EQ(m_workbook.Qry_LastId(), 3u);
}

const Bytes kTwoProperties = {0x02, 0x00, 0x3C, 0x00, 0x01, 'x', 0x13, 0x00, 0x01, 'g'};

// Schemas 0 and 1 end after the last id. Schemas 2 and 3 store one text, which becomes property 19
// unless it is empty. From 4 on a counted property list follows, and numbers above 5 are read as
// 5.
INSTANTIATE_TEST_SUITE_P(Schemas, WorkbookSchemaTest,
                         ::testing::Values(SchemaCase{"Zero", 0, {}, {}}, SchemaCase{"One", 1, {}, {}},
                                           SchemaCase{"TwoWithAGroupName", 2, {0x01, 'g'}, {{19, "g"}}},
                                           SchemaCase{"ThreeWithAnEmptyGroupName", 3, {0x00}, {}},
                                           SchemaCase{"Four", 4, {0x01, 0x00, 0x13, 0x00, 0x01, 'g'}, {{19, "g"}}},
                                           SchemaCase{"FiveInAnyOrder", 5, kTwoProperties, {{19, "g"}, {60, "x"}}},
                                           SchemaCase{"SixAsFive", 6, kTwoProperties, {{19, "g"}, {60, "x"}}},
                                           SchemaCase{"HighestAsFive", 0xFF, kTwoProperties, {{19, "g"}, {60, "x"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookArchiveTest, ACountBeyondTheBytesFailsBeforeAllocating)
{
  // 70000 drawings claimed in eight bytes.
  const Bytes drawings = {0x05, 0x01, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00};
  // FF FF in place of a short count announces a four-byte one. The claim has to be refused as the
  // end of the file, not answered with memory for that many drawings.
  EXPECT_EQ(CauseOf([&] { Loaded(m_workbook, drawings); }), CArchiveException::endOfFile);
  // The same claim, now made by the property count after an empty drawing list.
  const Bytes properties = Concat({{0x05, 0x01, 0x00, 0x00}, Dword(0), {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}});
  EXPECT_EQ(CauseOf([&] { Loaded(m_workbook, properties); }), CArchiveException::endOfFile);
  // Here it is a property's text: the length bytes FF FF FF announce a still longer length, and
  // the record ends there.
  const Bytes text = Concat({{0x05, 0x01, 0x00, 0x00}, Dword(0), {0x01, 0x00, 0x13, 0x00, 0xFF, 0xFF, 0xFF}});
  EXPECT_EQ(CauseOf([&] { Loaded(m_workbook, text); }), CArchiveException::endOfFile);
}

TEST_F(WorkbookArchiveTest, AWorkbookReadInPartIsEmptied)
{
  m_workbook.Exec_AppendDrawing(Diagram("a"));
  m_workbook.Exec_AppendDrawing(Diagram("b"));
  m_workbook.SetProperty(19, "group");
  Bytes bytes = Stored(m_workbook);
  // The last id and the property take 4 + 2 + 2 + 1 + 5 = 14 bytes. Cutting 12 ends the record
  // inside the last id, when both drawings have already been read, so the empty workbook below is
  // the result of clearing.
  bytes.resize(bytes.size() - 12);
  kWrkBk read;
  EXPECT_EQ(CauseOf([&] { Loaded(read, bytes); }), CArchiveException::endOfFile);
  EXPECT_EQ(read.Qry_DrawingCount(), 0);
  EXPECT_TRUE(read.Qry_Properties().empty());
}

TEST_F(WorkbookArchiveTest, AMemberThatIsNoDrawingIsABadClass)
{
  // Schema byte, list and an empty property list are well formed; the member's class is what is
  // wrong, so the failure comes from the class check and not from broken bytes.
  const Bytes bytes = Store([](CArchive& ar) {
    ar << BYTE{5};
    kShapeColl members;
    members.AddTail(std::make_unique<FakeMember>(SRect(0, 0, 1, 1)));
    members.Serialize(ar);
    ar.WriteCount(0);
  });
  EXPECT_EQ(CauseOf([&] { Loaded(m_workbook, bytes); }), CArchiveException::badClass);
  EXPECT_EQ(m_workbook.Qry_DrawingCount(), 0);
}

// --- The upgrade of old diagram links ---

class DiagramLinkTest : public WorkbookArchiveTest {
protected:
  // The form "Form" with the view item "View", then diagrams naming the form and the view as given.
  Bytes OldWorkbook(const std::vector<std::pair<std::string, std::string>>& diagrams,
                    const std::function<void(kDrawing&)>& prepareForm = {})
  {
    kWrkBk old;
    kDrawing* form = old.Exec_AppendDrawing(FormWithView("Form", "View"));
    if (prepareForm)
      prepareForm(*form);
    for (std::size_t i = 0; i < diagrams.size(); ++i) {
      // Diagrams are named from "Scene 1" in the order given, so a test can tell from a link which
      // pair it came from.
      kDrawing* diagram = old.Exec_AppendDrawing(Diagram("Scene " + std::to_string(i + 1)));
      diagram->SetProperty(1001, diagrams[i].first);
      diagram->SetProperty(1002, diagrams[i].second);
    }
    Bytes bytes = Stored(old);
    // The first byte is the schema. The property list has the same layout in 4 and 5, so changing
    // this byte alone gives a readable older record.
    bytes[0] = 4;
    return bytes;
  }

  std::string LinkOf(const std::string& formName)
  {
    kDrawing* form = m_workbook.Qry_DrawingByName(formName);
    kShape* item = form ? ViewItem(*form, "View") : nullptr;
    // "(none)" keeps a missing form or item apart from an item whose link is empty.
    return item ? item->Qry_Property(kPropLinkScene) : "(none)";
  }

  void ExpectNoOldLinks()
  {
    std::vector<DWORD> ids;
    m_workbook.Qry_DiagramIds(ids);
    for (const DWORD id : ids) {
      EXPECT_EQ(m_workbook.Qry_DrawingById(id)->Qry_Property(1001), "");
      EXPECT_EQ(m_workbook.Qry_DrawingById(id)->Qry_Property(1002), "");
    }
  }
};

TEST_F(DiagramLinkTest, ASecondDiagramOfAFormGetsAFurtherInstanceRightAfterIt)
{
  // An item can link to one diagram, so the second diagram needs a copy of the form; the first
  // keeps the original.
  Loaded(m_workbook, OldWorkbook({{"Form", "View"}, {"Form", "View"}}));
  EXPECT_EQ(Names(m_workbook), (Strings{"Form", "Form 2", "Scene 1", "Scene 2"}));
  EXPECT_EQ(LinkOf("Form"), "Scene 1");
  EXPECT_EQ(LinkOf("Form 2"), "Scene 2");
  // The form and its two diagrams were stored with ids 1 to 3, so the copy gets 4 although it
  // stands second.
  EXPECT_EQ(m_workbook.Qry_DrawingByName("Form 2")->Qry_Id(), 4u) << "a new id";
  EXPECT_EQ(m_workbook.Qry_DrawingByName("Form 2")->Qry_Property(77), "") << "no group without the form's";
  ExpectNoOldLinks();
}

TEST_F(DiagramLinkTest, SeveralDiagramsLandOnConsecutiveInstancesInDiagramOrder)
{
  Loaded(m_workbook, OldWorkbook({{"Form", "View"}, {"Form", "View"}, {"Form", "View"}}));
  // A further copy goes behind the previous one; placed right behind the original, "Form 3" would
  // come before "Form 2".
  EXPECT_EQ(Names(m_workbook), (Strings{"Form", "Form 2", "Form 3", "Scene 1", "Scene 2", "Scene 3"}));
  EXPECT_EQ(LinkOf("Form 3"), "Scene 3");
}

TEST_F(DiagramLinkTest, AZerurizFileLinksTheItemToTheLastDiagram)
{
  // The extension switches the copying off, here in capitals. Both diagrams then write to the same
  // item, and the later one stays.
  Loaded(m_workbook, OldWorkbook({{"Form", "View"}, {"Form", "View"}}), "/cases/master.BRFS");
  EXPECT_EQ(Names(m_workbook), (Strings{"Form", "Scene 1", "Scene 2"}));
  EXPECT_EQ(LinkOf("Form"), "Scene 2");
  ExpectNoOldLinks();
}

TEST_F(DiagramLinkTest, AWorkbookWithAGuidIsNotUpgraded)
{
  kWrkBk old;
  old.Exec_AppendDrawing(FormWithView("Form", "View"));
  kDrawing* diagram = old.Exec_AppendDrawing(Diagram("Scene 1"));
  diagram->SetProperty(1001, "Form");
  diagram->SetProperty(1002, "View");
  // Property 60 alone makes the difference here: with it set, the item gets no link and the
  // diagram keeps its old one.
  old.SetProperty(60, "{guid}");
  Bytes bytes = Stored(old);
  bytes[0] = 4;
  Loaded(m_workbook, bytes);
  EXPECT_EQ(LinkOf("Form"), "");
  EXPECT_EQ(m_workbook.Qry_DrawingByName("Scene 1")->Qry_Property(1001), "Form");
}

TEST_F(DiagramLinkTest, ASchemaFiveWorkbookIsNotUpgraded)
{
  Bytes bytes = OldWorkbook({{"Form", "View"}});
  // Puts back the schema that OldWorkbook lowered; the other bytes are those of an upgradable
  // record, so the schema decides.
  bytes[0] = 5;
  Loaded(m_workbook, bytes);
  EXPECT_EQ(LinkOf("Form"), "");
}

TEST_F(DiagramLinkTest, TheViewIsFoundByThePartAfterItsLastColon)
{
  // "outer:inner:View" is looked up as "View". "View:" leaves an empty name, which finds no item,
  // so the third diagram gets no copy of the form, yet its old link is removed all the same.
  Loaded(m_workbook, OldWorkbook({{"Form", "outer:inner:View"}, {"Form", "VIEW"}, {"Form", "View:"}}));
  EXPECT_EQ(Names(m_workbook), (Strings{"Form", "Form 2", "Scene 1", "Scene 2", "Scene 3"}));
  EXPECT_EQ(LinkOf("Form"), "Scene 1");
  EXPECT_EQ(LinkOf("Form 2"), "Scene 2") << "the name compares without regard to case";
  ExpectNoOldLinks();
}

TEST_F(DiagramLinkTest, DiagramsNamingNoFormOrItemArePassedOver)
{
  // The form's name, unlike the view's, is compared with regard to case, so "form" finds nothing.
  // The other pairs fail by an unknown item, an empty form name and an empty item name.
  Loaded(m_workbook, OldWorkbook({{"form", "View"}, {"Form", "Other"}, {"", "View"}, {"Form", ""}}));
  EXPECT_EQ(Names(m_workbook), (Strings{"Form", "Scene 1", "Scene 2", "Scene 3", "Scene 4"}));
  EXPECT_EQ(LinkOf("Form"), "");
  ExpectNoOldLinks();
}

TEST_F(DiagramLinkTest, AGroupedFormPassesItsGroupAndANewNumberToTheInstance)
{
  Loaded(m_workbook, OldWorkbook({{"Form", "View"}, {"Form", "View"}}, [](kDrawing& form) {
           form.SetProperty(77, "Group");
           form.SetProperty(78, "5");
         }));
  kDrawing* instance = m_workbook.Qry_DrawingByName("Form 2");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Qry_Property(77), "Group");
  // The form holds number 5, so the copy takes 6, and the workbook's property 76 moves on to 7 for
  // the next one.
  EXPECT_EQ(instance->Qry_Property(78), "6");
  EXPECT_EQ(m_workbook.Qry_Property(76), "7");
}

TEST_F(DiagramLinkTest, AGuidNamedFormGetsInstancesNamedByNewGuids)
{
  const std::string guid = CreateGuidString();
  // The form is renamed before the workbook is stored, so the diagrams, which name the GUID, find
  // it.
  Loaded(m_workbook,
         OldWorkbook({{guid, "View"}, {guid, "View"}}, [&guid](kDrawing& form) { form.Exec_SetName(guid); }));
  ASSERT_EQ(m_workbook.Qry_DrawingCount(), 4);
  // The copy's name cannot be foretold, so it is found by its place right behind the form, ahead
  // of the two diagrams.
  kDrawing* instance = m_workbook.Qry_DrawingAt(1);
  // A GUID's text has 32 digits and 4 hyphens, 36 characters; a number added to the old name would
  // make it longer.
  EXPECT_EQ(instance->GetName().size(), 36u);
  EXPECT_NE(instance->GetName(), guid);
  EXPECT_NE(instance->Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid), 0u);
  EXPECT_EQ(ViewItem(*instance, "View")->Qry_Property(kPropLinkScene), "Scene 2");
}
}  // namespace
}  // namespace workbook_test
