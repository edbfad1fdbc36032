/*
 * Looks the diagram type up in the current language, passing it as both key and fallback text.
 */
#include "symbols/browser/SymbolDiagramLabel.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

std::string SymbolDiagramLabel(const std::string& diagramType)
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetLangString("LayerLabel", diagramType, diagramType) : diagramType;
}
