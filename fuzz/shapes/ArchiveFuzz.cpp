// Archives of figures: any bytes read as a sequence of figure objects of every registered kind,
// nested as the stored form nests them, until the data ends or the archive refuses it. Every figure
// read is asked its bounds, copied and stored again, then deleted with its owner.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/figure/kFigure.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A stored drawing holds a few hundred figures; more only slows the run.
constexpr std::size_t kMaxFigures = 256;

std::vector<std::unique_ptr<kFigure>> ReadFigures(CArchive& ar)
{
  std::vector<std::unique_ptr<kFigure>> figures;
  try {
    while (ar.BytesRemaining() > 0 && figures.size() < kMaxFigures) {
      // Owned as a document owns its figures: a reference back to an object read before is refused.
      if (std::unique_ptr<kFigure> figure = ReadOwned<kFigure>(ar))
        figures.push_back(std::move(figure));
    }
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  return figures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  const std::vector<std::unique_ptr<kFigure>> figures = ReadFigures(loading);
  loading.Abort();

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  for (const std::unique_ptr<kFigure>& figure : figures) {
    figure->Qry_BoundingRect();
    figure->Clone();
    storing.WriteObject(figure.get());
  }
  storing.Close();
  return 0;
}
