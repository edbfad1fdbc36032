// The image shape's archived form and the move of its bytes into an attachment stream or file.
#include "afx/CArchive.h"
#include "afx/CFileException.h"
#include "images/shape/ImageByteBlocks.h"
#include "images/shape/kImage.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <algorithm>
#include <array>

namespace {
// Schemas 2 to 4 carry a text after the closed-figure part that nothing reads any more.
constexpr BYTE kImageFirstSchemaWithText = 2;
constexpr BYTE kImageLastSchemaWithText = 4;
constexpr BYTE kImageFirstSchemaWithEffects = 4;
constexpr BYTE kImageFirstSchemaWithLink = 5;
constexpr BYTE kImageFirstSchemaWithVisibility = 6;
}  // namespace

void kImage::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The image's own schema comes first, before the shape data.
    ar << kSchema;
    kCfWrap::Serialize(ar);
    ar << static_cast<WORD>(m_typeCode);
    // A document keeps a linked image's bytes in the attachment stream only; an archive without one
    // (a clipboard copy) carries them whenever the shape holds them.
    const bool inStream = !m_attachmentGuid.empty() && ar.m_pDocument != nullptr;
    const DWORD count = inStream ? 0 : static_cast<DWORD>(Qry_ByteCount());
    ar << count;
    if (count != 0)
      ar.Write(m_fileBytes.Data(), count);
    ar << m_brightness << m_contrast << m_midtones << m_visibility;
    ar << m_attachmentGuid;
    return;
  }
  BYTE schema = 0;
  ar >> schema;
  Reset();
  kCfWrap::Serialize(ar);
  if (schema >= kImageFirstSchemaWithText && schema <= kImageLastSchemaWithText)
    ar.ReadCString();
  WORD type = 0;
  ar >> type;
  m_typeCode = type;
  LoadBytes(ar);
  if (schema < kImageFirstSchemaWithEffects)
    return;
  ar >> m_brightness >> m_contrast >> m_midtones;
  if (schema >= kImageFirstSchemaWithVisibility)
    ar >> m_visibility;
  if (schema >= kImageFirstSchemaWithLink)
    m_attachmentGuid = ar.ReadCString();
}

void kImage::LoadBytes(CArchive& ar)
{
  DWORD count = 0;
  ar >> count;
  // A count beyond the archive is refused before anything is allocated for it.
  ar.RequireBytes(count);
  if (count == 0)
    return;
  GlobalBlock block = AllocateImageBytes(count);
  if (block.IsNull() || block.Size() < count) {
    // Without a block the bytes are passed over, so the rest of the archive still reads.
    std::array<BYTE, 4096> skipped{};
    for (DWORD left = count; left != 0;) {
      const DWORD step = std::min<DWORD>(left, skipped.size());
      ar.ReadExact(skipped.data(), step);
      left -= step;
    }
    return;
  }
  ar.ReadExact(block.Data(), count);
  block.Resize(count);
  m_fileBytes.Attach(std::move(block));
}

bool kImage::MoveBytesToStream(storage::Storage& storage, const std::string& guid, std::string streamName)
{
  if (streamName.empty())
    streamName = kDefaultStreamName;
  SetProperty(kStreamNameProperty, streamName);
  if (const std::size_t count = Qry_ByteCount(); count != 0) {
    std::unique_ptr<storage::Stream> stream;
    // The bytes stay here when the stream cannot take them: they would be lost otherwise.
    if (storage.CreateStream(streamName, storage::CreateDisposition::Replace, stream) != storage::Status::Ok ||
        stream->SetSize(count) != storage::Status::Ok ||
        stream->Write(m_fileBytes.Data(), count) != storage::Status::Ok)
      return false;
  }
  DropBytes();
  m_attachmentGuid = guid;
  return true;
}

bool kImage::MoveBytesToFile(CFile& target, const std::string& guid, std::string streamName)
{
  if (streamName.empty())
    streamName = kDefaultStreamName;
  SetProperty(kStreamNameProperty, streamName);
  if (const std::size_t count = Qry_ByteCount(); count != 0) {
    try {
      target.Write(m_fileBytes.Data(), static_cast<UINT>(count));
    } catch (const CFileException&) {
      return false;
    }
  }
  DropBytes();
  m_attachmentGuid = guid;
  return true;
}
