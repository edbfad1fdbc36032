// What the link symbol does in the editor: following its link on a double click, its own context
// menu, telling the window's frame when a link to a casebook item enters or leaves a drawing, and
// showing the linked attachment's exhibit label as its label.
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/ConfirmedOpen.h"
#include "drawing/attachments/kAttachColl.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/LinkedItemServices.h"
#include "shapes/styles/ksText.h"
#include "shell/OpenWithUserProgram.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
// What the frame learns of a link to a casebook item: it left the drawing, or it is (again) in it.
constexpr WPARAM kLinkRemoved = 0;
constexpr WPARAM kLinkPresent = 1;

// The stored path of a linked file (written with backslashes where the casebook was made) as a path
// of this system.
std::string NativeLinkPath(std::string stored)
{
  std::replace(stored.begin(), stored.end(), '\\', '/');
  return stored;
}
}  // namespace

void kLinkSymb::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (event.kind) {
  case event_mouse::kLeftDoubleClick:
    if (m_linkKind == kFileLink && !m_filePath.empty()) {
      Exec_OpenFile();
    } else if (Qry_LinksItem()) {
      // The application shows the item when the link sits in a window; the click ends here either way.
      if (event.context != nullptr && event.context->Qry_Window() != nullptr)
        ShowLinkedItem(m_linkTarget);
      return;
    }
    Exec_MouseEvent(event, machine);
    return;
  case event_mouse::kRightUp:
    if (event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(kContextMenu), event.point);
    return;
  default:
    Exec_MouseEvent(event, machine);
    return;
  }
}

void kLinkSymb::Exec_OpenFile() const
{
  // The casebook may come from anyone: only an existing regular file opens, and one that would run
  // only after the user agreed.
  const std::string path = NativeLinkPath(m_filePath);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    QLOG(kLogWarning) << "The linked file " << path << " is missing or no regular file; nothing opened";
    return;
  }
  if (!ConfirmOpeningFile(path, std::filesystem::path(path).filename().string()))
    return;
  if (!OpenWithUserProgram(path))
    QLOG(kLogWarning) << "No program opened the linked file " << path;
}

void kLinkSymb::Ntfy_linkEdited(kDrawWndContext& context, int& linkCounter, WPARAM state) const
{
  if (!Qry_LinksItem())
    return;
  ++linkCounter;
  IDrawingWindow* window = context.Qry_Window();
  if (window == nullptr)
    return;
  // The frame's handler takes the copy over; a message that could not be posted leaves it here.
  auto target = std::make_unique<std::string>(m_linkTarget);
  if (window->PostToParentFrame(Messages::kLinkEdited, state, reinterpret_cast<LPARAM>(target.get())))
    target.release();
}

void kLinkSymb::Ntfy_added(kDrawWndContext& context, int& linkCounter, const kShapePath&)
{
  Ntfy_linkEdited(context, linkCounter, kLinkPresent);
}

void kLinkSymb::Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath&)
{
  Ntfy_linkEdited(context, linkCounter, kLinkRemoved);
}

void kLinkSymb::Ntfy_reinserted(kDrawWndContext& context, int& linkCounter, const kShapePath&)
{
  Ntfy_linkEdited(context, linkCounter, kLinkPresent);
}

void kLinkSymb::Draw(SDC& dc)
{
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t drawingId = 0;
  if (ksText* text = Qry_Style().Qry_Text();
      text != nullptr && dc.Qry_DocContext(document, attachments, workbook, drawingId) && attachments != nullptr)
  {
    // A target that names no attachment (a scene) keeps the label it has.
    if (const std::string label = attachments->Qry_ExhibitLabel(m_linkTarget, false); !label.empty())
      text->SetText(label);
  }
  kRSymb::Draw(dc);
}
