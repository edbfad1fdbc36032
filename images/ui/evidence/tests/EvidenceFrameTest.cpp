// The editor frame with the evidence view that start-up installs: navigating to a photograph shows its
// picture under its metadata form with its image tools beside it in the symbols pane, the frame's
// options command and idle pass reach the view's drawing window, and a PDF shows its form alone.
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/app/CAppCommon.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "images/ui/evidence/CViewEvidence.h"
#include "images/ui/evidence/EvidenceViewInstall.h"
#include "images/ui/evidence/tests/EvidenceCasebook.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/AttachmentToolPages.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/weakref.h>

namespace evidence_frame_test {

using namespace evidence_casebook;

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The picture tools as start-up installs them, while it lives.
struct StartUpToolPages {
  StartUpToolPages() : previous(GetAttachmentToolMaker()) { InstallAttachmentToolPages(); }
  ~StartUpToolPages() { InstallAttachmentToolMaker(previous); }
  AttachmentToolMaker previous;
};

class EvidenceFrameTest : public EvidenceCasebook {
protected:
  EvidenceFrameTest() : m_previousParts(FramePartsSlot().Get())
  {
    InstallEvidenceView();
    m_frame = new BuiltEditorFrame(m_document.get());
  }
  ~EvidenceFrameTest() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
    FramePartsSlot().Set(m_previousParts);
  }

  // The frame's evidence view, made as the frame makes its views.
  CViewEvidence* View() const
  {
    const IFrameView* part = m_frame->GetView(FrameView::Attachments);
    return part ? dynamic_cast<CViewEvidence*>(part->Window()) : nullptr;
  }

  FrameParts m_previousParts;
  // The module object whose settings the options start from; it outlives the frame.
  std::unique_ptr<CAppCommon> m_app;
  BuiltEditorFrame* m_frame = nullptr;
};

TEST_F(EvidenceFrameTest, NavigatingToAPhotographShowsItsPictureUnderItsMetadataForm)
{
  EXPECT_TRUE(IsEvidenceViewInstalled());
  ASSERT_EQ(m_frame->Build(), 0);
  ASSERT_TRUE(m_frame->CreateAttachmentEditor());
  CViewEvidence* view = View();
  ASSERT_NE(view, nullptr) << "the frame made the real view";
  m_frame->Show();

  m_frame->ShowNavTarget(kNavAttachments, kPhoto, kPhoto, "", "", false);
  EXPECT_EQ(view->AttachmentKey(), kPhoto);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(m_frame->ActiveEvidenceView().activeView, view);
  EXPECT_EQ(m_frame->GetView(FrameView::Attachments)->Mode(), 1);
  EXPECT_EQ(m_frame->GetView(FrameView::Attachments)->Drawing(), m_page);
  ASSERT_TRUE(DispatchUntil([view] { return view->DrawingWindow()->IsShownOnScreen(); }));
  EXPECT_NE(view->DrawingWindow()->Qry_Drawing(), nullptr) << "the picture's page";
  EXPECT_GT(view->DrawingWindow()->GetSize().y, 0);
  EXPECT_EQ(view->FormWindow()->Qry_Drawing(), m_photoForm) << "the metadata form";
  EXPECT_TRUE(view->FormWindow()->IsShownOnScreen());
  EXPECT_GT(view->FormWindow()->Items().Qry_Count(), 0) << "its entry field";

  // The options command (40653) opens for the page in the drawing window's context.
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  m_app = std::make_unique<CAppCommon>(hooks);
  std::vector<std::string> sheets;
  DrawingDialogs dialogs;
  dialogs.optionsSheet = [&](IDrawingWindow*, const std::string&, kDrawWndContext* on, kDrawing& of, UINT page) {
    const bool drawingWindow = on == &view->DrawingWindow()->Qry_Context();
    sheets.push_back(of.GetName() + " " + std::to_string(page) + (drawingWindow ? " in the drawing window" : ""));
    return false;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  EXPECT_TRUE(m_frame->ExecuteFrameCommand(Commands::kDrawingOptions));
  SetDrawingDialogs(previous);
  EXPECT_EQ(sheets, std::vector<std::string>{"IMG_0001 1044 in the drawing window"});

  // The idle pass gives the drawing window the focus that another window took.
  auto* elsewhere = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(5, 5));
  elsewhere->SetFocus();
  DispatchUntil([elsewhere] { return wxWindow::FindFocus() == elsewhere; });
  m_frame->SendFrameMessage(Messages::kIdleUpdate, 0, 0);
  EXPECT_TRUE(DispatchUntil([view] { return wxWindow::FindFocus() == view->DrawingWindow(); }));
}

