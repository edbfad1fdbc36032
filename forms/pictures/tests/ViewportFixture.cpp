#include "forms/pictures/tests/ViewportFixture.h"

IMPLEMENT_DYNAMIC(kLinkSymb, kCfWrap)
