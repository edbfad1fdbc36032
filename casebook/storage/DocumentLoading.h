#pragma once
// The module's document loading helpers: a casebook document from a path of any kind, from one stream
// of a compound file or from one entry of a zip archive, and the workbook or one drawing taken out of
// it; opening a compound file and packing a folder's files into a new one; the loaded zeruriz of a
// file name. Every document is created through the run-time class of CCasebookDoc; whatever is
// returned belongs to the caller. Failures leave a text in `error` and release everything they
// opened. kResult messages of these helpers carry module number 7.

#include "casebook/document/CCasebookDoc.h"

#include <memory>
#include <string>

class CObject;
class ICasebookDocument;
class IDrawing;

namespace storage {
class Storage;
}

inline constexpr int kDocumentLoadingModule = 7;

// Zeruriz load flags: 1 the custom settings file, 2 the navigation file, 4 the custom logo.
inline constexpr unsigned kZerurizCustomSettings = 1;
inline constexpr unsigned kZerurizNavigation = 2;
inline constexpr unsigned kZerurizLogo = 4;

// Loads a zeruriz file and applies what the flags ask: the customizations (flags 1 and 2) and, with
// flag 4 while [Logo] UseCustomLogo is 1, the [Logo] LogoPath image when that file exists. Null on
// failure, with the loader's text and two ERR records: "Error loading <path>" and the text.
std::unique_ptr<CCasebookDoc> LoadZerurizFromFile(const std::string& path, std::string& error, unsigned flags);
// Loads a document; on failure the same ERR records, and with `showMessage` the text in a message box
// when message display is on. The caller never sees the text.
std::unique_ptr<CCasebookDoc> LoadDrawingDocFromFile(const std::string& path, bool showMessage);
// The workbook of the document at the path; null when it does not load or has none.
std::unique_ptr<CObject> LoadWorkbookFromFile(const std::string& path, std::string& error);
// The drawing of that name (letter case counts) of the document at the path, the first drawing for an
// empty name; null, with 5196 "Drawing <name> does not exist in file <path>" when there is none.
std::unique_ptr<IDrawing> LoadDrawingFromFile(const std::string& path, const std::string& drawingName,
                                              std::string& error);
// The document held by the entry of a zip archive, found ignoring letter case; null with "Unable to
// open document file <archive>", "Failed to locate document <entry> in archive <archive>", "Failure
// occurred allocating memory for document decompression" (also for a size the entry cannot have) or
// "Failure occurred decompressing document <entry>", or the loader's text.
std::unique_ptr<CCasebookDoc> LoadDocFromArchive(const std::string& archivePath, const std::string& entryName,
                                                 std::string& error);
std::unique_ptr<CObject> LoadWorkbookFromArchive(const std::string& archivePath, const std::string& entryName,
                                                 std::string& error);
// The compound file opened for reading, exclusive; null with the storage error text of activity
// "OpenCompoundFile" on the path.
std::unique_ptr<storage::Storage> OpenCompoundFile(const std::string& path, std::string& error);
// The document of the storage's stream named by the last component of `name` (after '/' or '\')
// without its extension; null for a null storage, with 7023 and the open's file error cause when the
// stream does not open, or with the loader's text.
std::unique_ptr<CCasebookDoc> LoadDocFromStorage(storage::Storage* storage, const std::string& name,
                                                 std::string& error);
// The document of the storage's stream of exactly that name; null as LoadDocFromStorage.
std::unique_ptr<CCasebookDoc> LoadDocFromStream(storage::Storage* storage, const std::string& streamName,
                                                std::string& error);
std::unique_ptr<CCasebookDoc> LoadDocFromCompoundFile(const std::string& path, const std::string& name,
                                                      std::string& error);
std::unique_ptr<CObject> LoadWorkbookFromCompoundFile(const std::string& path, const std::string& name,
                                                      std::string& error);
// Writes a new compound file holding one stream per file the wildcard path (its last component may
// hold '*' and '?', letter case ignored) matches, in name order, each named by the file's name with
// extension. Files that do not open or whose name is refused as a stream name are skipped. Nothing is
// written, and an existing target is kept, when nothing matches.
void PackFilesToCompoundFile(const std::string& wildcardPath, const std::string& compoundPath);
// The zeruriz of the globals' list whose file name (property 1) equals the name exactly; the list is
// loaded first when empty. Null without a list or a match.
std::shared_ptr<ICasebookDocument> FindZerurizByMasterFile(const std::string& name);
