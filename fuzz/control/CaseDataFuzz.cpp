// The host's case data: any bytes as the text a script-safe control's SetCaseData hands over, applied
// to a casebook of the drawing model's workbook with a diagram form page (its form entry filled, the
// narrative form replaced, "RECALC" broadcast), and the same bytes as the case data of an older flat
// casebook, converted to today's form.

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/CaseDataXml.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<kWrkBk> WorkbookWithAForm()
{
  auto workbook = std::make_unique<kWrkBk>();
  auto form = std::make_unique<kDrawing>("Diagram Form", kDgmScale());
  form->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  form->Exec_AddLayer("Form Entry");
  workbook->Exec_AppendDrawing(std::move(form));
  workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));
  return workbook;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  ConvertCaseDataXml(text);
  CCasebookDoc document(WorkbookWithAForm());
  ApplyCaseData(document, text, CaseDataSource::TextOnly);
  return 0;
}
