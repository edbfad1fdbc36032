// The search of a casebook file on disk for a text, run by the casebook search thread on a document
// of its own.

#include "afx/CFileException.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "core/language/MessageTexts.h"
#include "core/seams/casebook/ISearchData.h"
#include "core/seams/model/IWorkbook.h"

namespace {

constexpr UINT kStrSearchAccessDenied = 135;

// The statuses of a file that another program holds or that the user may not read.
bool IsAccessRefused(storage::Status status)
{
  return status == storage::Status::AccessDenied || status == storage::Status::ShareViolation ||
         status == storage::Status::LockViolation;
}

}  // namespace

E_FileReadable CCasebookDoc::CheckContentsReadable(storage::Storage& root, const std::string& path,
                                                   CCasebookDocHdr& header, bool* headerRead)
{
  // Set to true only after the header check has returned, so a caller can tell a verdict based on
  // the header from a file whose header was never read.
  if (headerRead)
    *headerRead = false;
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(root.OpenStream(kDocumentStream, storage::Access::Read, stream)))
    return FR_FileNotKvdFamily;
  try {
    // The file takes over the stream, which is therefore released on both the normal and the
    // exception path.
    COleStreamFile file(std::move(stream));
    const E_FileReadable readable = header.CheckFileReadable(file, path, ProgramCapabilityMask());
    if (headerRead)
      *headerRead = true;
    return readable;
  } catch (const CFileException&) {
    // A header that breaks off or cannot be read counts as a foreign file, not as an error to
    // report.
    return FR_FileNotKvdFamily;
  }
}

// Loads the file into this document and then searches it, so the document's own content is not
// preserved. True means that the search ran, not that it found something.
bool CCasebookDoc::SearchCasebookFile(ISearchData& request, const std::string& title, std::string& error)
{
  error.clear();
  const std::string path = request.Qry_Path();
  // Files that are not compound files go through LoadFromPath; the rest are opened below as
  // storages, read-only.
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(path))) {
    if (!LoadFromPath(path, error))
      return false;
  } else {
    std::unique_ptr<storage::Storage> root;
    // Exclusive sharing makes the open fail while another program holds the file, which
    // IsAccessRefused turns into the access message.
    const storage::OpenOptions options{storage::Access::Read, storage::Share::Exclusive, false};
    if (const storage::Status status = storage::Storage::Open(path, options, root); !storage::Succeeded(status)) {
      error = IsAccessRefused(status) ? FormatNumberedMessage(kStrSearchAccessDenied, {path})
                                      : GetStorageErrorText("StgOpenStorage", path, kDocumentModule, __LINE__, status);
      return false;
    }
    CCasebookDocHdr header;
    // Returns with `error` still empty, so the caller gets false without a text for files that are
    // not readable casebooks.
    if (CheckContentsReadable(*root, path, header) != FR_Readable)
      return false;
    std::string readError;
    // A failed read does not stop the search: whatever was loaded is still searched, and
    // `readError` goes no further. Attachments are loaded separately only when the contents were
    // read and brought none along.
    if (ReadContents(*root, readError) && (!m_attachments || m_attachments->IsEmpty()))
      LoadAttachments(*root, true, false, readError);
  }
  // For the title "Smith" form hits are filed under "Smith|Forms", while the attachment search
  // gets plain "Smith".
  if (IWorkbook* workbook = GetWrkBk())
    workbook->Exec_SearchDrawings(request, title + "|Forms");
  if (m_attachments)
    m_attachments->Exec_SearchAttachments(request, title);
  return true;
}
