#pragma once
// The maintenance console's commands that work on documents and the symbol and template libraries. The
// console (CKVSettings::RunMaintenanceCommand) recognises the command words and calls these. Whatever
// they write goes under the application work folder, never to a fixed place of the system.

#include <string>

class kGlobals;

namespace maintenance {

// "xmlexportall": the active casebook as implicit casebook XML in <work folder>/nuvaxexport.xml, with
// no schema location; nothing without an active casebook.
void ExportActiveCasebookXml();
// "newguid": new identifiers for the active casebook, which must be saved and unchanged; the replaced
// identifiers go to the frame of its first view (1837). Every outcome is told in a message box.
void AssignNewGuids();
// "symbols2svg": the composite symbol archive into <work folder>/svg/symbols/thumbnails and .../svg.
void ExportSymbolsToSvg(const kGlobals& globals);
// "templates2svg": the intersection, interchange and curve templates into <work folder>/svg/templates.
void ExportTemplatesToSvg(const kGlobals& globals);
// "aggregatesymbols": the symbol data files packed into <work folder>/symbols.cfa.
void AggregateSymbols(const kGlobals& globals);
// "testaggregation": times loading the symbol data files one by one against loading them from the
// symbol archive of the symbol data folder and reports the symbols the archive lacks.
void TestAggregation(const kGlobals& globals);
// "symbolcolorfix": repairs the gradient shading of the symbol data files and reports how many changed.
void FixSymbolColours(const kGlobals& globals);

// The symbol data folder, <symbols folder>/SymbolData, spelt as installed.
std::string SymbolDataFolder(const kGlobals& globals);
// The application work folder, created when missing; empty (logged) when there is none.
std::string WorkFolder();
// Opens a file or folder with the desktop's program, its absolute path the one argument; the result is
// not checked, nor whether the target exists. An empty path opens nothing.
void OpenWithDesktop(const std::string& path);

}  // namespace maintenance
