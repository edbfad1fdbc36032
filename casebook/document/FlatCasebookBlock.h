#pragma once
// A workbook as the flat "Contents" layout of a casebook in memory: what a drawing dragged out of a
// palette carries under the shape format, and what the drop targets read back
// (CCasebookDoc::CreateFromMemory).

#include "afx/GlobalBlock.h"

#include <memory>

class kWrkBk;

// The header and workbook of a new casebook document holding the workbook, in a block that grows by
// 512 bytes; null when writing fails.
GlobalBlock WriteFlatCasebookBlock(std::unique_ptr<kWrkBk> workbook);
// Installs WriteFlatCasebookBlock as the drawing model's flat casebook writer (g_flatCasebook).
void InstallFlatCasebookWriter();
