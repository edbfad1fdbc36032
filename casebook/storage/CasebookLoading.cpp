// Loading a document from a path of any kind, from an open file and from an archive, and the opening
// of a flat file.

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/document/SceneType.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/storage/StorageErrorText.h"
#include "casebook/templates/CCasebookDocTemplate.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/files/FileHelpers.h"
#include "core/language/MessageTexts.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "storage/MemoryBuffer.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <new>

namespace {

// Fills a document from a path, a memory block or an open file. LoadFromPath picks the route,
// first by extension for letter text and embedded compound files, then by content for plain
// compound and flat files. A plain compound file is only probed here and goes on to
// OnOpenDocument; the other routes meet in LoadFromFile, which checks the header before an archive
// hands the data to Serialize. OpenFlatFile is a separate entry that reads a flat file and, for
// most document types, gives it a working file, converting a workbook without form pages first.
constexpr UINT kStrFileOpenError = 5195;
constexpr UINT kStrLoadFailed = 5883;
constexpr UINT kStrAlreadyOpen = 6534;
constexpr UINT kStrUnableToOpenPath = 6787;
constexpr UINT kStrResizeFailed = 7021;
constexpr UINT kStrStorageOnMemory = 7022;
constexpr UINT kStrNoOleSignature = 7024;
// An ".ole" file holds a compound file that begins within its first 1024 bytes; the signature is
// looked for at offsets 0 to 1015.
constexpr std::size_t kOleProbeBytes = 1024;
constexpr std::size_t kLastSignatureOffset = 1015;
constexpr std::array<BYTE, 8> kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The system's message of a file error, as far as a message of this kind carries it.
constexpr std::size_t kMaxFileErrorText = 255;
// Files are read in steps that fit a file's 32-bit read count.
constexpr std::size_t kReadStep = std::size_t{1} << 20;

// The rest of the open file from its current position; false when a read fails.
bool ReadRest(CFile& file, std::vector<BYTE>& bytes)
{
  // A position at or past the end gives an empty vector and true. Otherwise the vector is sized
  // first and filled in steps of at most 1048576 bytes, so 2621440 remaining bytes are asked for
  // as 1048576, 1048576 and 524288 when no read falls short.
  const ULONGLONG position = file.GetPosition();
  const ULONGLONG length = file.GetLength();
  bytes.resize(length > position ? static_cast<std::size_t>(length - position) : 0);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const UINT read = file.Read(bytes.data() + got, static_cast<UINT>(std::min(bytes.size() - got, kReadStep)));
    // A short read only moves the count on. Zero bytes before the vector is full means the file
    // ended early, and without this exit the loop would not end.
    if (read == 0)
      return false;
    got += read;
  }
  return true;
}

bool HasFormPage(IWorkbook& workbook)
{
  for (const std::uint32_t id : workbook.Qry_DrawingIds())
    if (const IDrawing* drawing = workbook.Lookup(id); drawing && IsFormPage(*drawing))
      return true;
  return false;
}

}  // namespace

std::unique_ptr<CCasebookDoc> CCasebookDoc::CreateFromPath(const std::string& path, std::string& error)
{
  auto document = std::make_unique<CCasebookDoc>();
  if (!document->LoadFromPath(path, error))
    return nullptr;
  return document;
}

std::unique_ptr<CCasebookDoc> CCasebookDoc::CreateFromMemory(const GlobalBlock& block, std::string& error)
{
  // The file reads the caller's block in place and only reads it.
  CMemFile file(block);
  auto document = std::make_unique<CCasebookDoc>();
  if (!document->LoadFromFile(file, error))
    return nullptr;
  return document;
}

