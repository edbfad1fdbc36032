#pragma once
// The size arithmetic of image pictures shared by painting, printing and the evidence links.

#include "afx/WinRecords.h"

// The size scaled into maxWidth x maxHeight keeping its ratio: the side with the smaller room fills
// it, the other is rounded to the nearest whole number (an exact half toward zero). A size without
// both sides, or a result with a side of 0, gives the maximum itself.
void FitSizeWithin(SIZE& out, const SIZE& size, int maxWidth, int maxHeight);

// A printer's device size with its larger side brought down to the limit (integer arithmetic, both
// sides by limit / larger side); unchanged when it is within the limit or the limit is not positive.
SIZE LimitedToPrintSize(const SIZE& device, int limit);
