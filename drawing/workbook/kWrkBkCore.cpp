/*
 * Adapts the core's workbook interface to kWrkBk: each call goes through Self() to the derived
 * class, and the arguments and results are converted on the way. Going through Self() matters
 * because several names exist in both classes with different signatures, and the kWrkBk ones are
 * wanted here.
 */
#include "drawing/workbook/kWrkBkCore.h"

#include "core/seams/casebook/ISearchData.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kSearchRequest.h"

namespace {
// Vectors of different element types do not convert to each other, so the ids are copied one by
// one.
std::vector<std::uint32_t> AsCoreIds(const std::vector<DWORD>& ids)
{
  return std::vector<std::uint32_t>(ids.begin(), ids.end());
}
}  // namespace

kWrkBk& kWrkBkCore::Self()
{
  // The cast is unchecked and holds only while kWrkBk is the sole derived class.
  return static_cast<kWrkBk&>(*this);
}

const kWrkBk& kWrkBkCore::Self() const
{
  return static_cast<const kWrkBk&>(*this);
}

IDrawing* kWrkBkCore::LookupByName(const std::string& name)
{
  return Self().Qry_DrawingByName(name);
}

std::vector<std::uint32_t> kWrkBkCore::Qry_DrawingIds() const
{
  std::vector<DWORD> ids;
  Self().Qry_DrawingIds(ids);
  return AsCoreIds(ids);
}

std::vector<std::uint32_t> kWrkBkCore::Qry_FormIds() const
{
  std::vector<DWORD> ids;
  Self().Qry_FormIds(ids);
  return AsCoreIds(ids);
}

IDrawing* kWrkBkCore::Lookup(std::uint32_t id)
{
  return Self().Qry_DrawingById(id);
}

IDrawing* kWrkBkCore::Qry_DrawingByNameOrLabel(const std::string& nameOrLabel, IDrawing* start)
{
  const auto* from = dynamic_cast<const kDrawing*>(start);
  // With a start at index 2 of 5, kWrkBk tries 2, 1, 0, then 3, 4; with 0 it walks from the head.
  return Self().Qry_DrawingByNameOrLabel(nameOrLabel, from != nullptr ? from->Qry_Id() : DWORD{0});
}

void kWrkBkCore::AddDrawing(std::unique_ptr<IDrawing> drawing)
{
  auto* kind = dynamic_cast<kDrawing*>(drawing.get());
  if (kind == nullptr)
    return;
  // Ownership is given up only after the type check, so a rejected drawing is still deleted by its
  // pointer on return.
  drawing.release();
  Self().Exec_AppendDrawing(std::unique_ptr<kDrawing>(kind));
}

int kWrkBkCore::GetDrawingCount() const
{
  return Self().Qry_DrawingCount();
}

std::unique_ptr<IWorkbook> kWrkBkCore::NewEmptyWorkbook() const
{
  return std::make_unique<kWrkBk>();
}

int kWrkBkCore::Exec_SearchDrawings(ISearchData& request, const std::string& label)
{
  kSearchRequest search{request.Qry_SearchText(), {}};
  // The hit count is returned as it comes, separately from the number of result lines copied
  // below.
  const int hits = Self().Qry_FindCount(search, label);
  for (const std::string& result : search.results)
    request.AddResult(result);
  return hits;
}

std::vector<std::unique_ptr<IFormGroup>> kWrkBkCore::Qry_FormGroups()
{
  std::vector<std::unique_ptr<kFormGroup>> groups;
  Self().Qry_FormGroups(groups);
  // The pointers cannot be copied, so move iterators transfer each group into a pointer to its
  // interface.
  return std::vector<std::unique_ptr<IFormGroup>>(std::make_move_iterator(groups.begin()),
                                                  std::make_move_iterator(groups.end()));
}

void kWrkBkCore::Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                                        const std::map<std::string, std::string>& replacements, bool applyToAll)
{
  Self().Exec_ReadLocalization(&document, texts, replacements, applyToAll);
}

void kWrkBkCore::Exec_AddMetadataForm(ICasebookDocument& document)
{
  Self().Exec_CreateMetadataForm(&document);
}
