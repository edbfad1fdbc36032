/*
 * Keeps the installed form editor dialogs in one slot and runs the item property editor from a
 * local copy of them; an empty editor function ends the call with false.
 */
#include "control/framecommands/FormEditorDialogs.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FormEditorDialogs> gFormEditorDialogs;
}  // namespace

FormEditorDialogs SetFormEditorDialogs(FormEditorDialogs services)
{
  return gFormEditorDialogs.Exchange(std::move(services));
}

FormEditorDialogs GetFormEditorDialogs()
{
  return gFormEditorDialogs.Get();
}

bool EditFormItemProperties(CCasebookDoc& document, kDrawing& form)
{
  const FormEditorDialogs dialogs = gFormEditorDialogs.Get();
  return dialogs.editItemProperties && dialogs.editItemProperties(document, form);
}
