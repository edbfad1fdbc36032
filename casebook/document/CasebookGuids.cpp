// GUID assignment before a zeruriz master is stored: its form items, the zeruriz itself and its forms.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "core/base/GuidText.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "shapes/events/kBroadcastResources.h"

namespace {

constexpr std::uint16_t kPropZerurizGuid = 33;

// Broadcasts the notification with an empty argument through the workbook, unless the document is a
// casebook with form pages.
void BroadcastUnlessCasebook(CCasebookDoc& document, const char* name)
{
  if (document.GetDocType() == CCasebookDoc::kDocTypeCasebook)
    return;
  if (IWorkbook* workbook = document.GetWrkBk()) {
    kBroadcastResources resources;
    workbook->Ntfy_broadcast(name, {}, resources);
  }
}

}  // namespace

void CCasebookDoc::BroadcastAssignGuids()
{
  BroadcastUnlessCasebook(*this, "ASSIGN_GUIDS");
}

void CCasebookDoc::BroadcastIgnoreFlags()
{
  BroadcastUnlessCasebook(*this, "CC_IGNORE");
}

void CCasebookDoc::EnsureZerurizGuid()
{
  if (GetDocType() == kDocTypeCasebook)
    return;
  if (GetDocProperty(kPropZerurizGuid).empty())
    SetDocProperty(kPropZerurizGuid, CreateGuidString());
}

void CCasebookDoc::EnsureFormGuids()
{
  if (GetDocType() == kDocTypeCasebook)
    return;
  IWorkbook* workbook = GetWrkBk();
  if (!workbook)
    return;
  for (const std::uint32_t id : workbook->Qry_DrawingIds()) {
    IDrawing* drawing = workbook->Lookup(id);
    if (drawing && IsFormPage(*drawing) && drawing->Qry_Property(kPropFormGuid).empty())
      drawing->SetProperty(kPropFormGuid, CreateGuidString());
  }
}
