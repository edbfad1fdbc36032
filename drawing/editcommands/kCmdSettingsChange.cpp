/*
 * Makes a settings change undoable by passing the state to return to between m_a and m_b. The
 * first Exec_Do finds m_b empty and only refreshes, since the new values are already in the
 * settings. From then on each undo or redo stores the current values in one member, writes the
 * other back and empties it, so just one of them is filled. Both directions end in Refresh.
 */
#include "drawing/editcommands/kCmdSettingsChange.h"

#include "core/app/CAppCommon.h"
#include "core/globals/CConfigMgr.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/commands/ICmdDrawing.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"

#include <utility>

IMPLEMENT_DYNAMIC(kCmdSettingsChange, kCmd)

namespace settings_change {
// The code of message 1725 that has the grid bar draw itself again.
constexpr int kGridRefresh = 0;

CConfigMgr* ConfigMgr()
{
  const CAppCommon* app = GetAppCommon();
  return app != nullptr ? app->GetConfigMgr() : nullptr;
}
}  // namespace settings_change

kCmdSettingsChange::kCmdSettingsChange(ICmdDrawing* drawing, std::vector<DWORD> path, CKVSettings::SettingsMap before,
                                       const std::string& description)
    : kCmd(drawing, std::move(path), kTitle, description),
      m_a(std::make_unique<CKVSettings::SettingsMap>(std::move(before)))
{}

int kCmdSettingsChange::Exec_Do(kDrawWndContext& context)
{
  if (!m_b) {
    Refresh(context);
    if (Qry_Drawing() != nullptr)
      Qry_Drawing()->Exec_DeselectAll(context);
    return 1;
  }
  // Redo: B holds the values from after the change; A keeps the ones it replaces.
  Swap(m_b, m_a);
  Refresh(context);
  return 1;
}

void kCmdSettingsChange::Exec_Undo(kDrawWndContext& context)
{
  Swap(m_a, m_b);
  Refresh(context);
}

void kCmdSettingsChange::Swap(std::unique_ptr<CKVSettings::SettingsMap>& restore,
                              std::unique_ptr<CKVSettings::SettingsMap>& keep)
{
  CConfigMgr* config = settings_change::ConfigMgr();
  // With no configuration manager or no snapshot both members stay as they are. A second undo in a
  // row, for example, finds m_a already emptied and changes no setting.
  if (config == nullptr || !restore)
    return;
  CKVSettings& settings = *config->GetSettings();
  // The current values must be captured before the write, or the opposite step would have nothing
  // to return to.
  keep = settings.TakeSettingsSnapshot();
  settings.ApplySettingsSnapshot(*restore);
  restore.reset();
}

void kCmdSettingsChange::Refresh(kDrawWndContext& context) const
{
  // The cached values are renewed before the window is invalidated, so that the repaint already
  // uses the restored settings.
  if (CConfigMgr* config = settings_change::ConfigMgr())
    config->GetGlobals()->RefreshIniSettings();
  context.InvalidateWindow();
  if (IDrawingWindow* window = context.Qry_Window())
    window->Exec_NotifyGrid(settings_change::kGridRefresh);
  RefreshGrayInactiveLayers(context);
}

void RefreshGrayInactiveLayers(kDrawWndContext& context)
{
  SDC* dc = Qry_EventDC(&context);
  if (dc == nullptr)
    return;
  bool grey = IniReadInt("Visual", "GrayInactiveLayers", 1) != 0;
  if (const ICasebookDocument* document = context.Qry_Document(); document != nullptr && document->Qry_IsViewOnly())
    grey = false;
  // Without a difference there is no invalidation from here, so callers can run this after any
  // change.
  if (grey == dc->Qry_GrayInactiveLayers())
    return;
  dc->SetGrayInactiveLayers(grey);
  context.InvalidateWindow();
}
