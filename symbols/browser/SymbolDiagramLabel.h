#pragma once
// The diagram a browser tells the symbol library about: the language's label of the diagram type, so
// that a layer change and a search choose the symbols of the same diagram in every language.

#include <string>

// The label of section "LayerLabel" keyed by the diagram type's name (DiagramUtil::DiagramTypeToString);
// the name itself when the language has no label or there are no current globals.
std::string SymbolDiagramLabel(const std::string& diagramType);
