/*
 * Builds a small casebook in memory, saves it to a temporary file and returns the file's bytes, so
 * a test's drag carries what a real save writes.
 */
#include "control/tests/SymbolBlock.h"

#include "casebook/document/CCasebookDoc.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/kShape.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace control_test {

GlobalBlock SymbolBlock(std::unique_ptr<kShape> member, std::unique_ptr<kShape> dragImage)
{
  // The drawing a symbol drag carries: a site drawing of a "Symbol" and a "Drag Image" layer.
  auto drawing = std::make_unique<kDrawing>("Symbol", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100));
  kLayer* layer = drawing->Exec_AddLayer("Symbol");
  kLayer* dragLayer = drawing->Exec_AddLayer("Drag Image");
  auto workbook = std::make_unique<kWrkBk>();
  // The layer pointers taken above stay valid across the insertion, since moving the unique_ptr
  // passes on ownership without moving the drawing.
  if (layer == nullptr || dragLayer == nullptr || workbook->Exec_InsertDrawingByPriority(std::move(drawing)) == nullptr)
  {
    ADD_FAILURE() << "no symbol drawing";
    return {};
  }
  layer->Exec_AddShape(std::move(member), false);
  if (dragImage)
    dragLayer->Exec_AddShape(std::move(dragImage), false);
  // The shapes go in before this, because the document takes the workbook over here.
  CCasebookDoc document(std::move(workbook));
  const TempFolder folder;
  const std::string path = (folder / "symbol.kvd").string();
  std::string error;
  EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
  // Binary mode keeps the bytes as stored. Declared after folder, the stream is destroyed, and so
  // closed, before the folder is.
  std::ifstream file(path, std::ios::binary);
  std::vector<BYTE> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return GlobalBlock(std::move(bytes));
}

}  // namespace control_test
