/*
 * Fills the form-row slots with free functions that start a pass of fiFormRow over the rows and
 * items the drawing hands in. Numbering and key assignment start from a fiFormRow made on the
 * stack, while layout, XML paths and clipping run on the shape passed in and do nothing when it is
 * no fiFormRow.
 */
#include "forms/startup/RowPassServices.h"

#include "drawing/rows/FormRowServices.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/closed/cfRect.h"

namespace {
void CollectBriefingNumbers(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, kBroadcastResources&)
{
  fiFormRow root;
  root.Exec_NumberBriefingItems(rows, items, -1, -1);
}

void LayoutRows(kShape& root, kLayer&, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                int repetition)
{
  if (auto* row = dynamic_cast<fiFormRow*>(&root))
    row->Exec_RecalcRowTree(rows, items, repetition);
}

void LayoutRowsXml(kShape& root, const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int repetition)
{
  if (auto* row = dynamic_cast<fiFormRow*>(&root))
    row->Exec_AssignXmlPaths(rows, items, repetition);
}

void ArrangeRows(const SRect& over, kLayer& layer, const std::vector<kShape*>& rows)
{
  // The root takes the given rectangle as its figure and is destroyed on return, so nothing in the
  // pass may keep a pointer to it.
  fiFormRow root{cfRect(over)};
  root.Exec_AssignDesignKeys(layer, rows);
}

void ClipToArea(kShape& shape, const SRect& area)
{
  if (auto* row = dynamic_cast<fiFormRow*>(&shape))
    row->Exec_ClipToWidth(area);
}
}  // namespace

void FillRowPassServices(FormRowServices& services)
{
  services.collectBriefingItems = CollectBriefingNumbers;
  services.layoutRows = LayoutRows;
  services.layoutRowsXml = LayoutRowsXml;
  services.arrangeRows = ArrangeRows;
  services.clipToArea = ClipToArea;
}

bool RowPassServicesFilled(const FormRowServices& services)
{
  return services.collectBriefingItems && services.layoutRows && services.layoutRowsXml && services.arrangeRows &&
         services.clipToArea;
}
