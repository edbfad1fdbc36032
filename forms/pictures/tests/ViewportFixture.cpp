/*
 * Defines the runtime classes of both test kinds; kSvgDrawing's can also create objects.
 */
#include "forms/pictures/tests/ViewportFixture.h"

IMPLEMENT_DYNAMIC(kLinkSymb, kCfWrap)
IMPLEMENT_DYNCREATE(kSvgDrawing, kDrawing)
