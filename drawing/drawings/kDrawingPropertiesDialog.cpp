// The drawing's settings dialog: the options sheet, whose settings change becomes one undoable
// action of the drawing.

#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/events/event_settingsChange.h"

#include <memory>

namespace drawing_properties_dialog {

// Every setting's value as the sheet finds it; null when there is no settings object.
std::unique_ptr<event_settingsChange::Settings> TakeSnapshot()
{
  const CAppCommon* app = GetAppCommon();
  CConfigMgr* config = app != nullptr ? app->GetConfigMgr() : nullptr;
  if (config == nullptr)
    return nullptr;
  const std::unique_ptr<CKVSettings::SettingsMap> snapshot = config->GetSettings()->TakeSettingsSnapshot();
  if (!snapshot)
    return nullptr;
  return std::make_unique<event_settingsChange::Settings>(snapshot->begin(), snapshot->end());
}
}  // namespace drawing_properties_dialog

void kDrawing::Exec_PropertiesDialog(IDrawingWindow* parent, kDrawWndContext* context, UINT firstPage)
{
  const std::unique_ptr<event_settingsChange::Settings> before = drawing_properties_dialog::TakeSnapshot();
  if (!before)
    return;
  // The sheet takes its own title: no caption text is held for it here.
  if (!RunOptionsSheet(parent, {}, context, *this, firstPage) || context == nullptr)
    return;
  event_settingsChange change(context, before.get());
  Exec_SettingsChange(change);
  const CAppCommon* app = GetAppCommon();
  if (IEditorFrame* main = app != nullptr ? app->GetMainWindow() : nullptr)
    main->SendMessageToDescendants(Messages::kOptionsClosed, 0, 0);
}
