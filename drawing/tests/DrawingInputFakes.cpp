#include "drawing/tests/DrawingInputFakes.h"

IMPLEMENT_DYNAMIC(kFMPt, FakeMember)
IMPLEMENT_DYNAMIC(kStrtLayer, kLayer)
