/*
 * Runs the Export page against a casebook document whose type property decides which targets the
 * page lists. The fixture supplies the document through a callback and records menu commands
 * arriving at the frame. A test sets the type, calls OnSetActive to refill the list, and then
 * reads the list, the labels and the command dialog. The type must be set before the activation,
 * since that is when the expected targets are read back.
 */
#include "ui/backstage/BackstagePageExport.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"
#include "ui/backstage/BackstagePageSubDialog.h"
#include "ui/backstage/tests/BackstageTestSupport.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace backstage_test {
namespace {

// An Export page over a document of the type given, in a frame that records the commands it gets.
class ExportPageTest : public ::testing::Test {
protected:
  ExportPageTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "export", wxDefaultPosition, wxSize(1100, 700)))
  {
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_commands.push_back(event.GetId()); });
    m_page = new BackstagePageExport;
    m_page->SetLabelTextMeasurer(FixedMetrics());
    // The callback looks at m_hasDocument each time it is called, so a test can take the document
    // away after the page has been created.
    m_page->SetDocumentSource([this] { return m_hasDocument ? &m_document : nullptr; });
    // The result is kept for the tests to assert, because googletest's ASSERT macros cannot be
    // used in a constructor.
    m_created = m_page->CreatePage(m_frame);
  }
  ~ExportPageTest() override
  {
    // The page's frame goes while m_document still exists, as members are destroyed after this
    // body has run.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  std::vector<std::string> Titles() const
  {
    std::vector<std::string> titles;
    for (int i = 0; i < m_page->GetTargetList()->Count(); ++i)
      titles.push_back(m_page->GetTargetList()->GetItem(i)->GetTitle());
    return titles;
  }

  wxFrame* m_frame;
  CCasebookDoc m_document;
  bool m_hasDocument = true;
  BackstagePageExport* m_page;
  bool m_created = false;
  std::vector<int> m_commands;
};

TEST_F(ExportPageTest, ACasebookShowsThePresentationAndPdfTargetsAndExportSendsTheChosenCommand)
{
  ASSERT_TRUE(m_created);
  m_document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  EXPECT_TRUE(m_page->OnSetActive());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Create Presentation", "Create PDF"}));
  // A casebook gets its first target chosen on activation, so the command dialog is already filled
  // without any selection by the user.
  EXPECT_EQ(m_page->GetTargetList()->GetSelection(), 0);
  BackstagePageSimpleCommandSubDialog* dialog = m_page->GetCommandDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(m_page->GetSubTitleLabel()->GetLabel(), "Create Presentation");
  EXPECT_EQ(dialog->GetDescriptionText()->GetLabel(), LoadResString(40548));
  EXPECT_EQ(dialog->GetCommandButton()->GetLabel(), LoadResString(40543));
  EXPECT_TRUE(dialog->GetCommandButton()->HasIcon()) << "icon 175 without a desktop icon";
  // This click comes before the selection changes, so its command is the first of the two compared
  // at the end.
  dialog->GetCommandButton()->Click();

  m_page->GetTargetList()->SetSelection(1);
  // Selecting the entry is followed by an explicit call of the handler, which moves the subtitle
  // and the button over to the second target. The dialog pointer obtained earlier stays in use.
  m_page->OnTargetSelChange();
  EXPECT_EQ(m_page->GetSubTitleLabel()->GetLabel(), "Create PDF");
  dialog->GetCommandButton()->Click();
  EXPECT_EQ(m_commands, (std::vector<int>{static_cast<int>(Commands::kCreatePresentation),
                                          static_cast<int>(Commands::kCreatePdf)}));
}

TEST_F(ExportPageTest, AZerurizMasterShowsItsTwoTargetsWithNoneChosen)
{
  ASSERT_TRUE(m_created);
  m_document.SetDocProperty(CCasebookDoc::kPropDocType, "1");
  m_page->OnSetActive();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Create Zeruriz XML Schema",
                                                "Create a Localization XML document of this zeruriz"}));
  EXPECT_EQ(m_page->GetTargetList()->GetItem(0)->GetIconId(), 173u);
  // Unlike a casebook, this type leaves the choice to the user.
  EXPECT_EQ(m_page->GetTargetList()->GetSelection(), wxNOT_FOUND);
}

TEST_F(ExportPageTest, AnyOtherDocumentOrNoneShowsTheHint)
{
  ASSERT_TRUE(m_created);
  // The list is filled with two targets first. Otherwise the count of 0 below could not show that
  // a later activation removes old entries.
  m_document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  m_page->OnSetActive();
  EXPECT_EQ(m_page->GetTargetList()->Count(), 2);
  // In the second round the source returns null, so the page must reach the same hint without a
  // document to ask for its type.
  for (const bool hasDocument : {true, false}) {
    m_document.SetDocProperty(CCasebookDoc::kPropDocType, "3");
    m_hasDocument = hasDocument;
    m_page->OnSetActive();
    EXPECT_EQ(m_page->GetTargetList()->Count(), 0) << hasDocument;
    EXPECT_TRUE(m_page->GetTargetList()->ShowsEmptyHint()) << hasDocument;
    EXPECT_EQ(m_page->GetTargetList()->GetEmptyText(), LoadResString(40553));
  }
}

}  // namespace
}  // namespace backstage_test
