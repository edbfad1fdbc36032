// The wrapped-file drawing reading its file: the bytes into memory and the file's facts into 1501 to
// 1503.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "core/display/kResourcePath.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <new>
#include <system_error>

namespace strm_wrap_drawing_file {
constexpr UINT kFileOpenErrorString = 5195;
// The most of the system's error text a failure carries.
constexpr std::size_t kMaxSystemText = 255;

// Reads until `block` is full; false when the file ends first.
bool ReadWhole(CFile& file, GlobalBlock& block)
{
  std::size_t done = 0;
  while (done < block.Size()) {
    const std::size_t chunk = std::min<std::size_t>(block.Size() - done, std::numeric_limits<UINT>::max());
    const UINT read = file.Read(block.Data() + done, static_cast<UINT>(chunk));
    if (read == 0)
      return false;
    done += read;
  }
  return true;
}
}  // namespace strm_wrap_drawing_file

kResult kStrmWrapDrawing::ReadFile(const std::string& path)
{
  namespace file_reading = strm_wrap_drawing_file;
  CFile file;
  CFileException openError(CFileException::none);
  // Others may read the file meanwhile, but not change it under the read.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
    kResult failed(false, file_reading::kFileOpenErrorString, kModule, __LINE__);
    failed.Arg1Int(openError.m_cause).Arg2Int(openError.m_lOsError);
    // The location tag ends in a blank, which separates the path as it does an exception's text.
    failed.m_msgText += "(" + path + ") " +
                        std::system_category().message(openError.m_lOsError).substr(0, file_reading::kMaxSystemText);
    return failed;
  }

  kResult result = kResult(false, kCopyErrorString, kModule, __LINE__).Arg1(path);
  try {
    const ULONGLONG length = file.GetLength();
    if (length == 0) {
      result = kResult(false, kEmptyFileString, kModule, __LINE__).Arg1(path);
    } else if (length > std::numeric_limits<std::uint32_t>::max()) {
      // The record keeps a 32-bit length: a larger file could never be stored.
      result = kResult(false, kNoMemoryString, kModule, __LINE__);
    } else {
      GlobalBlock block;
      try {
        block = GlobalBlock(static_cast<std::size_t>(length));
      } catch (const std::bad_alloc&) {
        result = kResult(false, kNoMemoryString, kModule, __LINE__);
      }
      if (block && file_reading::ReadWhole(file, block)) {
        m_content.Attach(std::move(block));
        result = kResult(true, 0, kModule, __LINE__);
      }
    }
  } catch (const CFileException&) {
    // A read that fails (a folder, a device error) leaves the copy error.
  }
  file.Abort();

  if (kResourcePath local(path); local.GetKind() == kResourcePath::kFile)
    SetFileProperties(path);
  return result;
}

void kStrmWrapDrawing::SetFileProperties(const std::string& path)
{
  std::string displayName;
  std::string typeName;
  std::string dateText;
  std::string sizeText;
  std::time_t lastWrite = 0;
  kResourcePath(path).Qry_FileInfo(displayName, typeName, dateText, sizeText, lastWrite);
  SetProperty(kPropFileType, typeName);
  SetProperty(kPropFileDate, dateText);
  SetProperty(kPropFileSize, sizeText);
}
