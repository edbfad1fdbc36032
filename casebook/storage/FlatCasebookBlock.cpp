/*
 * Serializes a casebook document into a memory block, either one the caller has or a temporary one
 * built around a workbook. The drawing model can call the second form only after
 * InstallFlatCasebookWriter has registered it.
 */
#include "casebook/storage/FlatCasebookBlock.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "drawing/iconlayers/IconDragData.h"
#include "drawing/workbook/kWrkBk.h"

#include <new>

namespace flat_casebook_block {

constexpr UINT kGrowBytes = 512;
constexpr UINT kArchiveBuffer = 4096;

}  // namespace flat_casebook_block

GlobalBlock WriteCasebookBlock(CCasebookDoc& document)
{
  CMemFile file(flat_casebook_block::kGrowBytes);
  try {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, flat_casebook_block::kArchiveBuffer);
    ar.m_pDocument = &document;
    document.Serialize(ar);
    // With bNoFlushOnDelete the archive's destructor writes nothing, so without this Close the
    // last buffered bytes would be missing from the block. After an exception, that same flag
    // keeps the unwinding from writing again.
    ar.Close();
  } catch (const CArchiveException& exception) {
    QLOG(kLogError) << "Error writing a dragged casebook: " << exception.what();
    return {};
  } catch (const CFileException& exception) {
    QLOG(kLogError) << "Error writing a dragged casebook: " << exception.what();
    return {};
  } catch (const std::bad_alloc&) {
    QLOG(kLogError) << "Error writing a dragged casebook: out of memory";
    return {};
  }
  return file.Detach();
}

GlobalBlock WriteFlatCasebookBlock(std::unique_ptr<kWrkBk> workbook)
{
  // The temporary document owns the workbook, so both are gone once the block is returned.
  CCasebookDoc document(std::move(workbook));
  return WriteCasebookBlock(document);
}

void InstallFlatCasebookWriter()
{
  FlatCasebookServices services;
  services.write = WriteFlatCasebookBlock;
  SetFlatCasebookServices(std::move(services));
}