bool CCasebookDoc::LoadFromPath(const std::string& path, std::string& error)
{
  error.clear();
  // Both routes throw CFileException when ReadRest fails, and it becomes a message here. The
  // extension is tested in any letter case and ahead of the content, so a compound file named
  // A.TXT is still read as letter text.
  try {
    if (boost::algorithm::iends_with(path, ".txt"))
      return LoadFromLetterPairFile(path, error);
    if (boost::algorithm::iends_with(path, ".ole"))
      return LoadFromOleFile(path, error);
  } catch (const CFileException& exception) {
    error = FormatNumberedMessage(kStrUnableToOpenPath, {path});
    QLOG(kLogError) << error << ": " << exception.what();
    return false;
  }
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(path)))
    return LoadFromFlatPath(path, error);

  std::unique_ptr<storage::Storage> root;
  const storage::Status status =
      storage::Storage::Open(path, {storage::Access::Read, storage::Share::Exclusive, false}, root);
  if (status == storage::Status::ShareViolation || status == storage::Status::LockViolation) {
    error = FormatNumberedMessage(kStrAlreadyOpen, {path});
    return false;
  }
  if (!storage::Succeeded(status)) {
    error = GetStorageErrorText("File open", path, kDocumentModule, __LINE__, status);
    return false;
  }
  CCasebookDocHdr header;
  const E_FileReadable readable = CheckContentsReadable(*root, path, header);
  // The probe holds the file exclusively, so it is closed before OnOpenDocument gets the same
  // path.
  root.reset();
  if (readable != FR_Readable)
    return false;
  return OnOpenDocument(path);
}

bool CCasebookDoc::LoadFromLetterPairFile(const std::string& path, std::string& error)
{
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    error = FormatNumberedMessage(kStrUnableToOpenPath, {path});
    return false;
  }
  std::vector<BYTE> text;
  if (!ReadRest(file, text))
    throw CFileException(CFileException::endOfFile, 0, path);
  if (text.empty())
    return false;
  // Each byte becomes one 16-bit unit without any decoding, and LetterTextToBytes makes the flat
  // file's bytes from them. The byte vector is declared before the memory file and so outlives it.
  const std::u16string letters(text.begin(), text.end());
  const std::vector<BYTE> bytes = LetterTextToBytes(letters);
  CMemFile flat(bytes.data(), bytes.size());
  return LoadFromFile(flat, error);
}

bool CCasebookDoc::LoadFromOleFile(const std::string& path, std::string& error)
{
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    error = FormatNumberedMessage(kStrUnableToOpenPath, {path});
    return false;
  }
  std::array<BYTE, kOleProbeBytes> probe{};
  const UINT probed = file.Read(probe.data(), static_cast<UINT>(probe.size()));
  // The limit is 1015 + 8 = 1023 bytes, which makes offset 1015 the last place where a whole
  // signature fits. A shorter file is searched only as far as it was read: with 5 bytes no match
  // is possible and the search returns searchEnd.
  const auto searchEnd =
      probe.begin() + std::min<std::size_t>(probed, kLastSignatureOffset + kCompoundSignature.size());
  const auto found = std::search(probe.begin(), searchEnd, kCompoundSignature.begin(), kCompoundSignature.end());
  if (found == searchEnd) {
    error = FormatNumberedMessage(kStrNoOleSignature, {path});
    return false;
  }
  // Whatever precedes the signature is dropped, so that the compound file starts at byte 0 of the
  // buffer. With the signature at offset 512 of a 4608-byte file, size is 4096 and ReadRest takes
  // those 4096 bytes.
  file.Seek(found - probe.begin(), CFile::begin);
  const ULONGLONG size = file.GetLength() - file.GetPosition();
  auto store = std::make_shared<storage::MemoryBuffer>();
  try {
    std::vector<BYTE> bytes;
    if (!ReadRest(file, bytes))
      throw CFileException(CFileException::endOfFile, 0, path);
    store->Assign(std::move(bytes));
  } catch (const std::bad_alloc&) {
    error = FormatNumberedMessage(kStrResizeFailed, {std::to_string(size)});
    return false;
  }
  std::unique_ptr<storage::Storage> root;
  if (!storage::Succeeded(
          storage::Storage::Open(store, {storage::Access::ReadWrite, storage::Share::Exclusive, false}, root)))
  {
    error = FormatNumberedMessage(kStrStorageOnMemory, {std::to_string(size)});
    return false;
  }
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(root->OpenStream(kDocumentStream, storage::Access::Read, stream)))
    return false;
  // The stream file takes over the stream and is destroyed before root, so the stream closes ahead
  // of the storage it came from.
  COleStreamFile contents(std::move(stream));
  return LoadFromFile(contents, error);
}

