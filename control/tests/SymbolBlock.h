#pragma once
// A symbol casebook as a symbol drag carries it under the shape format.

#include "afx/GlobalBlock.h"

#include <memory>

class kShape;

namespace control_test {

// The stored bytes of a symbol casebook whose "Symbol" layer holds the shape and whose "Drag Image"
// layer holds the drag image, when there is one; null, with a test
// failure, when it cannot be made. The casebook's parts (CasebookTestParts with the drawing model's
// workbook) must be installed, for writing as for reading it back.
GlobalBlock SymbolBlock(std::unique_ptr<kShape> member, std::unique_ptr<kShape> dragImage = nullptr);

}  // namespace control_test
