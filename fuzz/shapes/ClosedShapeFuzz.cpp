// Closed-figure shapes: any bytes read as a closed-figure shape's archive form (schema, flags, the
// shape part and the owned figure record), as a text box's (schema, auto size, then that form), as
// a section area's and a command button's, and as the contents forms of a closed-figure shape and a
// section area (the figure and the fill's XML text, read by the style XML, then the section's
// pitch). What loads, whole or cut short, is measured, hit-tested, converted, transformed and stored
// again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/kDgmScale.h"
#include "geometry/kRect.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kCmdBtn.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/styles/FillXml.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {
void LoadAs(const std::uint8_t* data, std::size_t size, const std::function<void(CArchive&)>& read)
{
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    read(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();
}

void Exercise(kCfWrap& shape)
{
  shape.Qry_Bounds();
  shape.Qry_Measurements("");
  shape.Qry_IsNear(SPoint(5, 5), 3.0);
  shape.Qry_Distance(SPoint(-5, 5));
  kRect fillRect;
  shape.Qry_FillRect(fillRect);
  if (const auto* section = dynamic_cast<const kRSect*>(&shape))
    section->Qry_AreaText(kDgmScale());
  SMatrix matrix;
  matrix.SetScaling(1.5, 0.5, SPoint(10, 10));
  shape.Exec_Transform(matrix);
  if (const closedFigure* figure = shape.Qry_Figure())
    shape.Exec_AdoptFigure(figure->ToPolygon());
  const std::unique_ptr<kShape> copy = shape.Clone();
  if (!copy)
    return;
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy->Serialize(storing);
  storing.Close();
}

// The archive form into a shape made empty, the contents form into one that has a rectangle.
template <typename Shape>
void LoadBoth(const std::uint8_t* data, std::size_t size)
{
  Shape whole;
  LoadAs(data, size, [&](CArchive& ar) { whole.Serialize(ar); });
  Exercise(whole);
  Shape contents(std::make_unique<cfRect>(SPoint(0, 0), 100, 50, 0.0));
  LoadAs(data, size, [&](CArchive& ar) { contents.SerializeContents(ar); });
  Exercise(contents);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // The fill's XML text of the contents forms is read as start-up installs its reader.
  static const bool registered = (RegisterClosedFigureKinds(), InstallFillXml(), true);
  (void)registered;
  LoadBoth<kCfWrap>(data, size);
  LoadBoth<kRSect>(data, size);
  kCfTxt textBox;
  LoadAs(data, size, [&](CArchive& ar) { textBox.Serialize(ar); });
  Exercise(textBox);
  kCmdBtn button;
  LoadAs(data, size, [&](CArchive& ar) { button.Serialize(ar); });
  Exercise(button);
  return 0;
}
