// The properties bar as start-up installs it: the frame's bar is the shell's, the general attribute
// panel is registered, and a selected intersection area brings up its own panel through the table.

#include "attributes/ui/panel/AttributePanelInstall.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageLibrary.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "module/probes/ModuleProbes.h"
#include "streets/areas/kSCInt.h"
#include "ui/sidebars/PropertiesBarInstall.h"

#include <memory>

namespace probes {

int PropertiesBar()
{
  if (!IsPropertiesBarInstalled() || !IsAttributePanelInstalled())
    return 0;
  CCasebookDoc document(std::make_unique<kWrkBk>());
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  if (workbook == nullptr)
    return 0;
  kDrawing* drawing = workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));
  kLayer* layer = drawing->Exec_AddLayer("Streets");
  drawing->Exec_ActivateLayer("Streets");
  layer->Exec_AddShape(std::make_unique<kSCInt>(), true);
  kDrawWndContext context;
  // The bar and the panel are built from the layouts of the program's language library.
  if (!EnsureLanguageLibrary(DefaultProgramFolder()))
    return 0;
  return PanelKindShownFor(document, drawing->Qry_Id(), context) == kSCInt::kPropertyDialog ? 1 : 0;
}

}  // namespace probes
