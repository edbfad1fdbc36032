// The workbook's queries that ask its drawings: evidence links, search matches, identifiers and the
// painting of one layer.

#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/workbook/kWrkBkColl.h"

namespace {

// Person, site, circuit and vehicle drawings hold evidence links.
bool HoldsEvidence(const kDrawing& drawing)
{
  const int type = drawing.Qry_SceneType();
  // The test is a numeric range, so a kind whose value falls between these two bounds counts as
  // well; reordering the scene kinds would change which drawings are asked for links.
  return type >= kDrawing::kScenePerson && type <= kDrawing::kSceneVehicle;
}
}  // namespace

void kWrkBk::Qry_EvidLinks(std::vector<std::unique_ptr<kEvidLink>>& links)
{
  for (const auto& member : m_drawings.Qry_Members()) {
    auto& drawing = static_cast<kDrawing&>(*member);
    if (HoldsEvidence(drawing))
      drawing.Qry_EvidenceLinks(links);
  }
}

// The one request goes by reference through the drawings in turn, so whatever one drawing changes
// in it is there for the next. An empty workbook gives 0.
int kWrkBk::Qry_FindCount(kSearchRequest& request, const std::string& location)
{
  int matches = 0;
  for (const auto& member : m_drawings.Qry_Members())
    matches += static_cast<kDrawing&>(*member).Qry_MatchCount(request, location);
  return matches;
}

bool kWrkBk::Qry_DrawingIdsByName(const std::string& drawingName, std::vector<DWORD>& ids)
{
  kDrawing* drawing = Qry_DrawingByName(drawingName);
  // False can mean that no drawing has the name, in which case ids is left as it was, or that the
  // drawing's own collecting returned false.
  return drawing != nullptr && drawing->Qry_CollectIds(ids);
}

int kWrkBk::Exec_DrawDrawingLayer(SDC& dc, const std::string& drawingName, const std::string& layerName,
                                  const SPoint* position)
{
  kDrawing* drawing = Qry_DrawingByName(drawingName);
  if (drawing == nullptr)
    return 0;
  return drawing->Draw_Layer(dc, layerName, position != nullptr ? *position : SPoint());
}

int kWrkBkColl::Qry_FindCount(kSearchRequest& request, const std::string& location)
{
  int matches = 0;
  // Each workbook's matches are placed under its own name: with location "Case", a workbook named
  // "Photos" is searched as "Case|Attachments|Photos".
  for (const auto& workbook : m_workbooks)
    matches += workbook->Qry_FindCount(request, location + "|Attachments|" + workbook->Qry_Property(kPropName));
  return matches;
}
