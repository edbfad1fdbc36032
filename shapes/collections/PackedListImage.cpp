#include "shapes/collections/PackedListImage.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "core/base/Log.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "shapes/collections/PackingAhead.h"

#include <exception>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <optional>
#include <zlib.h>

namespace {
constexpr UINT kArchiveBuffer = 4096;
constexpr UINT kMemoryGrowth = 1024;
// zlib's default level: the packed bytes the level has always given, in size and in kind.
constexpr int kPackingLevel = 6;
// The most that zlib's deflate can shrink data: about 1032 to 1. A full length beyond that for the
// stored bytes cannot be true, and is refused before anything is allocated for it.
constexpr std::uint64_t kLargestPackingRatio = 1032;
constexpr UINT kUnreadableLayersString = 5149;  // "The layers of a drawing could not be read. ..."

struct FreeCompressor {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, FreeCompressor>;

// Compressors kept for the next body on any thread. One holds about half a megabyte of tables, whose
// pages a fresh one takes from the kernel on its first use: on this kind of machine that costs as
// much as packing a drawing, so the packing threads of each save take those of the last.
class CompressorCache {
public:
  Compressor Take()
  {
    {
      std::lock_guard lock(m_mutex);
      if (!m_free.empty()) {
        Compressor compressor = std::move(m_free.back());
        m_free.pop_back();
        return compressor;
      }
    }
    return Compressor(libdeflate_alloc_compressor(kPackingLevel));
  }
  void Give(Compressor compressor)
  {
    if (!compressor)
      return;
    std::lock_guard lock(m_mutex);
    m_free.push_back(std::move(compressor));
  }

private:
  std::mutex m_mutex;
  std::vector<Compressor> m_free;
};

CompressorCache& Compressors()
{
  static CompressorCache cache;
  return cache;
}

void ReportUnreadable(const char* reason)
{
  QLOG(kLogError) << "Packed layer list not expanded: " << reason;
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(kUnreadableLayersString), MB_OK | MB_ICONERROR);
}
}  // namespace

std::vector<BYTE> PackedListImage::WriteBody(void* document, const BodyIo& writeBody)
{
  CMemFile file(kMemoryGrowth);
  {
    CArchive inner(&file, CArchive::store, kArchiveBuffer);
    inner.m_pDocument = document;
    writeBody(inner);
    inner.Close();
  }
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

// The stream is kept only when shorter than the body. Whole buffers are compressed with libdeflate,
// about twice as fast as zlib's deflate at the same level, in a standard zlib stream that zlib
// inflates.
PackedListImage::PackedBody PackedListImage::Pack(const std::vector<BYTE>& body)
{
  Compressor compressor = Compressors().Take();
  PackedBody packed{static_cast<std::uint32_t>(body.size()), {}};
  if (compressor && !body.empty()) {
    packed.packed.resize(body.size() - 1);
    packed.packed.resize(libdeflate_zlib_compress(compressor.get(), body.data(), body.size(), packed.packed.data(),
                                                  packed.packed.size()));
  }
  Compressors().Give(std::move(compressor));
  return packed;
}

void PackedListImage::Clear()
{
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  m_fullLength = 0;
  m_failed = false;
}

void PackedListImage::Store(CArchive& ar, const BodyIo& writeBody) const
{
  SerializeByte(ar, kSchema);
  if (Qry_Packed()) {
    ar << m_fullLength << Qry_StoredLength();
    ar.Write(m_bytes.data(), Qry_StoredLength());
    return;
  }
  std::optional<PackedBody> body;
  if (PackingAhead* ahead = PackingAhead::Current())
    body = ahead->Take(*this);
  if (!body)
    body = Pack(WriteBody(ar.m_pDocument, writeBody));
  if (!body->packed.empty()) {
    const auto packedLength = static_cast<std::uint32_t>(body->packed.size());
    ar << body->fullLength << packedLength;
    ar.Write(body->packed.data(), packedLength);
    return;
  }
  // Not shorter (or not compressed): both lengths n, then the body inline in this archive.
  ar << body->fullLength << body->fullLength;
  writeBody(ar);
}

void PackedListImage::Load(CArchive& ar, const BodyIo& readBody)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  Clear();
  if (schema < kSchema) {
    readBody(ar);
    return;
  }
  std::uint32_t full = 0;
  std::uint32_t stored = 0;
  ar >> full >> stored;
  if (stored == 0) {
    // Nothing stored is an empty list only when no body was claimed either.
    if (full != 0)
      throw CArchiveException(CArchiveException::genericException);
    return;
  }
  if (stored == full) {
    // The inline body shares this archive's class and object references, so it may be shorter than
    // the length it was measured at on its own, but never longer: a body that reads past its stored
    // length took a count raised over its members, or ran into what follows it.
    const ULONGLONG before = ar.BytesRemaining();
    readBody(ar);
    if (before - ar.BytesRemaining() > full)
      throw CArchiveException(CArchiveException::genericException);
    return;
  }
  // Compressed bytes are shorter than the body they expand to, and must all be there.
  if (full < stored || full > std::uint64_t{stored} * kLargestPackingRatio)
    throw CArchiveException(CArchiveException::genericException);
  ar.RequireBytes(stored);
  m_bytes.resize(stored);
  ar.ReadExact(m_bytes.data(), stored);
  m_fullLength = full;
}

PackedListImage::Expansion PackedListImage::Expand(const BodyIo& readBody)
{
  if (!Qry_Packed() || m_failed || m_fullLength == 0)
    return Expansion::kNothing;
  const auto fail = [this](const char* reason) {
    m_failed = true;
    ReportUnreadable(reason);
    return Expansion::kFailed;
  };
  std::vector<BYTE> body(m_fullLength);
  uLongf expanded = m_fullLength;
  if (uncompress(body.data(), &expanded, m_bytes.data(), Qry_StoredLength()) != Z_OK || expanded != m_fullLength)
    return fail("the packed bytes do not expand");
  bool exact = false;
  try {
    CMemFile file(body.data(), body.size());
    CArchive inner(&file, CArchive::load, kArchiveBuffer);
    readBody(inner);
    // A body that reads without taking all of its bytes lost members to a lowered count, or carries
    // bytes that belong to no member: either way it is not the list that was stored.
    exact = inner.BytesRemaining() == 0;
    inner.Close();
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  if (!exact)
    return fail("the members end before the body does");
  Clear();
  return Expansion::kExpanded;
}
