/*
 * Replaces a drawing's whole contents with a template and makes this undoable by swapping
 * whole-drawing snapshots. Exec_Do takes its route from the after snapshot: while that is empty
 * the dialog runs, a source drawing is loaded, conformed to the drawing's name and copied over;
 * once it is filled, it is simply loaded back without a dialog. Exec_Undo loads the before
 * snapshot. Each route that changes the contents also sets the view to the new scale and posts a
 * zoom to fit.
 */
#include "drawing/editcommands/kCmdSelectTemplate.h"

#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/kResourcePath.h"
#include "core/files/FileHelpers.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/FolderMacros.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/LoadedWorkbook.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"

#include <array>
#include <map>
#include <utility>

IMPLEMENT_DYNAMIC(kCmdSelectTemplate, kCmd)

namespace select_template {
namespace {
constexpr WORD kPropNextAreaNumber = 1018;
constexpr WORD kPropAreaNumbering = 1019;
constexpr WORD kPropTemplateFolder = 1025;
// Label, form group name and id, zeruriz name, display width and height.
constexpr std::array<WORD, 6> kSurvivingProperties = {18, 77, 78, 1003, 1008, 1009};
constexpr const char* kMapLayer = "Map";

IEditorFrame* MainWindow()
{
  const CAppCommon* app = GetAppCommon();
  return app != nullptr ? app->GetMainWindow() : nullptr;
}

// Tells the diagram editor views below the main window that the drawing's layers changed; the
// second parameter marks a structure template.
void NotifyLayersChanged(bool structure)
{
  if (IEditorFrame* main = MainWindow())
    main->SendMessageToDescendants(Messages::kLayersChanged, 1, structure ? 1 : 0);
}

void RefreshFramePane()
{
  IEditorFrame* main = MainWindow();
  if (main == nullptr)
    return;
  main->SendMessage(Messages::kNavigatorChanged, 0, 0);
  if (main->IsEditorFrame())
    main->SendMessageToSidePane(Messages::kRebuildTabs, 0, 0);
}

// The attachments' links may point into the drawing that is replaced.
void NoteAttachmentChange(kDrawWndContext& context)
{
  SDC* dc = Qry_EventDC(&context);
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t drawingId = 0;
  // Qry_DocContext takes all four variables, but only the attachments are used. Without a drawing
  // context, a document context or attachments nothing is noted.
  if (dc != nullptr && dc->Qry_DocContext(document, attachments, workbook, drawingId) && attachments != nullptr)
    attachments->Exec_NoteChange();
}

// The window shows the drawing at its new scale, unzoomed, then zooms to fit once the window runs
// the posted command.
void ShowAtScale(kDrawing& drawing, kDrawWndContext& context)
{
  if (SDC* dc = Qry_EventDC(&context))
    dc->SetScale(drawing.Qry_Scale(), 1.0);
}

void ZoomToFit(kDrawWndContext& context)
{
  // Posted, not sent, so the zoom runs only after the current command has returned to the message
  // loop and the new contents and scale are in place.
  context.PostMessage(Messages::kCommand, Commands::kZoomToFit, 0);
}

// The first drawing of the casebook file, taken out of it; null when it does not load or has none.
std::unique_ptr<kDrawing> FirstDrawingOf(const std::string& path)
{
  // The loaded workbook lives only in this function, so the drawing is detached from it and handed
  // to the caller as its owner.
  const LoadedWorkbook loaded = LoadWorkbookFile(path);
  const kDrawing* first = loaded.workbook ? loaded.workbook->Qry_DrawingAt(0) : nullptr;
  return first ? loaded.workbook->Exec_DetachDrawing(first->Qry_Id()) : nullptr;
}

// The drawing takes the source's contents (name, layers, scale, icon; no history) and keeps its own
// identity properties.
void ReplaceContents(kDrawing& drawing, const kDrawing& source)
{
  // The properties have to be read before the assignment, which overwrites them with the source's.
  // A property read as empty text is written back as empty text, so the source's value does not
  // show through.
  std::map<WORD, std::string> kept;
  for (const WORD number : kSurvivingProperties)
    kept[number] = drawing.Qry_Property(number);
  drawing = source;
  for (const auto& [number, text] : kept)
    drawing.SetProperty(number, text);
}
}  // namespace
}  // namespace select_template

kCmdSelectTemplate::kCmdSelectTemplate(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description)
    : kCmd(drawing, std::move(path), kTitle, description)
{}

int kCmdSelectTemplate::Exec_Do(kDrawWndContext& context)
{
  auto* drawing = dynamic_cast<kDrawing*>(Qry_Drawing());
  int done = 0;
  // After a cancelled first run the after snapshot is still empty, so the next call opens the
  // dialog again.
  if (drawing != nullptr)
    done = m_after ? Exec_Redo(*drawing, context) : Exec_FirstDo(*drawing, context);
  // Runs for every outcome, also when the dialog was cancelled or the command's drawing is no
  // kDrawing.
  select_template::RefreshFramePane();
  return done;
}

