// The "Contents" stream of the casebook document: header, workbook, custom lists and property block.

#include "afx/CArchive.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/tables/DocPropertyInt.h"

namespace {

constexpr char kContentsStream[] = "Contents";
constexpr char kStoredWorkbookClass[] = "kWrkBk";
// Custom lists follow the workbook after this format; attachments did before kFirstSeparateAttachments.
constexpr BYTE kLastFormatWithoutCustomLists = 154;
constexpr BYTE kFirstSeparateAttachments = 115;
// The smallest stored property: its 16-bit number and the one-byte length of an empty text.
constexpr ULONGLONG kMinimumPropertyBytes = 3;

std::string InStorage(const storage::Storage& storage)
{
  return " (" + GetStorageName(storage) + ")";
}

}  // namespace

int CCasebookDoc::SerializeContents(CArchive& ar)
{
  const std::string product = ProgramProductName();
  const std::string version = ProgramVersionText();
  if (ar.IsStoring()) {
    CCasebookDocHdr header(CCasebookDocHdr::kCurrentVersion, product, version, ProgramCapabilityMask());
    const bool isTemplate = Qry_DocPropertyInt(*this, kPropDocType) == kDocTypeTemplate;
    header.SetExtraText(isTemplate ? m_templateIdentity : (m_header ? m_header->GetExtraText() : std::string()));
    header.Write(ar);
    ar.WriteObject(m_workbook.get());
    if (!m_customLists)
      m_customLists = MakeCustomListColl();
    if (!m_customLists)
      throw CArchiveException(CArchiveException::badClass);
    m_customLists->Serialize(ar);
    if (GetDocProperty(kPropDocVerCreated).empty())
      SetDocProperty(kPropDocVerCreated, version);
    SetDocProperty(kPropDocVerLastSave, version);
    SerializeDocProperties(ar);
    return CCasebookDocHdr::kCurrentVersion;
  }

  DeleteContents();
  m_header =
      std::make_unique<CCasebookDocHdr>(CCasebookDocHdr::kCurrentVersion, product, version, ProgramCapabilityMask());
  const int format = m_header->Read(ar);
  if (format == 0)
    return 0;
  // Only the workbook class may come first; none registered means the content cannot be read.
  const CRuntimeClass* workbookClass = CRuntimeClass::FromName(kStoredWorkbookClass);
  if (!workbookClass)
    throw CArchiveException(CArchiveException::badClass);
  m_workbook = ar.ReadOwnedObject(workbookClass);
  if (format > kLastFormatWithoutCustomLists) {
    m_customLists = MakeCustomListColl();
    if (!m_customLists)
      throw CArchiveException(CArchiveException::badClass);
    m_customLists->Serialize(ar);
  }
  if (format < kFirstSeparateAttachments) {
    if (!m_attachments)
      m_attachments = MakeAttachmentColl();
    if (!m_attachments)
      throw CArchiveException(CArchiveException::badClass);
    m_attachments->Serialize(ar);
  }
  if (m_header->HasDocProperties())
    SerializeDocProperties(ar);
  KeepTemplateIdentity(Qry_DocPropertyInt(*this, kPropDocType));
  return format;
}

void CCasebookDoc::SerializeDocProperties(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_docValue != 0 ? 1 : 0);
    if (m_docValue != 0)
      ar << m_docValue;
    ar << static_cast<BYTE>(m_properties.empty() ? 0 : 1);
    if (m_properties.empty())
      return;
    // Ascending by number: the stored order is free, a fixed one keeps the bytes reproducible.
    ar.WriteCount(m_properties.size());
    for (const auto& [number, text] : m_properties)
      ar << number << text;
    return;
  }

  BYTE hasValue = 0;
  ar >> hasValue;
  if (hasValue == 1)
    ar >> m_docValue;
  BYTE hasProperties = 0;
  ar >> hasProperties;
  if (hasProperties != 1)
    return;
  const ULONGLONG count = ar.ReadCount();
  // The count is checked against the bytes left before anything is read for it; a crafted count
  // of 2^64 - 1 would overflow the product, so divide instead.
  if (count > ar.BytesRemaining() / kMinimumPropertyBytes)
    throw CArchiveException(CArchiveException::endOfFile);
  std::map<std::uint16_t, std::string> properties;
  for (ULONGLONG i = 0; i < count; ++i) {
    std::uint16_t number = 0;
    std::string text;
    ar >> number >> text;
    properties[number] = std::move(text);
  }
  m_properties = std::move(properties);
}

bool CCasebookDoc::ReadContents(storage::Storage& storage, std::string& error)
{
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage.OpenStream(kContentsStream, storage::Access::Read, stream))) {
    error = "Unable to open the workbook contents stream" + InStorage(storage);
    return false;
  }
  // A header that is not of the family reads as format 0 and leaves an empty document: a failure, so
  // that no caller takes the empty document for the file's content.
  int format = 0;
  if (!SerializeOverStream(std::move(stream), CArchive::load, this,
                           [this, &format](CArchive& ar) { format = SerializeContents(ar); }) ||
      format == 0)
  {
    error = "Failed to read from the workbook contents stream" + InStorage(storage);
    return false;
  }
  return true;
}

bool CCasebookDoc::WriteContents(storage::Storage& storage, std::string& error)
{
  std::unique_ptr<storage::Stream> stream;
  storage::Status status = storage.OpenStream(kContentsStream, storage::Access::ReadWrite, stream);
  if (status == storage::Status::FileNotFound)
    status = storage.CreateStream(kContentsStream, storage::CreateDisposition::FailIfExists, stream);
  // An earlier, longer content must not leave its tail behind the new one.
  if (storage::Succeeded(status))
    status = stream->SetSize(0);
  if (!storage::Succeeded(status)) {
    error = "Unable to open or create the workbook contents stream" + InStorage(storage);
    return false;
  }
  return SerializeOverStream(std::move(stream), CArchive::store, this, [this](CArchive& ar) { SerializeContents(ar); });
}
