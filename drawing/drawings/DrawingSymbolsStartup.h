#pragma once
// What start-up installs of the drawings for the symbol rings: a symbol shape built from a drawing
// at a scale (kDrawing::Exec_MakeSymbol).

void InstallDrawingSymbols();
