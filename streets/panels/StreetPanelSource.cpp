/*
 * Resolves a street panel's target afresh on each call: document to workbook, workbook to drawing
 * by name, drawing to shape by id path, with null passed on at each stage. The colour, profile and
 * send calls take the drawing by reference, so a caller first needs a non-null result from the
 * drawing lookup.
 */
#include "streets/panels/StreetPanelSource.h"

#include "core/display/viColor.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/events/event_shapeAttrib.h"

StreetPanelSource::StreetPanelSource(ICasebookDocument* document, std::string drawingName, std::vector<DWORD> path,
                                     kDrawWndContext* context)
    : m_document(document), m_drawingName(std::move(drawingName)), m_path(std::move(path)), m_context(context)
{}

kDrawing* StreetPanelSource::Qry_Drawing() const
{
  IWorkbook* workbook = m_document != nullptr ? m_document->GetWrkBk() : nullptr;
  // The cast also turns a workbook entry of that name which is not a kDrawing into null.
  return workbook != nullptr ? dynamic_cast<kDrawing*>(workbook->LookupByName(m_drawingName)) : nullptr;
}

kShape* StreetPanelSource::Qry_Shape() const
{
  kDrawing* drawing = Qry_Drawing();
  return drawing != nullptr && !m_path.empty() ? drawing->Qry_FindByPath(m_path) : nullptr;
}

int StreetPanelSource::Qry_LineColour(kDrawing& drawing) const
{
  viColor colour;
  bool inherited = false;
  drawing.Qry_PathLineColor(colour, m_path, inherited);
  const int value = static_cast<int>(colour.Qry_RGB());
  // 0x1000000 lies just above the 24-bit colours, so it becomes 0 while 0x0000FF passes unchanged.
  return value == kNoColour ? 0 : value;
}

int StreetPanelSource::Qry_Profile(kDrawing& drawing) const
{
  bool inherited = false;
  return drawing.Qry_PathProfile(m_path, inherited);
}

int StreetPanelSource::Exec_Send(kDrawing& drawing, const std::string& keyword, int first, int second,
                                 const std::vector<DWORD>& path)
{
  event_shapeAttrib event(m_context, keyword, "", "", "", first, second, 0);
  return drawing.Exec_ShapeAttrib(event, path);
}
