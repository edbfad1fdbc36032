// Forms of the zeruriz inserted after a form page through the editor frame.

#include "casebook/document/CasebookFormBuilderStartup.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/RecordingViews.h"
#include "core/seams/casebook/CasebookFormBuilder.h"
#include "core/seams/model/DrawingServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <fstream>

namespace {

// Set through flag set 2 of a form, while kInactive below belongs to flag set 1.
constexpr std::uint32_t kGroupHead = 2;
constexpr std::uint32_t kInactive = 0x4000000;

// A casebook of the zeruriz "Z.brfs" holding "Cover" (group "Case", number 3) and "Scene", shown in one
// view whose frame inserts forms into its workbook.
class ZerurizFormInsertionTest : public CasebookFixture {
protected:
  // The setters hand back what was installed before, which the destructor puts back. The lambdas
  // capture the fixture and read its members when called, so a test can change m_messageDisplay or
  // the zeruriz's forms after construction.
  ZerurizFormInsertionTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousServices(SetDrawingServices(Services())),
        m_zerurizs(ZerurizServicesOfTest()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; }))
  {
    m_strings.Set(6796, "Form %1 could not be loaded from zeruriz %2");
    std::filesystem::create_directories(m_forms);
    std::ofstream(m_forms / "Z.brfs") << "zeruriz";
    // The zeruriz forms start in groups of their own, such as "Witness Group", so a form that
    // joined another group can be told from one that kept its own.
    for (const char* name : {"Witness", "Vehicle", "A", "B"})
      m_zeruriz->workbook.Add(name).properties = {{82, "1"}, {77, std::string(name) + " Group"}};
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Cover").properties = {{82, "1"}, {77, "Case"}, {78, "3"}};
    workbook->Add("Scene").properties = {{82, "3"}};
    m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");
    m_casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    // The frame inserts into the casebook's workbook, so it can be told of it only once the
    // casebook exists.
    m_frame.workbook = &Workbook();
    m_casebook->AddView(&m_view);
  }
  ~ZerurizFormInsertionTest() override
  {
    // m_view is destroyed before m_casebook, because members go in reverse order of declaration;
    // the view must leave the casebook while both still exist.
    m_casebook->RemoveView(&m_view);
    SetZerurizListSource(m_previousList);
    SetDrawingServices(m_previousServices);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  DrawingServices Services()
  {
    DrawingServices services;
    // A fixed answer: a group numbered "7" is a new one, while "3" is the group of "Cover".
    services.nextDrawingNumber = [](IWorkbook&) { return 7; };
    services.conformLayers = [this](IDrawing& drawing, const std::string& name, int sceneType) {
      m_calls.push_back("conform " + drawing.GetName() + " as " + name + " " + std::to_string(sceneType));
    };
    services.notifyDrawing = [this](IDrawing& drawing, const std::string& name, const std::string& argument,
                                    kBroadcastResources& resources) {
      // The suffix is added only when the resources lack this casebook or its workbook, which
      // makes the comparison with the expected calls fail.
      const bool named = resources.document == m_casebook.get() && resources.workbook == &Workbook();
      m_calls.push_back(name + "(" + argument + ") " + drawing.GetName() + (named ? "" : " without the casebook"));
    };
    services.loadFormFromXml = [this](IDrawing& form, XmlCursor& xml, kBroadcastResources& resources) {
      const bool named = resources.document == m_casebook.get() && resources.workbook == &Workbook();
      // The element name records where the reader stands when the form is loaded.
      m_calls.push_back("load " + form.GetName() + " from " + xml.Name() + (named ? "" : " without the casebook"));
    };
    return services;
  }
  ZerurizServices ZerurizServicesOfTest()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    // Answers the one shared document whatever the path, so flags and properties a test sets on
    // m_zeruriz are those the insertion sees.
    services.loadZerurizFromFile = [this](const std::string&, int) { return m_zeruriz; };
    return services;
  }
  FakeWorkbook& Workbook() { return dynamic_cast<FakeWorkbook&>(*m_casebook->GetWrkBk()); }
  // Ids are given by the workbook, so the tests look them up by name; 0 means no drawing has the
  // name.
  std::uint32_t IdOf(const std::string& name)
  {
    for (std::uint32_t id : Workbook().Qry_DrawingIds())
      if (Workbook().Lookup(id)->GetName() == name)
        return id;
    return 0;
  }
  std::vector<std::string> Names()
  {
    std::vector<std::string> names;
    for (const auto& drawing : Workbook().drawings)
      names.push_back(drawing->GetName());
    return names;
  }
  // The lookup is dereferenced at once, so the form must already be in the workbook.
  FakeDrawing& Form(const std::string& name) { return dynamic_cast<FakeDrawing&>(*Workbook().LookupByName(name)); }
  FakeDrawing& ZerurizForm(const std::string& name)
  {
    return dynamic_cast<FakeDrawing&>(*m_zeruriz->workbook.LookupByName(name));
  }
  std::pair<std::string, std::string> GroupOf(const std::string& name)
  {
    return {Form(name).Qry_Property(77), Form(name).Qry_Property(78)};
  }

  int m_messageDisplay = 1;
  std::filesystem::path m_forms = m_folder / "Forms";
  std::shared_ptr<FakeDocument> m_zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  std::unique_ptr<CCasebookDoc> m_casebook;
  RecordingFrame m_frame;
  RecordingView m_view{&m_frame};
  std::vector<std::string> m_calls;
  MessageBoxRecorder m_boxes;