bool CCasebookDoc::LoadFromFlatPath(const std::string& path, std::string& error)
{
  CFile file;
  CFileException exception(CFileException::none);
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &exception)) {
    kResult failed = kResult(false, kStrFileOpenError, kDocumentModule, __LINE__)
                         .Arg1(std::to_string(static_cast<int>(exception.m_cause)))
                         .Arg2(std::to_string(exception.m_lOsError));
    error = failed.m_msgText + " (" + path + ") " + std::string(exception.what()).substr(0, kMaxFileErrorText);
    return false;
  }
  if (!LoadFromFile(file, error))
    return false;
  // OnSaveDocument chooses its route by m_tempStorage, so a working file from before must not stay
  // with a document just read from a flat file.
  DiscardTempStorage();
  return true;
}

bool CCasebookDoc::LoadFromFile(CFile& file, std::string& error)
{
  const std::string path = file.GetFilePath();
  E_FileReadable readable = FR_FileNotKvdFamily;
  CCasebookDocHdr header;
  try {
    // Callers may pass a file at any position, since the check starts from the beginning. A file
    // error during the check is treated like a file of a foreign format and gets that message.
    file.SeekToBegin();
    readable = header.CheckFileReadable(file, path, ProgramCapabilityMask());
  } catch (const CFileException&) {
    readable = FR_FileNotKvdFamily;
  }
  error = GetReadabilityMessage(readable, path, header);
  if (readable != FR_Readable) {
    QLOG(kLogError) << "Error loading file: " << error;
    return false;
  }
  bool loaded = false;
  {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    loaded = LoadFromArchive(ar);
  }
  if (loaded)
    return true;
  error = FormatNumberedMessage(kStrLoadFailed, {ProgramProductName(), path});
  QLOG(kLogError) << error;
  return false;
}

bool CCasebookDoc::LoadFromArchive(CArchive& ar)
{
  // These three exception types become a false result and others pass on to the caller. Nothing is
  // undone here; CreateFromPath and CreateFromMemory drop the whole document instead.
  try {
    Serialize(ar);
    return true;
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  } catch (const std::bad_alloc&) {
  }
  QLOG(kLogError) << "Exception caught!";
  return false;
}

bool CCasebookDoc::OpenFlatFile(const std::string& path)
{
  if (!ReadDocumentFile(path))
    return false;
  const int docType = GetDocType(path);
  if (docType == kDocTypeZeruriz || docType == kDocTypeSceneType9 || docType == kDocTypeTemplate)
    return true;
  std::string error;
  IWorkbook* workbook = GetWrkBk();
  // A workbook that already has a form page needs only the working file. One without, or no
  // workbook at all, goes through the conversion, and the working file is made only when that
  // succeeds.
  if (workbook && HasFormPage(*workbook)) {
    if (CreateTempStorage())
      return true;
  } else if (Exec_ConvertDiagramWorkbookToCasebook(error) && CreateTempStorage()) {
    // OnFileSave does nothing on a read-only document, so a plain save cannot write over a
    // converted file whose product fails this test.
    if (m_header && !CCasebookDocTemplate::IsProductReadable(m_header->GetProductName(), ProgramProductName()))
      m_readOnly = true;
    return true;
  }
  m_lastError = error;
  return false;
}
