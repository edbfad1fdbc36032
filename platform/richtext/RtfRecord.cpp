#include "richtext/RtfRecord.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace richtext {

void WriteRtfRecord(CArchive& ar, std::string_view rtf)
{
  // A text too long for the count cannot come from the editor; the count must still describe the
  // bytes that follow, so only what it can count is written.
  const std::size_t length = std::min<std::size_t>(rtf.size(), std::numeric_limits<std::uint32_t>::max());
  ar << static_cast<std::uint32_t>(length);
  ar.Write(rtf.data(), static_cast<UINT>(length));
}

std::string ReadRtfRecord(CArchive& ar)
{
  std::uint32_t length = 0;
  ar >> length;
  // The count is checked before the buffer is made: a damaged count must not allocate gigabytes.
  if (length > kMaxRtfRecordBytes)
    throw CArchiveException(CArchiveException::endOfFile);
  ar.RequireBytes(length);
  std::string rtf(length, '\0');
  ar.ReadExact(rtf.data(), length);
  return rtf;
}

}  // namespace richtext
