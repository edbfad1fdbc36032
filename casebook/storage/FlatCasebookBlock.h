#pragma once
// A workbook as the flat "Contents" layout of a casebook in memory: what a drawing dragged out of a
// palette carries under the shape format, and what the drop targets read back
// (CCasebookDoc::CreateFromMemory).

#include "afx/GlobalBlock.h"

#include <memory>

class CCasebookDoc;
class kWrkBk;

// The header and workbook of the document, in a block that grows by 512 bytes; null when writing
// fails. What a symbol dragged out of the symbol browser carries.
GlobalBlock WriteCasebookBlock(CCasebookDoc& document);
// WriteCasebookBlock of a new casebook document holding the workbook.
GlobalBlock WriteFlatCasebookBlock(std::unique_ptr<kWrkBk> workbook);
// Installs WriteFlatCasebookBlock as the drawing model's flat casebook writer (SetFlatCasebookServices).
void InstallFlatCasebookWriter();
