/*
 * Works out single facts the workbook code needs from a drawing, the document or the globals.
 * Reading the document type can also write it back to the document.
 */
#include "drawing/workbook/WorkbookFacts.h"

#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ZerurizProperties.h"
#include "drawing/drawings/kDrawing.h"

namespace {
constexpr UINT kDefaultDrawingNameString = 127;  // "Drawing"
}  // namespace

int CasebookDocType(ICasebookDocument* document)
{
  if (document == nullptr)
    return 0;
  int type = Qry_DocPropertyInt(*document, kDocPropDocType);
  if (type == 0) {
    type = document->DetectDocType();
    // Detection may answer 0 too; that is not stored, so the next call detects again.
    if (type != 0)
      document->SetDocProperty(kDocPropDocType, std::to_string(type));
  }
  return type;
}

bool IsForm(const kDrawing& drawing)
{
  return drawing.Qry_PropertyInt(kDrawing::kPropSceneType) == kDrawing::kSceneForm;
}

std::optional<double> FormPriority(const kDrawing& drawing)
{
  const std::string text = drawing.Qry_Property(WorkbookProp::kFormOrderPrio);
  // No text means no priority, whereas "0" is a priority of 0 and takes part in the ordering.
  if (text.empty())
    return std::nullopt;
  return AtofClassic(text);
}

std::string DefaultDrawingName()
{
  const kGlobals* globals = GetCurrentGlobals();
  std::string name = globals ? globals->GetDefaultDrawingName() : std::string();
  return name.empty() ? LoadResString(kDefaultDrawingNameString) : name;
}

std::unique_ptr<kDrawing> AsDrawing(std::unique_ptr<kShape> shape)
{
  // The cast is unchecked, so the shape must be a drawing; null stays null.
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(shape.release()));
}