TEST_F(EvidenceFrameTest, APdfShowsItsFormWithoutThePicture)
{
  ASSERT_EQ(m_frame->Build(), 0);
  ASSERT_TRUE(m_frame->CreateAttachmentEditor());
  CViewEvidence* view = View();
  ASSERT_NE(view, nullptr);
  m_frame->ShowNavTarget(kNavAttachments, kPhoto, kPhoto, "", "", false);
  m_frame->ShowNavTarget(kNavAttachments, kPdf, kPdf, "", "", false);
  EXPECT_EQ(view->Kind(), evidence_view::kPdf);
  EXPECT_EQ(m_frame->GetView(FrameView::Attachments)->Mode(), 4);
  EXPECT_FALSE(view->DrawingWindow()->IsShown());
  EXPECT_EQ(view->FormWindow()->Qry_Drawing()->GetName(), "Attachment Metadata");
  EXPECT_EQ(view->FormWindow()->Items().Qry_FocusIndex(), 0) << "its first entry field took the focus";
  kDrawing* drawing = nullptr;
  kDrawWndContext* context = nullptr;
  EXPECT_FALSE(m_frame->GetView(FrameView::Attachments)->DrawingWindowTarget(drawing, context));
}

TEST_F(EvidenceFrameTest, APhotographsImageToolsShowBesideItInTheSymbolBarsPlace)
{
  const StartUpToolPages toolPages;
  ASSERT_EQ(m_frame->Build(), 0);
  ASSERT_TRUE(m_frame->CreateAttachmentEditor());
  CViewEvidence* view = View();
  ASSERT_NE(view, nullptr);
  auto* workbook = dynamic_cast<kWrkBk*>(m_document->GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  auto made = std::make_unique<kDrawing>();
  made->Exec_SetName("Scene");
  const kDrawing* scene = workbook->Exec_AppendDrawing(std::move(made));
  m_frame->Show();
  XtpDockingPaneManager& panes = m_frame->GetPaneManager();
  wxWindow* symbolBar = m_frame->GetSymbolBar()->Window();
  wxWindow* pane = m_frame->GetToolsPane();
  ASSERT_NE(pane, nullptr);
  const auto fills = [pane](const wxWindow* host) {
    return host && host->IsShownOnScreen() && pane->GetClientSize().x > 0 && host->GetSize() == pane->GetClientSize();
  };

  m_frame->ShowNavTarget(kNavAttachments, kPhoto, kPhoto, "", "", false);
  // The view makes its image tools again for each page it shows: they may be gone below.
  wxWeakRef<kAttachmentToolsHostDlg> tools = view->ImageToolsHost();
  ASSERT_NE(tools.get(), nullptr);
  EXPECT_EQ(tools->GetParent(), pane);
  EXPECT_FALSE(panes.IsClosed(CFrameCommon::kSymbolsPaneId)) << "the symbols pane stays open for the tools";
  ASSERT_TRUE(DispatchUntil([&] { return fills(tools); })) << "the image tools fill the pane";
  EXPECT_FALSE(symbolBar->IsShown()) << "in the symbol bar's place";
  ASSERT_NE(tools->PageShown(), nullptr);
  EXPECT_TRUE(tools->PageShown()->IsShownOnScreen()) << "its first tool";
  EXPECT_GE(tools->GetScreenPosition().x, view->DrawingWindow()->GetScreenRect().GetRight()) << "beside the picture";

  // They follow the pane as the frame grows, and go to its edge with it.
  const int height = pane->GetClientSize().y;
  m_frame->SetSize(wxSize(1000, 800));
  EXPECT_TRUE(DispatchUntil([&] { return pane->GetClientSize().y > height && fills(tools); }));
  panes.TogglePin(CFrameCommon::kSymbolsPaneId);
  EXPECT_TRUE(DispatchUntil([&] { return !tools->IsShownOnScreen(); })) << "collapsed";
  panes.TogglePin(CFrameCommon::kSymbolsPaneId);
  EXPECT_TRUE(DispatchUntil([&] { return fills(tools); })) << "pinned open again";

  // A PDF has no image tools: its attachment tools take the pane.
  m_frame->ShowNavTarget(kNavAttachments, kPdf, kPdf, "", "", false);
  EXPECT_TRUE(!tools || !tools->IsShown());
  wxWeakRef<kAttachmentToolsHostDlg> fileTools = view->AttachmentToolsHost();
  ASSERT_NE(fileTools.get(), nullptr);
  EXPECT_TRUE(DispatchUntil([&] { return fills(fileTools); }));

  // A drawing brings the symbol bar back, and the view's tools go with the view.
  m_frame->ShowNavTarget(kNavDiagramEditor, std::to_string(scene->Qry_Id()), "Scene", "", "", false);
  EXPECT_FALSE(panes.IsClosed(CFrameCommon::kSymbolsPaneId));
  EXPECT_TRUE(DispatchUntil([&] { return symbolBar->IsShownOnScreen(); }));
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(fileTools->IsShown());
  EXPECT_TRUE(!tools || !tools->IsShown());

  // Back to the photograph: its tools again, over the pane's full size.
  m_frame->ShowNavTarget(kNavAttachments, kPhoto, kPhoto, "", "", false);
  tools = view->ImageToolsHost();
  ASSERT_NE(tools.get(), nullptr);
  EXPECT_TRUE(DispatchUntil([&] { return fills(tools); }));
  EXPECT_FALSE(symbolBar->IsShown());
  EXPECT_FALSE(fileTools->IsShown());
}

}  // namespace evidence_frame_test
