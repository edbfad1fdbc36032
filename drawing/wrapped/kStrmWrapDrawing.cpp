/*
 * Keeps a wrapped file's bytes either in memory or in an attachment storage and lets m_storageName
 * decide which. While the name is empty, Serialize writes the bytes into the record. StoreContents
 * moves them into the storage and sets the name, after which Serialize writes the name alone and
 * the reading methods go through the document. Ntfy_broadcast keeps the name valid when storages
 * are renamed.
 */
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/files/FileHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/events/kBroadcastResources.h"
#include "storage/Storage.h"

#include <limits>
#include <utility>

IMPLEMENT_SERIAL(kStrmWrapDrawing, kDrawing, SerialSchemaOf("kStrmWrapDrawing"))

namespace strm_wrap_drawing {
// The first schema that stores the storage name.
constexpr BYTE kFirstStorageNameSchema = 2;
constexpr const char* kAttachReplaced = "GUIDS_ATTACH_REPLACED";
}  // namespace strm_wrap_drawing

kStrmWrapDrawing::kStrmWrapDrawing() = default;

kStrmWrapDrawing::kStrmWrapDrawing(const std::string& name, const std::string& path, const kDgmScale& scale,
                                   kResult& result)
    : kDrawing(name, scale), m_sourcePath(path)
{
  result = ReadFile(path);
}

kStrmWrapDrawing::kStrmWrapDrawing(const kStrmWrapDrawing& other) : kDrawing(other), m_sourcePath(other.m_sourcePath)
{
  if (const ULONGLONG length = other.m_content.GetLength(); length != 0)
    m_content.Write(other.m_content.Data(), static_cast<UINT>(length));
  // Writing left the position at the end, so the copy is rewound for its first reader.
  m_content.SeekToBegin();
}

kStrmWrapDrawing::~kStrmWrapDrawing() = default;

std::unique_ptr<kShape> kStrmWrapDrawing::Clone() const
{
  return std::make_unique<kStrmWrapDrawing>(*this);
}

void kStrmWrapDrawing::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    SerializeByte(ar, kSchema);
    kDrawing::Serialize(ar);
    ar << m_sourcePath;
    // Bytes that live in a storage are not repeated in the record.
    const ULONGLONG length = m_storageName.empty() ? m_content.GetLength() : 0;
    // The record has 32 bits for the length. A larger one would be cut and the bytes after it
    // misread on loading, so storing stops here.
    if (length > std::numeric_limits<std::uint32_t>::max())
      throw CArchiveException(CArchiveException::genericException);
    ar << static_cast<std::uint32_t>(length);
    if (length != 0)
      ar.Write(m_content.Data(), static_cast<UINT>(length));
    ar << m_storageName;
    return;
  }

  const BYTE schema = SerializeByte(ar, kSchema);
  kDrawing::Serialize(ar);
  // The fields are read into locals first, so an archive that ends early leaves this class's
  // members as they were.
  std::string sourcePath;
  ar >> sourcePath;
  std::uint32_t length = 0;
  ar >> length;
  // The length comes from the file: it must fit in what remains before anything is allocated.
  ar.RequireBytes(length);
  GlobalBlock bytes;
  if (length != 0) {
    bytes = GlobalBlock(length);
    ar.ReadExact(bytes.Data(), length);
  }
  // Stays empty for schema 1, which makes the bytes in memory the ones in use.
  std::string storageName;
  if (schema >= strm_wrap_drawing::kFirstStorageNameSchema)
    ar >> storageName;

  m_sourcePath = std::move(sourcePath);
  m_storageName = std::move(storageName);
  // Without bytes in the record the memory is emptied, so nothing remains from before the load.
  if (bytes)
    m_content.Attach(std::move(bytes));
  else
    m_content.SetLength(0);
  m_content.SeekToBegin();
}

void kStrmWrapDrawing::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key != strm_wrap_drawing::kAttachReplaced || m_storageName.empty()) {
    kDrawing::Ntfy_broadcast(key, data, resources);
    return;
  }
  if (resources.replacementMap == nullptr)
    return;
  const std::map<std::string, std::string>& renamed = *resources.replacementMap;
  // The search stops at the first match, so renames do not chain: with A to B and B to C in the
  // map, A becomes B.
  if (const auto it = renamed.find(m_storageName); it != renamed.end()) {
    m_storageName = it->second;
    return;
  }
  for (const auto& [oldName, newName] : renamed)
    if (TextUtil::EqualsNoCase(oldName, m_storageName)) {
      m_storageName = newName;
      return;
    }
}

void kStrmWrapDrawing::StoreContents(storage::Storage& storage, const std::string& storageName)
{
  const ULONGLONG length = m_content.GetLength();
  if (length == 0)
    return;
  std::unique_ptr<storage::Stream> stream;
  if (!storage::Succeeded(storage.CreateStream(kContentsStream, storage::CreateDisposition::Replace, stream)))
    return;
  // A stream that does not take every byte is dropped: the bytes stay here rather than being lost.
  std::size_t written = 0;
  if (!storage::Succeeded(stream->SetSize(length)) ||
      !storage::Succeeded(stream->Write(m_content.Data(), static_cast<std::size_t>(length), &written)) ||
      written != length)
  {
    // The stream is released before its element is removed from the storage.
    stream.reset();
    storage.DestroyElement(kContentsStream);
    return;
  }
  // Reached only when every byte is written. Memory and name change together, because a set name
  // makes Serialize leave the bytes out.
  m_content.Detach();
  m_storageName = storageName;
}

bool kStrmWrapDrawing::Qry_ContentText(ICasebookDocument& document, std::string& text)
{
  text.clear();
  if (!m_storageName.empty()) {
    CMemFile stored(kGrowBytes);
    std::string ignored;
    // If the stream cannot be read, its error is dropped and the bytes in memory are tried
    // instead.
    if (document.Attachments_OpenLinked(m_storageName, kContentsStream, stored, ignored))
      return ReadFileBase64(stored, text);
  }
  return ReadFileBase64(m_content, text);
}

bool kStrmWrapDrawing::CopyContents(ICasebookDocument& document, CFile& target, std::string& error)
{
  // Unlike Qry_ContentText, this does not fall back to memory: the caller gets the document's
  // failure and its reason.
  if (!m_storageName.empty())
    return document.Attachments_OpenLinked(m_storageName, kContentsStream, target, error);
  if (m_content.GetLength() == 0) {
    // The result object is built just for its formatted text, which the callers show to the user.
    error = kResult(false, kCopyErrorString, kModule, __LINE__).Arg1(m_sourcePath).m_msgText;
    return false;
  }
  return CopyFileContents(m_content, target, &error);
}
