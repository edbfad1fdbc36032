#include "SampleCasebook.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes/kinds/kCfWrap.h"

#include <memory>

namespace sample_casebook {

constexpr WORD kPropSceneType = 82;
constexpr int kSceneTypeForm = 1;
constexpr int kSceneTypeDiagram = 3;
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

std::unique_ptr<kDrawing> Page(const std::string& name, int sceneType)
{
  auto drawing = std::make_unique<kDrawing>(name, kInchScale);
  drawing->SetPropertyInt(kPropSceneType, sceneType);
  return drawing;
}

}  // namespace sample_casebook

const std::vector<SampleShape>& SampleShapes()
{
  static const std::vector<SampleShape> shapes = {
      {SRect(0, 100, 100, 0), 0x0000FF},
      {SRect(150, 50, 250, 0), 0xFF0000},
      {SRect(300, 100, 400, 0), 0x00FF00},
  };
  return shapes;
}

bool WriteSampleCasebook(const std::string& path, std::string& error)
{
  using namespace sample_casebook;
  // A casebook stores its custom lists, whose collection the module's start-up installs.
  InstallCustomLists();
  CCasebookDoc document;
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  if (!workbook) {
    error = "the document's workbook is not the drawing model's";
    return false;
  }
  auto form = Page("Diagram Form", kSceneTypeForm);
  form->Exec_AddLayer("Form Entry");
  workbook->Exec_AppendDrawing(std::move(form));
  auto scene = Page("Scene 1", kSceneTypeDiagram);
  kLayer* streets = scene->Exec_AddLayer("Streets");
  for (const SampleShape& sample : SampleShapes()) {
    auto shape = std::make_unique<kCfWrap>(sample.bounds);
    shape->Qry_Style().SetFill(sample.colour, 1, std::int16_t{0});
    shape->Qry_Style().SetLineColor(sample.colour, std::int16_t{0});
    streets->Exec_AddShape(std::move(shape), false);
  }
  workbook->Exec_AppendDrawing(std::move(scene));
  document.SetDocPropertyInt(CCasebookDoc::kPropDocType, 7);
  const kResult stored = StoreCasebookToFile(document, path, false, false);
  error = stored.m_msgText;
  return stored.m_ok;
}
