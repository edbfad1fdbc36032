// "Contents" streams of casebooks: any bytes classified by their header, then read as a document's
// content (header, workbook, custom lists, attachments of old formats, property block) with the
// stand-in parts of the casebook tests, and read as a property block alone. Whatever is read is
// written again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "casebook/tests/CasebookTestParts.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads with `read`, then stores the document again; archive and file refusals end the pass.
template <class Read>
void ReadAndWriteBack(const std::uint8_t* data, std::size_t size, Read read)
{
  CMemFile in(data, size);
  CCasebookDoc document;
  try {
    CArchive ar(&in, CArchive::load);
    read(document, ar);
  } catch (const CArchiveException&) {
    return;
  } catch (const CFileException&) {
    return;
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  document.SerializeContents(ar);
  ar.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const CasebookTestParts parts;
  CMemFile file(data, size);
  if (size > 0)
    file.Seek(static_cast<LONGLONG>(size / 2), CFile::begin);
  CCasebookDocHdr header;
  header.CheckFileReadable(file, "fuzz", 127);
  ReadAndWriteBack(data, size, [](CCasebookDoc& document, CArchive& ar) { document.SerializeContents(ar); });
  ReadAndWriteBack(data, size, [](CCasebookDoc& document, CArchive& ar) { document.SerializeDocProperties(ar); });
  return 0;
}