private:
  // These are initialised in the order declared here: m_zerurizs has to stand before
  // m_previousList, whose initialiser installs a source that hands out its address.
  IntSettingQuery m_previousDisplay;
  DrawingServices m_previousServices;
  ZerurizCache m_zerurizs;
  ZerurizListSource m_previousList;
};

TEST_F(ZerurizFormInsertionTest, FormsGoInListOrderAfterTheButtonsFormAndJoinItsGroup)
{
  // Blanks around the names are dropped, so " Witness , Vehicle" gives "Witness" and "Vehicle".
  m_casebook->InsertZerurizForms(" Witness , Vehicle", IdOf("Cover"));

  EXPECT_EQ(Names(), (std::vector<std::string>{"Cover", "Witness", "Vehicle", "Scene"}));
  // An entry reads "anchor < new form". The second form is anchored on the first and not on
  // "Cover"; with "Cover" as the anchor of both, "Vehicle" would come before "Witness".
  EXPECT_EQ(m_frame.insertions, (std::vector<std::string>{"Cover < Witness", "Witness < Vehicle"}));
  EXPECT_EQ(m_calls, (std::vector<std::string>{"conform Witness as Witness 0", "PREPARE_FIRSTUSE() Witness",
                                               "conform Vehicle as Vehicle 0", "PREPARE_FIRSTUSE() Vehicle"}));
  // Neither form is a group head, so the group of "Cover" replaces the one they brought from the
  // zeruriz.
  EXPECT_EQ(GroupOf("Witness"), (std::pair<std::string, std::string>{"Case", "3"}));
  EXPECT_EQ(GroupOf("Vehicle"), (std::pair<std::string, std::string>{"Case", "3"}));
  EXPECT_EQ(Form("Witness").Qry_Property(1003), "Witness");
}

