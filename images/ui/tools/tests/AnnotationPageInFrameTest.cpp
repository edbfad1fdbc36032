// The annotation tools as a user meets them: a photograph opened in the editor frame shows them first
// in the tools pane beside it, and every tool's button lies whole inside that narrow pane.
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/language/LoadResString.h"
#include "images/ui/evidence/CViewEvidence.h"
#include "images/ui/evidence/EvidenceViewInstall.h"
#include "images/ui/evidence/tests/EvidenceCasebook.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "images/ui/tools/ImageAnnotationTools.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/AttachmentToolPages.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <wx/tglbtn.h>

namespace annotation_page_in_frame_test {

using namespace evidence_casebook;

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

class AnnotationPageInFrame : public EvidenceCasebook {
protected:
  AnnotationPageInFrame() : m_previousParts(FramePartsSlot().Get()), m_previousPages(GetAttachmentToolMaker())
  {
    // The buttons' texts as the English library holds them: the casebook's string table has only the
    // picture's own.
    const StringSource table = SetStringSource({});
    std::vector<std::pair<UINT, std::string>> texts;
    for (const AnnotationTool& tool : ImageAnnotationTools::Tools())
      texts.emplace_back(tool.textString, LoadResString(tool.textString));
    SetStringSource(table);
    for (auto& [number, text] : texts)
      m_strings.Set(number, std::move(text));
    // The evidence view and the picture tools as start-up installs them.
    InstallEvidenceView();
    InstallAttachmentToolPages();
    m_frame = new BuiltEditorFrame(m_document.get());
  }
  ~AnnotationPageInFrame() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
    InstallAttachmentToolMaker(m_previousPages);
    FramePartsSlot().Set(m_previousParts);
  }

  // The annotation page the photograph's tools show first, once it is on screen; null before.
  kDlgImageToolsAnnotation* OpenPhotograph()
  {
    if (m_frame->Build() != 0 || !m_frame->CreateAttachmentEditor())
      return nullptr;
    m_frame->Show();
    m_frame->ShowNavTarget(kNavAttachments, kPhoto, kPhoto, "", "", false);
    const IFrameView* part = m_frame->GetView(FrameView::Attachments);
    auto* view = part ? dynamic_cast<CViewEvidence*>(part->Window()) : nullptr;
    kAttachmentToolsHostDlg* tools = view ? view->ImageToolsHost() : nullptr;
    auto* page = tools ? dynamic_cast<kDlgImageToolsAnnotation*>(tools->PageShown()) : nullptr;
    wxWindow* pane = m_frame->GetToolsPane();
    if (!page || !pane)
      return nullptr;
    // The pane lays the tools out as it shows them: wait for the page to take its place in it.
    const bool shown = DispatchUntil([&] {
      return page->IsShownOnScreen() && pane->GetClientSize().x > 0 && tools->GetSize() == pane->GetClientSize() &&
             page->GetRect().GetRight() == tools->GetClientSize().x - 1;
    });
    return shown ? page : nullptr;
  }

  // The pane's client area in screen coordinates.
  wxRect PaneOnScreen() const
  {
    wxWindow* pane = m_frame->GetToolsPane();
    return wxRect(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
  }

  FrameParts m_previousParts;
  AttachmentToolMaker m_previousPages;
  BuiltEditorFrame* m_frame = nullptr;
};

TEST_F(AnnotationPageInFrame, EveryToolButtonLiesWholeInsideThePane)
{
  kDlgImageToolsAnnotation* page = OpenPhotograph();
  ASSERT_NE(page, nullptr) << "the annotation page shows in the tools pane";
  const wxRect pane = PaneOnScreen();
  for (const AnnotationTool& tool : ImageAnnotationTools::Tools()) {
    SCOPED_TRACE(ImageAnnotationTools::ButtonText(tool));
    wxToggleButton* button = page->Button(tool.command);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShownOnScreen());
    const wxRect rect = button->GetScreenRect();
    EXPECT_TRUE(pane.Contains(rect)) << "button " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                     << " in pane " << pane.x << "," << pane.y << " " << pane.width << "x"
                                     << pane.height;
    EXPECT_LE(button->GetBestSize().GetWidth(), rect.width) << "its icon and text fit in it";
  }
}

}  // namespace annotation_page_in_frame_test
