#pragma once
// The control's editor frame on a casebook of one site scene, with what start-up installs for the
// shell around it: the diagram editor view, the ribbon's settings, the backstage's pages and the
// "Template Properties" dialog and the drawing's edits; printing goes to a file printer "Office". The editor opens
// modelessly in a frame of 1024 by 768 pixels and is discarded after the test.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/editor/EditorFrameServices.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/HostDispatch.h"
#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/frame/EditorFrameWindows.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/kCtrlEditDrawingFrame.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/desktop/TemplatePropertiesDialog.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "tests/support/TempFolder.h"
#include "ui/backstage/BackstagePagesInstall.h"
#include "ui/ribbon/RibbonSettingsInstall.h"
#include "wx/WxRuntime.h"
#include "xtp/XtpRibbonBar.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <wx/button.h>

class EditorShellFixture : public ControlFixture {
protected:
  EditorShellFixture()
  {
    auto document = std::make_unique<CCasebookDoc>();
    auto scene = std::make_unique<kDrawing>();
    scene->Exec_SetName("Scene 1");
    scene->SetPropertyInt(kPropSceneType, kSceneTypeSite);
    dynamic_cast<kWrkBk&>(*document->GetWrkBk()).Exec_AppendDrawing(std::move(scene));
    document->SetDocProperty(CCasebookDoc::kPropDocType, std::to_string(CCasebookDoc::kDocTypeCasebook));
    m_control->SetCasebookDocument(std::move(document));
    auto printers = std::make_unique<FilePrinterBackend>(m_folder.Path(), "Office");
    printers->AddPrinter("Office", PrinterPage{8.5, 11, 300});
    m_previousPrinters = SetPrinterBackend(std::move(printers));
    InstallTemplatePropertiesDialog([] { return nullptr; });
  }
  ~EditorShellFixture() override
  {
    CloseEditor();
    DispatchPendingEvents();
    EditorFrameSlot().Set(m_previousFrames);
    FramePartsSlot().Set(m_previousParts);
    SetTemplatePropertiesDialog(m_previousTemplateDialog);
    SetPrinterBackend(std::move(m_previousPrinters));
  }

  // The scene the editor opens on.
  kDrawing& Scene()
  {
    return *dynamic_cast<kWrkBk&>(*m_control->GetDocument().GetWrkBk()).Qry_DrawingByName("Scene 1");
  }
  // A box in a layer of its own on the scene.
  void AddBox(const SRect& bounds)
  {
    const std::string layer = "Boxes " + std::to_string(++m_boxLayers);
    Scene().Exec_AddLayer(layer);
    Scene().Exec_AddShapeToLayer(layer, std::make_unique<kCfWrap>(bounds));
  }

  // Runs the loop until nothing is left to do for a moment: layouts and paints done.
  static void Settle()
  {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    RunEventLoopUntil([until] { return std::chrono::steady_clock::now() > until; }, std::chrono::seconds(30));
  }

  // The editor opened modelessly on the scene in a frame of 1024 by 768 pixels, shown with its view.
  kCtrlEditDrawingFrame& OpenEditor()
  {
    for (const auto& [side, value] : {std::pair{"EditorWindowLeft", 0}, std::pair{"EditorWindowTop", 0},
                                      std::pair{"EditorWindowRight", 1024}, std::pair{"EditorWindowBottom", 768}})
      EXPECT_EQ(Put(m_control.Dispatch(), side, COleVariant(static_cast<short>(value))).hr, S_OK) << side;
    EXPECT_EQ(CallMethod(m_control.Dispatch(), "OpenEditorModeless").hr, S_OK);
    EXPECT_NE(m_frame, nullptr);
    RunEventLoopUntil(
        [this] {
          return m_frame && m_frame->IsShown() && m_frame->IsActivated() && m_frame->ActiveViewWindow() != nullptr;
        },
        std::chrono::seconds(30));
    Settle();
    return *m_frame;
  }
  // The editor ended without keeping its changes; whether none is open any more.
  bool CloseEditor()
  {
    if (m_frame && m_control->IsEditorOpen()) {
      wxCommandEvent discard(wxEVT_MENU, Commands::kDiscardChanges);
      m_frame->GetEventHandler()->ProcessEvent(discard);
    }
    const bool closed = RunEventLoopUntil([this] { return !m_control->IsEditorOpen(); }, std::chrono::seconds(30));
    m_frame = nullptr;
    return closed;
  }

  // Sends the command to the frame as a ribbon button does; whether the frame handled it.
  static bool Command(wxWindow& frame, int id)
  {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&frame);
    return frame.GetEventHandler()->ProcessEvent(command);
  }
  // Whether the frame's update handlers leave the command enabled, as the ribbon asks before drawing it.
  static bool Enabled(wxWindow& frame, int id)
  {
    wxUpdateUIEvent update(id);
    update.SetEventObject(&frame);
    frame.GetEventHandler()->ProcessEvent(update);
    return !update.GetSetEnabled() || update.GetEnabled();
  }
  // Clicks the File button as the user does.
  static void ClickFileButton(kCtrlEditDrawingFrame& frame)
  {
    wxButton* button = frame.GetRibbonBar()->GetSystemButton();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    Settle();
  }

  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  TempFolder m_folder;
  std::unique_ptr<PrinterBackend> m_previousPrinters;
  FrameParts m_previousParts = FramePartsSlot().Get();
  TemplatePropertiesDialog m_previousTemplateDialog = GetTemplatePropertiesDialog();
  bool m_toolkit = EnsureWxRuntime();
  bool m_installed = (InstallDiagramEditorView(), InstallBackstagePages(), InstallRibbonSettings(),
                      RegisterShapeCmdKinds(), RegisterEditCmdKinds(), RegisterRecalcCmdKinds(), true);
  kCtrlEditDrawingFrame* m_frame = nullptr;
  int m_boxLayers = 0;
  EditorFrameServices m_previousFrames =
      EditorFrameSlot().Exchange(WxEditorFrameServices([this](CEditorInstance& editor, CCasebookDoc& document) {
        m_frame = new kCtrlEditDrawingFrame(editor, document);
        return m_frame;
      }));
  Held<ZQT6CtlStd> m_control;
};