TEST_F(ZerurizFormInsertionTest, AnEmptyNameEndsTheList)
{
  // The list is read up to the empty name between the commas, so "B" is not reached although the
  // zeruriz has it.
  m_casebook->InsertZerurizForms("A,,B", IdOf("Cover"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cover", "A", "Scene"}));
}

TEST_F(ZerurizFormInsertionTest, AGroupHeadFirstStartsOneNewGroupForTheWholeList)
{
  ZerurizForm("Witness").SetFlag(2, kGroupHead, true);
  ZerurizForm("A").SetFlag(2, kGroupHead, true);
  // Without property 77 the head has no group name to bring along; the second insertion below
  // shows what is used instead.
  ZerurizForm("A").properties.erase(77);

  m_casebook->InsertZerurizForms("Witness,Vehicle", IdOf("Cover"));
  EXPECT_EQ(GroupOf("Witness"), (std::pair<std::string, std::string>{"Witness Group", "7"}));
  // "Vehicle" is no head, so it follows the form inserted before it into the new group, number
  // included, and leaves "Vehicle Group" behind.
  EXPECT_EQ(GroupOf("Vehicle"), (std::pair<std::string, std::string>{"Witness Group", "7"}));

  m_casebook->InsertZerurizForms("A", IdOf("Scene"));
  // The form's own name becomes the group name.
  EXPECT_EQ(GroupOf("A"), (std::pair<std::string, std::string>{"A", "7"})) << "a head without group name";
}

TEST_F(ZerurizFormInsertionTest, AnInactiveFormIsActiveOnceInserted)
{
  // The flag is set on the zeruriz's form, and the check below reads the form in the casebook's
  // workbook.
  ZerurizForm("Witness").SetFlag(1, kInactive, true);
  m_casebook->InsertZerurizForms("Witness", IdOf("Cover"));
  EXPECT_EQ(Form("Witness").Qry_Flag(1, kInactive), 0u);
}

TEST_F(ZerurizFormInsertionTest, AMissingFormIsShownAndTheOthersGoOnInTheGroupOfTheFirstInserted)
{
  // "Ghost" is not in the zeruriz, so "Vehicle" is the first form really inserted. As a head it
  // opens "Vehicle Group" with number 7, and "Witness" joins that group rather than one of
  // "Scene".
  ZerurizForm("Vehicle").SetFlag(2, kGroupHead, true);
  m_casebook->InsertZerurizForms("Ghost, Vehicle, Witness", IdOf("Scene"));

  EXPECT_EQ(Names(), (std::vector<std::string>{"Cover", "Scene", "Vehicle", "Witness"}));
  ASSERT_EQ(m_boxes.shown.size(), 1u);
  EXPECT_EQ(m_boxes.shown[0].first.rfind("Error 6796 - Form Ghost could not be loaded from zeruriz Z.brfs", 0), 0u)
      << m_boxes.shown[0].first;
  EXPECT_EQ(GroupOf("Witness"), (std::pair<std::string, std::string>{"Vehicle Group", "7"}));

  // With the display setting at 0 the same failure shows no box, so the count stays at the one
  // from the first call.
  m_messageDisplay = 0;
  m_casebook->InsertZerurizForms("Ghost", IdOf("Scene"));
  EXPECT_EQ(m_boxes.shown.size(), 1u);
}

TEST_F(ZerurizFormInsertionTest, NothingHappensWithoutListAnchorOrView)
{
  m_casebook->InsertZerurizForms("", IdOf("Cover"));
  // 999 stands for an anchor id the workbook does not hold.
  m_casebook->InsertZerurizForms("Witness", 999);
  m_casebook->RemoveView(&m_view);
  m_casebook->InsertZerurizForms("Witness", IdOf("Cover"));
  // The view goes back because the destructor removes it again.
  m_casebook->AddView(&m_view);

  EXPECT_EQ(Names(), (std::vector<std::string>{"Cover", "Scene"}));
  EXPECT_TRUE(m_frame.messages.empty());
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(ZerurizFormInsertionTest, AFormMadeFromXmlIsAFilledZerurizCopyOutsideTheWorkbook)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Witness><AllForm><Name>Lee</Name></AllForm><Other /></Witness>"));
  // The reader is moved back to the start whatever it points at.
  xml.FindNext();
  xml.Enter();
  // The reader now stands on "Other", inside the root. The load below still reports "AllForm",
  // which shows that the reader was reset first.
  xml.FindNext("Other");

  const std::unique_ptr<IDrawing> form = m_casebook->CreateFormFromXml("Witness", xml);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetName(), "Witness");
  EXPECT_EQ(form->Qry_Property(1003), "Witness") << "a copy of the zeruriz form";
  // The form belongs to the caller and must not be the zeruriz's own object.
  EXPECT_NE(form.get(), static_cast<IDrawing*>(&ZerurizForm("Witness")));
  EXPECT_EQ(m_calls, (std::vector<std::string>{"load Witness from AllForm"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Cover", "Scene"})) << "not put into the workbook";
}

TEST_F(ZerurizFormInsertionTest, NoFormFromXmlWithoutTheZerurizOrItsForm)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Ghost><AllForm /></Ghost>"));
  // The zeruriz is found here but has no form "Ghost"; after the file name changes below, the
  // zeruriz itself is not found. Neither case gets as far as loading.
  EXPECT_EQ(m_casebook->CreateFormFromXml("Ghost", xml), nullptr);
  m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Other.brfs");
  EXPECT_EQ(m_casebook->CreateFormFromXml("Witness", xml), nullptr);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(ZerurizFormInsertionTest, TheInstalledFormBuilderIsTheCasebooksOwn)
{
  // The installed builder is shared beyond this test, so the earlier one is kept here and put back
  // by the last line.
  const CasebookFormBuilder previous = GetCasebookFormBuilder();
  InstallCasebookFormBuilder();
  const CasebookFormBuilder build = GetCasebookFormBuilder();
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Witness><AllForm><Name>Lee</Name></AllForm></Witness>"));
  const std::unique_ptr<IDrawing> form = build(*m_casebook, "Witness", xml);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Qry_Property(1003), "Witness");
  EXPECT_EQ(m_calls, (std::vector<std::string>{"load Witness from AllForm"}));
  // The builder takes any document, but a FakeDocument is no CCasebookDoc, so it answers null.
  FakeDocument other;
  EXPECT_EQ(build(other, "Witness", xml), nullptr) << "not a casebook";
  InstallCasebookFormBuilder(previous);
}

}  // namespace
