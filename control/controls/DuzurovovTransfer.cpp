#include "control/controls/DuzurovovTransfer.h"

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/StorageHelpers.h"
#include "com/variants/Bstr.h"
#include "com/variants/SafeArray.h"
#include "control/controls/CaseDataXml.h"
#include "core/files/FileHelpers.h"
#include "core/language/MessageTexts.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "storage/MemoryBuffer.h"
#include "storage/PartFile.h"
#include "storage/Storage.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr UINT kMemoryAllocation = 7900;    // "Casebook document memory allocation error"
constexpr UINT kMemoryAccess = 7901;        // "Casebook document memory access error"
constexpr UINT kInvalidVariantType = 7902;  // "Casebook document data has invalid variant type"
constexpr UINT kMemoryCreate = 7904;        // "In-memory docfile creation failed"
constexpr UINT kWriteStorage = 7905;        // "Error writing the forms workbook to storage"
constexpr UINT kReadStorage = 7906;         // "Error reading the forms workbook from storage"
constexpr UINT kArrayAllocation = 7907;     // "Casebook document memory allocation error"
constexpr UINT kBufferAllocation = 7909;    // "Memory allocation error"
constexpr UINT kDecoding = 7911;            // "Casebook document string decoding error"
constexpr UINT kFileCreate = 7912;          // "File system docfile creation failed"
constexpr UINT kSystemError = 7913;         // "System error %2 occurred at location (%1) "
constexpr UINT kInvalidContent = 7914;      // "Casebook document content is invalid"
constexpr UINT kUpgradeFailed = 7915;       // "Conversion failed in workbook to casebook upgrade"
constexpr UINT kAlreadyExists = 7916;       // "File '%1' already exists"
constexpr UINT kFileOpenFailed = 7917;      // "File '%1' open failed - %2"
constexpr UINT kDamagedDrawing = 7918;      // "The content of drawing '%1' is damaged and cannot be read"
constexpr UINT kProbeFailed = 5146;         // "Unable to check whether the file exists (error %1)"
constexpr UINT kFlatReadFailed = 5677;      // "%1"
constexpr UINT kStoreFailed = 5681;         // "%1"
constexpr UINT kFileOpenError = 5195;       // "File open error: %1, %2"
constexpr UINT kErrorPrefix = 6786;         // "Error %1 - "

constexpr std::uint16_t kPropCaseData = 26;
constexpr char kAttachments[] = "Attachments";
// The Base64 text of the compound-file signature's first bytes.
constexpr std::u16string_view kBase64Signature = u"0M8R4KGxGu";
constexpr std::array<BYTE, 8> kCompoundSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The system's error for text the Base64 decoder refuses, and its message.
constexpr int kInvalidDataError = 13;
constexpr char kInvalidDataText[] = "The data is invalid.";
constexpr std::size_t kMaxFileErrorText = 255;
constexpr UINT kFlatFileGrowth = 1024;

kResult Failure(UINT number, int line)
{
  return kResult(false, number, kTransferModule, line);
}

// A failure of string `number` whose text is already filled in.
kResult Refusal(UINT number, const std::string& text, int line)
{
  // The location tag alone, the failure of no string.
  kResult refusal = Failure(0, line);
  refusal.m_msgNumber = number;
  refusal.m_msgText = FormatNumberedMessage(kErrorPrefix, {std::to_string(number)}) + text + refusal.m_msgText;
  return refusal;
}

kResult Success()
{
  return kResult(true, 0, kTransferModule, 0);
}

storage::OpenOptions ExclusiveReadWrite()
{
  return {storage::Access::ReadWrite, storage::Share::Exclusive, false};
}

// Whether the storage holds a sub-storage of that name with at least one element.
bool HasFilledStorage(storage::Storage& parent, const std::string& name)
{
  std::unique_ptr<storage::Storage> child;
  std::vector<storage::ElementStat> elements;
  return storage::Succeeded(parent.OpenStorage(name, storage::Access::Read, child)) &&
         storage::Succeeded(child->Enumerate(elements)) && !elements.empty();
}

}  // namespace

std::string HResultText(std::uint32_t status)
{
  const auto code = static_cast<storage::Status>(status);
  return code == storage::Status::Ok ? std::string() : storage::StatusText(code);
}

std::string LastErrorText(const std::string& operation, int errorNumber, const std::string& message)
{
  if (operation.empty())
    return message;
  return Failure(kSystemError, __LINE__).Arg1(operation).Arg2(std::to_string(errorNumber)).m_msgText + message;
}

