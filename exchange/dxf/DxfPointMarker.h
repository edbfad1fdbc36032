#pragma once
// The marker POINT entities become: the HEADER's point display mode and size, and the small cross the
// importer clones for every point while markers are on.

#include "exchange/dxf/CDxfPair.h"

#include <memory>
#include <vector>

class kDgmScale;
class kRSymb;

struct DxfPointStyle {
  // $PDMODE group 70: 0 and 1 show no marker, 3 a diagonal cross, any other above 1 an upright one.
  int mode = 0;
  // $PDSIZE group 40, in the target drawing's own world unit.
  double size = 1.0;
};

// The point style of the HEADER variables met before the first pair whose value is "ENDSEC": only the
// first section counts. A size that is not positive becomes a twentieth of the drawing's height
// ($EXTMIN and $EXTMAX y values) when markers show, and 1 when that is not positive either.
DxfPointStyle ReadDxfPointStyle(const std::vector<CDxfPair>& pairs);

// The cross of the style in logical units of the scale, centred on the origin and without a line
// profile; null when the mode shows no marker.
std::unique_ptr<kRSymb> MakeDxfPointMarker(const DxfPointStyle& style, const kDgmScale& scale);
