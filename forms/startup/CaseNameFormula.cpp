/*
 * Works out a casebook's name from a format by letting a form item evaluate the format as its
 * formula. MakeFormulaPage comes first and puts the item on a page; building, checking and
 * evaluating then take that page and look the item up again by layer and name. The class holds no
 * state between calls: the formula lives in the item, so the same page must be passed through all
 * the steps.
 */
#include "forms/startup/CaseNameFormula.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/formulas/ItemFormulaContext.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/formItem.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"

namespace {
constexpr const char* kItemName = "text1";

// Null when the page is no kDrawing or has no form item of that name on the "Form Entry" layer;
// each caller handles that case.
formItem* TextItemOf(IDrawing& page)
{
  auto* drawing = dynamic_cast<kDrawing*>(&page);
  return drawing != nullptr ? dynamic_cast<formItem*>(drawing->Qry_NamedShapeOnLayer("Form Entry", 0, kItemName))
                            : nullptr;
}

kParentResources ResourcesOf(ICasebookDocument& document, IDrawing& page)
{
  return kParentResources(&document, document.GetWrkBk(), &page, nullptr, nullptr);
}
}  // namespace

std::unique_ptr<IDrawing> CaseNameFormula::MakeFormulaPage(const std::string& pageName, const std::string& format)
{
  auto page = std::make_unique<kDrawing>(pageName, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  page->SetProperty(kPropSceneType, "1");
  kLayer* layer = page->Exec_AddLayer("Form Entry");
  // The text kind when it is registered; its formula side is the form item's own.
  std::unique_ptr<kShape> shape = NewShapeOfClass("fiText");
  auto* item = dynamic_cast<formItem*>(shape.get());
  // Reached when no shape was made for the class name or when the shape is no form item; a plain
  // formItem then carries the formula.
  if (item == nullptr) {
    shape = std::make_unique<formItem>();
    item = static_cast<formItem*>(shape.get());
  }
  item->Exec_SetFigure(cfRect(SRect(0, 100, 200, 0)));
  item->SetProperty(kPropName, kItemName);
  item->SetProperty(kPropFormula, format);
  layer->Exec_AddShape(std::move(shape), false);
  return page;
}

bool CaseNameFormula::BuildFormula(ICasebookDocument& document, IDrawing& page, std::string& constructionErrors)
{
  formItem* item = TextItemOf(page);
  if (item == nullptr)
    return false;
  kParentResources resources = ResourcesOf(document, page);
  item->Exec_BuildFormula(resources, constructionErrors);
  return item->Qry_HasFormula();
}

bool CaseNameFormula::CheckTerms(ICasebookDocument& document, IDrawing& page, std::vector<std::string>& messages)
{
  formItem* item = TextItemOf(page);
  // With no item or no built formula there are no terms to fault, so the answer is true and no
  // message is added; only BuildFormula's result tells that the formula is absent.
  if (item == nullptr || item->Qry_Formula() == nullptr)
    return true;
  kParentResources resources = ResourcesOf(document, page);
  ItemFormulaContext context(*item, resources);
  return item->Qry_Formula()->Qry_CheckTerms(context, messages);
}

std::string CaseNameFormula::FormulaValue(ICasebookDocument& document, IDrawing& page)
{
  formItem* item = TextItemOf(page);
  if (item == nullptr)
    return {};
  kParentResources resources = ResourcesOf(document, page);
  return item->Qry_FormulaValue(resources).value_or(std::string());
}