std::unique_ptr<kDrawing> kCmdSelectTemplate::Qry_ChosenDrawing(const std::string& drawingName,
                                                                const TemplateChoice& choice, kDrawWndContext& context)
{
  using namespace select_template;
  if (!choice.path.empty()) {
    std::unique_ptr<kDrawing> chosen = FirstDrawingOf(choice.path);
    // A chosen file that gives no drawing ends the search. The fallbacks below serve only an empty
    // path, so the user never gets a different template from the one picked.
    if (!chosen)
      return nullptr;
    const kLayer* map = chosen->Qry_Layer(kMapLayer);
    if (map != nullptr && map->Qry_Bounds().IsEmpty())
      chosen->Exec_DetachLayer(kMapLayer);
    chosen->Exec_Conform(drawingName, choice.conform);
    return chosen;
  }
  // Without a choice: the window's default template, else a blank drawing of the scene type.
  const std::string defaultTemplate = ExpandFolderMacros(context.Qry_DefaultTemplate());
  std::unique_ptr<kDrawing> chosen;
  if (!defaultTemplate.empty() && FileExists(defaultTemplate))
    chosen = FirstDrawingOf(defaultTemplate);
  // A default template that is unset, missing or gives no drawing ends here, in a blank drawing of
  // the scene type.
  if (!chosen)
    chosen = kDrawing::CreateForSceneType(choice.sceneType);
  if (chosen)
    chosen->Exec_Conform(drawingName, 0);
  return chosen;
}

int kCmdSelectTemplate::Exec_FirstDo(kDrawing& drawing, kDrawWndContext& context)
{
  using namespace select_template;
  drawing.Exec_ResetHandles();
  // Taken once and kept: a cancelled dialog leaves it filled, and a later run must not replace the
  // state undo goes back to.
  if (!m_before)
    m_before = drawing.SaveToGlobalMem();
  TemplateChoice choice;
  if (!RunSelectTemplateDialog(context, drawing, choice))
    return 0;
  NoteAttachmentChange(context);
  const std::unique_ptr<kDrawing> chosen = Qry_ChosenDrawing(drawing.GetName(), choice, context);
  if (!chosen)
    return 0;
  ReplaceContents(drawing, *chosen);
  // Only a template from a file sets these properties. They come after ReplaceContents, whose
  // assignment would overwrite them, and before the after snapshot, so that redo brings them back
  // too.
  if (!choice.path.empty()) {
    drawing.SetPropertyInt(kPropNextAreaNumber, 1);
    drawing.SetPropertyInt(kPropAreaNumbering, 1);
    kResourcePath file;
    if (file.SetPath(choice.path))
      drawing.SetProperty(kPropTemplateFolder, file.GetParentFolder());
  }
  ShowAtScale(drawing, context);
  // The whole path is searched without regard to case, folders included: "D:\Structures\House"
  // counts as a structure template. An empty path does not.
  NotifyLayersChanged(TextUtil::ToLower(choice.path).find("struct") != std::string::npos);
  m_after = drawing.SaveToGlobalMem();
  ZoomToFit(context);
  return 1;
}

int kCmdSelectTemplate::Exec_Redo(kDrawing& drawing, kDrawWndContext& context)
{
  using namespace select_template;
  // The name is read before the load replaces the layers, so that the layer active now can be made
  // active again afterwards.
  const std::string active = drawing.Qry_ActiveLayerName();
  drawing.LoadFromGlobalMem(m_after);
  ShowAtScale(drawing, context);
  drawing.Exec_ActivateLayer(active, context);
  ZoomToFit(context);
  return 1;
}

void kCmdSelectTemplate::Exec_Undo(kDrawWndContext& context)
{
  using namespace select_template;
  auto* drawing = dynamic_cast<kDrawing*>(Qry_Drawing());
  if (drawing != nullptr) {
    drawing->Exec_ResetHandles();
    if (!m_after)
      m_after = drawing->SaveToGlobalMem();
    if (m_before) {
      NoteAttachmentChange(context);
      const std::string active = drawing->Qry_ActiveLayerName();
      drawing->LoadFromGlobalMem(m_before);
      ShowAtScale(*drawing, context);
      // The layer active under the template may not exist in the earlier contents; the first layer
      // then becomes active instead.
      if (drawing->Qry_Layer(active) != nullptr)
        drawing->Exec_ActivateLayer(active, context);
      else
        drawing->Exec_ActivateLayerAt(0, context);
      NotifyLayersChanged(false);
      ZoomToFit(context);
    }
  }
  RefreshFramePane();
}
