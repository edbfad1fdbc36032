/*
 * Turns a path, a zip entry or a stream of a compound file into a loaded document, and takes the
 * workbook or a single drawing out of one. The loads all end in one of the two LoadDocument
 * helpers, which create an empty document, fill it and hand it over only if the fill succeeds.
 * Compound files go from file to storage to stream to document, while a zip entry is first
 * unpacked into memory. A null from one stage passes through the next, which leaves the first
 * error text standing. Packing goes the other way, from loose files to streams.
 */
#include "casebook/storage/DocumentLoading.h"

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileUtil.h"
#include "core/files/ZipItemReading.h"
#include "core/files/ZipUtil.h"
#include "core/language/MessageTexts.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "storage/PartFile.h"
#include "storage/Storage.h"

#include <filesystem>

namespace {

constexpr UINT kStrDrawingMissing = 5196;
constexpr UINT kStrStreamOpenFailed = 7023;
// The line the storage error text of OpenCompoundFile names.
constexpr int kOpenCompoundFileLine = 3782;

// The created object changes owner only after the cast has succeeded. If the cast fails, the first
// pointer still holds the object and deletes it.
std::unique_ptr<CCasebookDoc> NewDocument()
{
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CCasebookDoc)->CreateObject());
  auto* document = dynamic_cast<CCasebookDoc*>(created.get());
  if (!document)
    return nullptr;
  created.release();
  return std::unique_ptr<CCasebookDoc>(document);
}

// A new document loaded from the path; null when it cannot be made or does not load.
std::unique_ptr<CCasebookDoc> LoadDocument(const std::string& path, std::string& error)
{
  std::unique_ptr<CCasebookDoc> document = NewDocument();
  if (!document || !document->LoadFromPath(path, error))
    return nullptr;
  return document;
}

// A new document loaded from the open file; null when it cannot be made or does not load.
std::unique_ptr<CCasebookDoc> LoadDocument(CFile& file, std::string& error)
{
  std::unique_ptr<CCasebookDoc> document = NewDocument();
  if (!document || !document->LoadFromFile(file, error))
    return nullptr;
  return document;
}

void LogLoadFailure(const std::string& path, const std::string& error)
{
  QLOG(kLogError) << "Error loading " << path;
  QLOG(kLogError) << error;
}

// The document is taken by value and so ends with this call; the workbook has to be detached first
// to outlive it. A null document gives a null workbook, which lets callers pass a failed load
// straight in.
std::unique_ptr<CObject> TakeWorkbook(std::unique_ptr<CCasebookDoc> document)
{
  return document ? document->DetachWorkbook() : nullptr;
}

// Closes the archive when the scope ends.
struct ArchiveCloser {
  void operator()(ZipUtil::ZipArchive* zip) const { ZipUtil::CloseArchive(zip); }
};

