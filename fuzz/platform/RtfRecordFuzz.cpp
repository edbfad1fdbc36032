// The stored record of a rich-text editor: any bytes give an RTF text or the archive's exception,
// never an allocation larger than the bytes; what is read is loaded into the engine and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "richtext/RichTextConverter.h"
#include "richtext/RtfRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  std::string rtf;
  try {
    rtf = richtext::ReadRtfRecord(loading);
  } catch (const CArchiveException&) {
    loading.Abort();
    return 0;
  } catch (const CFileException&) {
    loading.Abort();
    return 0;
  }
  loading.Abort();
  richtext::RichTextConverter engine;
  engine.Load(rtf);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  richtext::WriteRtfRecord(storing, engine.Rtf());
  storing.Close();
  return 0;
}
