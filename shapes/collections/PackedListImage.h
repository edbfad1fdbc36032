#pragma once
// The packed image of a drawing's layer list: the list body (its members and last identifier) kept
// as the zlib-compressed bytes it was stored with, until the list is first used. An image that is
// never expanded is written back byte for byte.
//
// Stored form (schema 2): the schema byte; the full length n and the stored length m (unsigned
// 32-bit); then m zlib bytes when m < n, or the body itself inline when m equals n; nothing when both
// are 0 (an empty list). Schema 1 has the body directly after the schema byte. A packed body is read
// whole or not at all: its members must end exactly at its full length. An inline body is written
// through the archive it stands in, sharing its class and object references, so it may be shorter than
// its full length (measured in an archive of its own); it must not be longer.
//
// An image that does not expand or whose body does not read keeps its bytes, so that saving the
// untouched drawing writes them back; the failure is logged and reported once.

#include "afx/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class CArchive;

class PackedListImage {
public:
  static constexpr BYTE kSchema = 2;
  // Writes or reads the list body: the member list, then the last identifier.
  using BodyIo = std::function<void(CArchive&)>;
  // A body as it is stored: its full length and its zlib stream, no stream when that would not be
  // shorter than the body (which is then written inline).
  struct PackedBody {
    std::uint32_t fullLength = 0;
    std::vector<BYTE> packed;
  };

  enum class Expansion {
    kNothing,   // not packed, or it already failed
    kExpanded,  // the body was read; the image is gone
    kFailed,    // the body was not read; the image stays
  };

  // Whether the list is still only bytes (a stored length that is not 0).
  bool Qry_Packed() const { return !m_bytes.empty(); }
  bool Qry_Failed() const { return m_failed; }
  std::uint32_t Qry_FullLength() const { return m_fullLength; }
  std::uint32_t Qry_StoredLength() const { return static_cast<std::uint32_t>(m_bytes.size()); }
  // Drops the image: the list is expanded from now on.
  void Clear();

  // The whole stored form. A packed image is written as it was read; otherwise the body that
  // `writeBody` writes is compressed when that makes it shorter, else written inline. The body
  // comes packed from the packing current on this thread (PackingAhead) when it holds the list.
  void Store(CArchive& ar, const BodyIo& writeBody) const;
  // Reads the stored form: an older or inline body through `readBody`, a compressed one into the
  // image. Both lengths are checked against the bytes that remain; an inline body that reads past its
  // full length throws.
  void Load(CArchive& ar, const BodyIo& readBody);
  // Expands the image and reads its body through `readBody` with an archive that carries no
  // document. On failure the caller discards what `readBody` read in part.
  Expansion Expand(const BodyIo& readBody);

  // The body that `writeBody` writes, in an archive of its own that carries the document.
  static std::vector<BYTE> WriteBody(void* document, const BodyIo& writeBody);
  // The body compressed as Store compresses it; on any thread.
  static PackedBody Pack(const std::vector<BYTE>& body);

private:
  std::vector<BYTE> m_bytes;
  std::uint32_t m_fullLength = 0;
  bool m_failed = false;
};