// The stored name's last component after either separator, without its extension.
std::string StreamNameOf(const std::string& name)
{
  // For a/b\Plan.v2.ext the last separator is at 3, leaving Plan.v2.ext, and cutting at the last
  // dot gives Plan.v2. A name whose only dot comes first, such as .ext, is kept whole instead of
  // becoming empty.
  const std::size_t start = name.find_last_of("/\\");
  const std::string file = start == std::string::npos ? name : name.substr(start + 1);
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

std::unique_ptr<CCasebookDoc> LoadZerurizFromFile(const std::string& path, std::string& error, unsigned flags)
{
  error.clear();
  std::unique_ptr<CCasebookDoc> document = LoadDocument(path, error);
  if (!document) {
    LogLoadFailure(path, error);
    return nullptr;
  }
  // Either bit is enough to make the call, and the flags go along whole, so the callee has to pick
  // out the bits it handles.
  if (flags & (kZerurizCustomSettings | kZerurizNavigation))
    document->LoadZerurizCustomizations(flags);
  // The settings are read only when the logo was asked for. A missing entry counts as 0, and
  // values other than 1 leave the logo alone, as does a path that is empty or names no existing
  // file.
  if ((flags & kZerurizLogo) && IniReadInt("Logo", "UseCustomLogo", 0) == 1) {
    const std::string logo = IniReadString("Logo", "LogoPath", "");
    if (!logo.empty() && FileExists(logo))
      document->Attachments_SetLogo(logo);
  }
  return document;
}

// The failure is logged in either case; the message box needs both the caller's wish and the
// global message switch.
std::unique_ptr<CCasebookDoc> LoadDrawingDocFromFile(const std::string& path, bool showMessage)
{
  std::string error;
  std::unique_ptr<CCasebookDoc> document = LoadDocument(path, error);
  if (document)
    return document;
  LogLoadFailure(path, error);
  if (showMessage && IsMessageDisplayOn())
    AfxMessageBox(error, MB_OK);
  return nullptr;
}

// The error is cleared first, so a null result with an empty text can mean that the document
// loaded but held no workbook.
std::unique_ptr<CObject> LoadWorkbookFromFile(const std::string& path, std::string& error)
{
  error.clear();
  return TakeWorkbook(LoadDocument(path, error));
}

std::unique_ptr<IDrawing> LoadDrawingFromFile(const std::string& path, const std::string& drawingName,
                                              std::string& error)
{
  error.clear();
  std::unique_ptr<CCasebookDoc> document = LoadDocument(path, error);
  if (!document)
    return nullptr;
  // From here the workbook stands alone, the document being gone. It ends with this function too,
  // so the drawing below is removed from it, not merely looked up, and goes to the caller as its
  // own object.
  const std::unique_ptr<CObject> workbook = TakeWorkbook(std::move(document));
  auto* drawings = dynamic_cast<IWorkbook*>(workbook.get());
  if (!drawings)
    return nullptr;
  std::unique_ptr<IDrawing> drawing =
      drawingName.empty() ? drawings->Exec_RemoveDrawingAt(0) : drawings->Exec_RemoveDrawingByName(drawingName);
  if (!drawing)
    error = kResult(false, kStrDrawingMissing, kDocumentLoadingModule, __LINE__).Arg1(drawingName).Arg2(path).m_msgText;
  return drawing;
}

std::unique_ptr<CCasebookDoc> LoadDocFromArchive(const std::string& archivePath, const std::string& entryName,
                                                 std::string& error)
{
  // The deleter closes the archive on every return below, and is not called for a null pointer.
  const std::unique_ptr<ZipUtil::ZipArchive, ArchiveCloser> zip(ZipUtil::OpenArchive(archivePath));
  if (!zip) {
    error = "Unable to open document file " + archivePath;
    return nullptr;
  }
  std::vector<BYTE> buffer;
  switch (ZipUtil::ReadWholeItem(zip.get(), archivePath, entryName, buffer)) {
  case ZipUtil::ItemReadResult::kRead:
    break;
  case ZipUtil::ItemReadResult::kNotFound:
    error = "Failed to locate document " + entryName + " in archive " + archivePath;
    return nullptr;
  // The size is turned down before any document exists, and the caller sees it as a memory
  // failure.
  case ZipUtil::ItemReadResult::kSizeRefused:
    error = "Failure occurred allocating memory for document decompression";
    return nullptr;
  case ZipUtil::ItemReadResult::kUnzipFailed:
    error = "Failure occurred decompressing document " + entryName;
    return nullptr;
  }
  // The file works on the buffer's bytes, so the buffer must outlive it; being declared earlier,
  // it is destroyed later.
  CMemFile file(buffer.data(), buffer.size());
  return LoadDocument(file, error);
}

std::unique_ptr<CObject> LoadWorkbookFromArchive(const std::string& archivePath, const std::string& entryName,
                                                 std::string& error)
{
  return TakeWorkbook(LoadDocFromArchive(archivePath, entryName, error));
}

// Makes a single attempt, without the retries the document uses for its own files.
std::unique_ptr<storage::Storage> OpenCompoundFile(const std::string& path, std::string& error)
{
  std::unique_ptr<storage::Storage> root;
  const storage::Status status =
      storage::Storage::Open(path, {storage::Access::Read, storage::Share::Exclusive, false}, root);
  if (storage::Succeeded(status))
    return root;
  error = GetStorageErrorText("OpenCompoundFile", path, kDocumentLoadingModule, kOpenCompoundFileLine, status);
  return nullptr;
}

std::unique_ptr<CCasebookDoc> LoadDocFromStorage(storage::Storage* storage, const std::string& name, std::string& error)
{
  return LoadDocFromStream(storage, StreamNameOf(name), error);
}

// A null storage returns at once with the error untouched. LoadDocFromCompoundFile relies on this:
// it passes on whatever root it got, and the text from OpenCompoundFile reaches the caller.
std::unique_ptr<CCasebookDoc> LoadDocFromStream(storage::Storage* storage, const std::string& streamName,
                                                std::string& error)
{
  if (!storage)
    return nullptr;
  std::unique_ptr<storage::Stream> stream;
  const storage::Status status = storage->OpenStream(streamName, storage::Access::Read, stream);
  if (!storage::Succeeded(status)) {
    error = FormatNumberedMessage(kStrStreamOpenFailed, {std::to_string(static_cast<int>(FileExceptionCause(status)))});
    return nullptr;
  }
  // The stream moves into this file and is released on return, before the storage, which belongs
  // to the caller.
  COleStreamFile file(std::move(stream));
  return LoadDocument(file, error);
}

std::unique_ptr<CCasebookDoc> LoadDocFromCompoundFile(const std::string& path, const std::string& name,
                                                      std::string& error)
{
  // Holds the compound file open, and closed to others, until the load is over.
  const std::unique_ptr<storage::Storage> root = OpenCompoundFile(path, error);
  return LoadDocFromStorage(root.get(), name, error);
}

std::unique_ptr<CObject> LoadWorkbookFromCompoundFile(const std::string& path, const std::string& name,
                                                      std::string& error)
{
  return TakeWorkbook(LoadDocFromCompoundFile(path, name, error));
}

void PackFilesToCompoundFile(const std::string& wildcardPath, const std::string& compoundPath)
{
  std::vector<std::string> found;
  FileUtil::FindMatchingEntries(wildcardPath, found);
  // Leaving before the part file is set up is what keeps an existing pack when nothing matches.
  if (found.empty())
    return;
  std::error_code error;
  // Built beside the old pack and moved over it once whole: a job killed midway leaves the old pack.
  storage::PartFile target(compoundPath);
  std::unique_ptr<storage::Storage> root;
  if (!storage::Succeeded(target.CreateStorage(false, root)))
    return;
  for (const std::filesystem::path path : found) {
    // A folder never opens as a file.
    CFile source;
    // The form of is_regular_file with an error code does not throw, so an entry that vanished
    // since the search is skipped like a folder.
    if (!std::filesystem::is_regular_file(path, error) || !source.Open(path, CFile::modeRead | CFile::shareDenyWrite))
      continue;
    std::unique_ptr<storage::Stream> stream;
    // The stream keeps the extension. A packed plan.ext is found by LoadDocFromStream under that
    // full name, whereas LoadDocFromStorage would cut it and look for plan.
    if (!storage::Succeeded(
            root->CreateStream(path.filename().string(), storage::CreateDisposition::FailIfExists, stream)))
      continue;
    // Inside the loop this name hides the part file; the Commit after the loop is the part file's.
    COleStreamFile target(std::move(stream));
    std::string copyError;
    if (!CopyFileContents(source, target, &copyError))
      QLOG(kLogError) << "Unable to pack " << path.string() << ": " << copyError;
  }
  // Two commits in a fixed order: the first completes the new compound file, the second puts it in
  // the old pack's place. If the first fails, the second is not made and the old pack stays.
  if (storage::Succeeded(root->Commit()))
    target.Commit();
}

std::shared_ptr<ICasebookDocument> FindZerurizByMasterFile(const std::string& name)
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  return zerurizs ? zerurizs->FindZerurizByMasterFile(name) : nullptr;
}
