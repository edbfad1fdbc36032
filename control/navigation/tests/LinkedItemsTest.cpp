// A double click on a link to a casebook item, as start-up installs it: the active frame shows the
// attachment or the scene the link names.

#include "control/navigation/LinkedItems.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/navigation/FrameNavigation.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/NavigationFrameFake.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/seams/LinkedItemServices.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The editor frame of a casebook whose messages its navigation handles.
class RoutingFrame : public IEditorFrame {
public:
  RoutingFrame(CCasebookDoc& document, FrameNavigation& navigation) : m_document(document), m_navigation(navigation) {}
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return &m_document; }
  // The navigation reports whether it took the message by its return value, and the result it
  // fills in is dropped. Counting the refusals lets a test check that following links sent only
  // messages the navigation handles.
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    LRESULT result = 0;
    if (!m_navigation.HandleMessage(msg, wParam, lParam, result))
      ++unhandled;
  }
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }

  int unhandled = 0;

private:
  CCasebookDoc& m_document;
  FrameNavigation& m_navigation;
};

class LinkedItemsTest : public ::testing::Test {
protected:
  LinkedItemsTest()
  {
    {
      // The inner block ends the life of previous as soon as the document exists, so its
      // destructor has run before the contents are added below.
      const SavedCasebookParts previous;
      InstallAttachColl();
      m_document = std::make_unique<CCasebookDoc>();
    }
    m_document->DeleteContents();
    diagram_form_test::WorkbookOf(*m_document).Exec_AppendDrawing(workbook_test::Diagram("Scene 2"));
    // The string in property 60 is the one the tests pass as a link, which ties "{GUID-1}" to this
    // attachment. The scene is found by its drawing's name, "Scene 2", in the document's own
    // workbook.
    auto photo = std::make_unique<kWrkBk>();
    photo->SetProperty(60, "{GUID-1}");
    photo->SetProperty(82, "10");
    photo->Exec_AppendDrawing(workbook_test::Diagram("Photo"));
    m_document->GetAttachments()->InsertTail(std::move(photo));
    m_frame.document = m_document.get();
    m_frame.views.insert(FrameView::Attachments);
    m_routing = std::make_unique<RoutingFrame>(*m_document, m_navigation);
    m_previous = SetLinkedItemServices({});
    // The lambda reads m_active when it is called, not when it is installed, so a test can choose
    // the active frame after the fixture is built. It captures this and so must not be called once
    // the fixture is gone.
    InstallLinkedItems([this] { return m_active; });
  }
  // Puts the former services back in the destructor's body, which runs before the members are
  // destroyed.
  ~LinkedItemsTest() override { SetLinkedItemServices(m_previous); }

  TempProfile m_profile;
  std::unique_ptr<CCasebookDoc> m_document;
  NavigationFrameFake m_frame{nullptr};
  // Built on a reference to m_frame, so it has to be declared after it. m_routing refers to both
  // the navigation and the document and is declared after them, so it is destroyed first.
  FrameNavigation m_navigation{m_frame};
  std::unique_ptr<RoutingFrame> m_routing;
  IEditorFrame* m_active = nullptr;
  LinkedItemServices m_previous;
};

TEST_F(LinkedItemsTest, TheActiveFrameShowsTheAttachmentOrTheSceneTheLinkNames)
{
  m_active = m_routing.get();
  EXPECT_TRUE(IsLinkedItemsInstalled());

  ShowLinkedItem("{GUID-1}");
  EXPECT_EQ(m_navigation.Target(), (NavTarget{kNavAttachments, "{GUID-1}", "{GUID-1}", "", ""}));

  ShowLinkedItem("Scene 2");
  EXPECT_EQ(m_navigation.Target().kind, kNavDiagramEditor);
  EXPECT_EQ(m_navigation.Target().name, "Scene 2");

  // A name the casebook does not hold shows nothing new.
  ShowLinkedItem("Gone");
  EXPECT_EQ(m_navigation.Target().name, "Scene 2");
  // Covers all three links above, including the one that names nothing.
  EXPECT_EQ(m_routing->unhandled, 0);
}

TEST_F(LinkedItemsTest, WithoutAnActiveFrameNothingIsShown)
{
  // m_active is still null here, so the target keeps its default value.
  ShowLinkedItem("{GUID-1}");
  EXPECT_EQ(m_navigation.Target(), NavTarget{});
}

}  // namespace
