// The files of the casebook conversions: the temporary names a conversion writes, and the workbook
// read back out of the casebook file a conversion made.

#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "drawing/drawings/TempWorkFile.h"
#include "storage/Storage.h"

namespace casebook_conversions {

constexpr char kDefaultCasebookExtension[] = "zqt";

bool MakeTempName(const std::string& extension, std::string& path, std::string& error)
{
  return MakeTempWorkFileName(extension, path, error);
}

// No globals, an empty extension and a bare dot all fall back to the default, so the answer is
// never empty: ".abc" gives "abc", "abc" stays as it is, "." gives "zqt".
std::string CasebookExtension()
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::string extension = globals ? globals->GetCasebookExt() : std::string();
  if (extension.empty() || extension == ".")
    return kDefaultCasebookExtension;
  return extension.front() == '.' ? extension.substr(1) : extension;
}

}  // namespace casebook_conversions

namespace conversion_files {

constexpr int kCasebookModule = 15;
constexpr UINT kStrContentsOpenFailed = 7023;
constexpr char kContentsStream[] = "Contents";

}  // namespace conversion_files

// Reads through a throwaway document: the storage and its stream are opened, a fresh document
// deserialises the contents, and the workbook is detached from it, so the caller owns a workbook
// that outlives both document and storage. Null comes back with the reason in error.
std::unique_ptr<CObject> CCasebookDoc::LoadWorkbookFromCasebook(const std::string& path, std::string& error)
{
  std::unique_ptr<storage::Storage> root;
  // Exclusive sharing makes the open fail while another process holds the file.
  const storage::Status opened =
      storage::Storage::Open(path, {storage::Access::Read, storage::Share::Exclusive, false}, root);
  if (!storage::Succeeded(opened)) {
    error = GetStorageErrorText("LoadWorkbookFromCasebook", path, conversion_files::kCasebookModule, __LINE__, opened);
    return nullptr;
  }
  std::unique_ptr<storage::Stream> stream;
  const storage::Status streamOpened =
      root->OpenStream(conversion_files::kContentsStream, storage::Access::Read, stream);
  if (!storage::Succeeded(streamOpened)) {
    error = FormatNumberedMessage(conversion_files::kStrContentsOpenFailed,
                                  {std::to_string(static_cast<int>(FileExceptionCause(streamOpened)))});
    return nullptr;
  }
  // The pointer created keeps the ownership; document is only a typed view of it, null when
  // creation failed or gave another class.
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CCasebookDoc)->CreateObject());
  auto* document = dynamic_cast<CCasebookDoc*>(created.get());
  if (document == nullptr) {
    error = "Unable to create a casebook document to read " + path;
    return nullptr;
  }
  const bool read = SerializeOverStream(std::move(stream), CArchive::load, document,
                                        [document](CArchive& ar) { document->SerializeContents(ar); });
  // A read that succeeds but leaves no workbook counts as a failure too, since the check below
  // looks at the workbook and not at the read flag.
  std::unique_ptr<CObject> workbook = read ? document->DetachWorkbook() : nullptr;
  if (!workbook)
    error = "Failed to read the workbook from the contents stream of " + path;
  return workbook;
}