kResult WriteCasebookToStorage(CCasebookDoc& document, storage::Storage& root)
{
  std::string error;
  if (!document.WriteContents(root, error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  if (!document.GetEditHistory().empty() && !WriteEditHistory(root, document.GetEditHistory(), error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  // The sub-storages come from the saved file, then the working file's new ones over them; the
  // directory and the changed workbooks are written from the collection.
  storage::Storage* saved = document.GetSavedStorage();
  if (saved && !document.CopyAttachments(*saved, root, false, error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  storage::Storage* working = document.GetTempStorage();
  if (working && HasFilledStorage(*working, kAttachments) && !CopyStorageElement(*working, root, kAttachments, error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  const IAttachColl* attachments = document.GetAttachColl();
  if (attachments && attachments->GetCount() > 0 && !document.WriteAttachments(root, false, error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  return Success();
}

kResult ReadCasebookFromStorage(CCasebookDoc& document, storage::Storage& root)
{
  // A later format or one needing capabilities this program lacks would read wrongly or partly and be
  // stored back as this program's format: it is refused before the document is touched. A byte array
  // has no file name to show.
  const std::string name = root.FilePath().string();
  CCasebookDocHdr header;
  if (const E_FileReadable readable = CCasebookDoc::CheckContentsReadable(root, name, header); readable != FR_Readable)
    return Refusal(CCasebookDoc::GetReadabilityMessageNumber(readable),
                   CCasebookDoc::GetReadabilityMessage(readable, name, header), __LINE__);
  std::string error;
  if (!document.ReadContents(root, error))
    return Failure(kReadStorage, __LINE__).Arg1(error);
  // A drawing keeps its stored layers packed until first used. One whose layers do not read would
  // answer every scene member as if it were empty (a blank print, no measurements, all as success):
  // every drawing is expanded here, and a casebook with one that does not read is refused, naming it.
  if (auto* drawings = dynamic_cast<kWrkBk*>(document.GetWrkBk()))
    if (const std::vector<std::string> unreadable = drawings->Exec_ExpandAllLayers(); !unreadable.empty()) {
      const std::string damaged = FormatNumberedMessage(kDamagedDrawing, {unreadable.front()});
      return name.empty() ? Refusal(kDamagedDrawing, damaged, __LINE__)
                          : Failure(kFileOpenFailed, __LINE__).Arg1(name).Arg2(damaged);
    }
  // As when a casebook file opens, a history that does not read keeps what it read and stops nothing.
  std::string historyError;
  ReadEditHistory(root, document.GetEditHistory(), historyError);
  if (!HasFilledStorage(root, kAttachments))
    return Success();
  // The attachments move into a fresh working file before the transfer's storage goes away.
  if (!document.CreateTempStorage())
    return Failure(kReadStorage, __LINE__).Arg1("Unable to create the working file for the attachments");
  if (!CopyStorageElement(root, *document.GetTempStorage(), kAttachments, error) ||
      !document.LoadAttachments(*document.GetTempStorage(), true, false, error))
    return Failure(kReadStorage, __LINE__).Arg1(error);
  return Success();
}

kResult WriteCasebookToStore(CCasebookDoc& document, const std::shared_ptr<storage::MemoryBuffer>& store)
{
  std::unique_ptr<storage::Storage> root;
  const storage::Status status = storage::Storage::Create(store, ExclusiveReadWrite(), root);
  if (!storage::Succeeded(status))
    return Failure(kMemoryCreate, __LINE__).Arg1(HResultText(static_cast<std::uint32_t>(status)));
  kResult result = WriteCasebookToStorage(document, *root);
  if (result.m_ok && !storage::Succeeded(root->Commit()))
    return Failure(kMemoryAccess, __LINE__);
  return result;
}

kResult DuzurovovToVariant(CCasebookDoc& document, VARTYPE wanted, VARIANT& out)
{
  VariantClear(&out);
  const auto store = std::make_shared<storage::MemoryBuffer>();
  kResult result = WriteCasebookToStore(document, store);
  if (!result.m_ok)
    return result;
  const std::vector<std::uint8_t> bytes = store->Bytes();
  if (bytes.empty())
    return Failure(kMemoryAccess, __LINE__);
  if (wanted == VT_BSTR) {
    const std::string text =
        markup::EncodeBase64Line(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    BSTR value = BstrFromUtf8(text);
    if (!value)
      return Failure(kBufferAllocation, __LINE__);
    out.vt = VT_BSTR;
    out.bstrVal = value;
    return Success();
  }
  if (wanted == (VT_ARRAY | VT_UI1)) {
    SAFEARRAY* array = SafeArrayFromBytes(bytes);
    if (!array)
      return Failure(kArrayAllocation, __LINE__);
    out.vt = VT_ARRAY | VT_UI1;
    out.parray = array;
    return Success();
  }
  return Failure(kInvalidVariantType, __LINE__);
}

kResult DecodeDuzurovovText(const std::u16string& text, std::vector<BYTE>& bytes)
{
  bytes.clear();
  if (!text.starts_with(kBase64Signature)) {
    bytes = LetterTextToBytes(text);
    return Success();
  }
  const kResult refused =
      Failure(kDecoding, __LINE__).Arg1(LastErrorText("Decode", kInvalidDataError, kInvalidDataText));
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x7F)
      return refused;
    ascii += static_cast<char>(c);
  }
  std::optional<std::string> decoded = markup::DecodeBase64(ascii);
  if (!decoded)
    return refused;
  bytes.assign(decoded->begin(), decoded->end());
  return Success();
}

kResult ConvertFlatFileToCompound(CFile& file, const std::shared_ptr<storage::MemoryBuffer>& store)
{
  file.SeekToBegin();
  CCasebookDoc flat;
  std::string error;
  if (!flat.LoadFromFile(file, error))
    return Failure(kFlatReadFailed, __LINE__).Arg1(error);
  const std::string caseData = flat.GetDocProperty(kPropCaseData);
  if (!caseData.empty())
    if (const std::string converted = ConvertCaseDataXml(caseData); !converted.empty())
      flat.SetDocProperty(kPropCaseData, converted);
  const bool upgraded = flat.Exec_ConvertDiagramWorkbookToCasebook(error);
  // The case data the flat file held is what the casebook keeps, whatever the upgrade did with it.
  flat.SetDocProperty(kPropCaseData, caseData);
  if (!upgraded)
    return Failure(kUpgradeFailed, __LINE__).Arg1(error);
  return WriteCasebookToStore(flat, store);
}

kResult BytesToStore(const std::vector<BYTE>& bytes, const std::shared_ptr<storage::MemoryBuffer>& store)
{
  if (bytes.size() < kCompoundSignature.size())
    return Failure(kInvalidContent, __LINE__);
  if (std::equal(kCompoundSignature.begin(), kCompoundSignature.end(), bytes.begin())) {
    store->Assign(bytes);
    return Success();
  }
  CMemFile flat(kFlatFileGrowth);
  flat.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  flat.SeekToBegin();
  return ConvertFlatFileToCompound(flat, store);
}

namespace {

// Opens the compound file on the store and reads the document from it.
kResult ReadCasebookFromStore(CCasebookDoc& document, const std::shared_ptr<storage::MemoryBuffer>& store)
{
  if (!storage::Succeeded(storage::Storage::IsCompoundFile(*store)))
    return Failure(kInvalidContent, __LINE__);
  std::unique_ptr<storage::Storage> root;
  const storage::Status status = storage::Storage::Open(store, ExclusiveReadWrite(), root);
  if (!storage::Succeeded(status))
    return Failure(kInvalidContent, __LINE__).Arg1(HResultText(static_cast<std::uint32_t>(status)));
  return ReadCasebookFromStorage(document, *root);
}

}  // namespace

kResult DuzurovovFromVariant(CCasebookDoc& document, const VARIANT& value)
{
  VARIANT held;
  if (!VariantValueView(value, held))
    return Failure(kInvalidVariantType, __LINE__);
  std::vector<BYTE> bytes;
  if (held.vt == (VT_ARRAY | VT_UI1)) {
    std::optional<std::vector<BYTE>> array = BytesFromVariant(held);
    if (!array)
      return Failure(kInvalidVariantType, __LINE__);
    bytes = std::move(*array);
  } else if (held.vt == VT_BSTR) {
    const std::u16string text(
        held.bstrVal ? std::u16string(reinterpret_cast<const char16_t*>(held.bstrVal), SysStringLen(held.bstrVal))
                     : std::u16string());
    kResult decoded = DecodeDuzurovovText(text, bytes);
    if (!decoded.m_ok)
      return decoded;
  } else {
    return Failure(kInvalidVariantType, __LINE__);
  }
  const auto store = std::make_shared<storage::MemoryBuffer>();
  kResult result = BytesToStore(bytes, store);
  if (!result.m_ok)
    return result;
  return ReadCasebookFromStore(document, store);
}

kResult StoreCasebookToFile(CCasebookDoc& document, const std::string& path, bool skipProbe, bool writeZerurizMaster)
{
  if (!skipProbe) {
    CFile probe;
    CFileException error(CFileException::none);
    if (probe.Open(path, CFile::modeRead, &error)) {
      probe.Abort();
      return Failure(kStoreFailed, __LINE__).Arg1(FormatNumberedMessage(kAlreadyExists, {path}));
    }
    if (error.m_cause != CFileException::fileNotFound)
      return Failure(kStoreFailed, __LINE__)
          .Arg1(FormatNumberedMessage(kProbeFailed, {std::to_string(static_cast<int>(error.m_cause))}));
  }
  // Written beside the target and moved over it once complete: a failed store leaves the target as it
  // was (or absent), never a partly written compound file that the next store or load would trip on.
  // The compound file stays open until the move, so the file is never found unlocked while the store lives.
  storage::PartFile target(path);
  std::unique_ptr<storage::Storage> root;
  const storage::Status status = target.CreateStorage(false, root);
  if (!storage::Succeeded(status))
    return Failure(kFileCreate, __LINE__).Arg1(HResultText(static_cast<std::uint32_t>(status)));
  kResult result = WriteCasebookToStorage(document, *root);
  if (!result.m_ok)
    return result;
  // A store asked for the zeruriz master fails without it rather than leave a casebook that lacks it.
  if (std::string error; writeZerurizMaster && !document.WriteZerurizMaster(*root, error))
    return Failure(kWriteStorage, __LINE__).Arg1(error);
  storage::Status committed = root->Commit();
  if (storage::Succeeded(committed))
    committed = target.Commit();
  if (!storage::Succeeded(committed))
    return Failure(kFileCreate, __LINE__).Arg1(HResultText(static_cast<std::uint32_t>(committed)));
  return result;
}

kResult LoadCasebookFromPath(CCasebookDoc& document, const std::string& path)
{
  if (storage::Succeeded(storage::Storage::IsCompoundFile(path))) {
    std::unique_ptr<storage::Storage> root;
    const storage::Status status =
        storage::Storage::Open(path, {storage::Access::Read, storage::Share::Exclusive, false}, root);
    if (!storage::Succeeded(status))
      return Failure(kFileOpenFailed, __LINE__).Arg1(path).Arg2(HResultText(static_cast<std::uint32_t>(status)));
    return ReadCasebookFromStorage(document, *root);
  }
  const auto store = std::make_shared<storage::MemoryBuffer>();
  CFile file;
  CFileException error(CFileException::none);
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
    kResult failed = Failure(kFileOpenError, __LINE__)
                         .Arg1(std::to_string(static_cast<int>(error.m_cause)))
                         .Arg2(std::to_string(error.m_lOsError));
    failed.m_msgText += " (" + path + ") " + std::string(error.what()).substr(0, kMaxFileErrorText);
    return failed;
  }
  kResult result = ConvertFlatFileToCompound(file, store);
  file.Abort();
  if (!result.m_ok)
    return result;
  return ReadCasebookFromStore(document, store);
}

std::unique_ptr<CObject> LoadWorkbookFromCasebookFile(const std::string& path, std::string& error)
{
  std::unique_ptr<storage::Storage> root;
  const storage::Status status =
      storage::Storage::Open(path, {storage::Access::Read, storage::Share::Exclusive, false}, root);
  if (!storage::Succeeded(status)) {
    error =
        Failure(kFileOpenFailed, __LINE__).Arg1(path).Arg2(HResultText(static_cast<std::uint32_t>(status))).m_msgText;
    return nullptr;
  }
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CCasebookDoc)->CreateObject());
  auto* document = dynamic_cast<CCasebookDoc*>(created.get());
  if (!document) {
    error = Failure(kReadStorage, __LINE__).m_msgText;
    return nullptr;
  }
  kResult result = ReadCasebookFromStorage(*document, *root);
  if (!result.m_ok) {
    error = result.m_msgText;
    return nullptr;
  }
  return document->DetachWorkbook();
}
