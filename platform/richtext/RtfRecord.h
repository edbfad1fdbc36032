#pragma once
// The stored form of a rich-text editor's contents: a 32-bit little-endian byte count, then the RTF
// bytes themselves (no terminating zero).

#include <cstdint>
#include <string>
#include <string_view>

class CArchive;

namespace richtext {

// The longest record read, in bytes. A rich-text item holds a few pages; a count beyond this comes
// from a damaged file and is refused before anything is allocated for it.
constexpr std::uint32_t kMaxRtfRecordBytes = 64u * 1024 * 1024;

void WriteRtfRecord(CArchive& ar, std::string_view rtf);

// The record's RTF. A count beyond the bytes left in the archive or beyond kMaxRtfRecordBytes throws
// the archive's end-of-file exception, as a short read does.
std::string ReadRtfRecord(CArchive& ar);

}  // namespace richtext
