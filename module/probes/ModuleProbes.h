#pragma once
// What the module tests ask of a loaded module: each probe looks at what start-up installed and
// answers 1 when it is there and acts on real objects as it should, else 0; the counters answer their
// count. The probes are linked only into the tests' build of the module (libQuendaProbed.so), which
// finds them by name (ProbeTable.cpp); the shipped libQuenda.so holds none of them.

namespace probes {

// Shapes: closed figures, lines, callouts, craters, linear symbols, fills and the shape commands.
int ClosedShapes();
int LineShapes();
int Callouts();
int Craters();
int LinearSymbols();
int FillXml();
int ShapeCommands();

// Symbols and the libraries.
int SymbolShapes();
int SymbolKinds();
int ArticulatedSymbols();
int SymbolLibrary();
int TemplateLibrary();

// The properties bar and the attribute panels it makes: a selected intersection area shows its panel.
int PropertiesBar();

// Streets and their layer.
int Streets();
int StreetLayer();

// Structures, their openings, circuits and form layouts.
int Structures();
int Openings();
int FormLayouts();

// The module object: its Lua engine, its document manager and the documents it counts and closes.
int LuaEngine();
int DocumentManager();
int CloseAllDocuments();
int OpenDocumentCount();
// The spelling library's manager, and whether it checks words (after the first control started it).
int SpellManager();
int SpellChecking();
// The camera manager over scripted cameras: the tools host's count and the listing, and a camera left
// current for the unload to let go.
int CameraManager();

// The services start-up hands the lower layers: windows, zerurizs, the file prompt, the templates'
// windows.
int PointEditor();
int WindowProviders();
int ZerurizRowSource();
int WorkbookImport();
int MaintenanceBatches();
int ZerurizList();
int OpenFilePrompt();
int TemplateWindows();
// An editor frame built now carries the shell's four backstage pages, laid out from the program's
// language library.
int BackstageFramePages();
int ImageServices();
// The desktop file types after start-up, with a display.
int FileTypes();
int DxfImporter();
// The casebook document imports mobile archives through the exchange library's importer.
int MobileArchiveImporter();
// The thumbnail factory and the exports' conversion settings: a thumbnail loaded through the core's
// slot and a section's format named by the image format table.
int ThumbnailServices();
// A write past the file-size limit in a thread of the module's fails with EFBIG once pictures were
// read: the process lives on.
int SizeLimitInEveryThread();
// The module object's casebook server client is the exchange library's, and the load's TLS step ran.
int CasebookCloud();
// The shell's small controls: the pattern names' refreshes, and a spinner the street panels make
// through their maker slot that steps their handler.
int ShellControls();

}  // namespace probes
