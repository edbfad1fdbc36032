#pragma once
// The forms know the drawing viewport and the evidence link by their class names; the tests that
// meet them use the real kinds, and the rich-text box.

#include "forms/items/fiRichText.h"
#include "forms/items/formItem.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/fiEvidLink.h"
#include "geometry/figures/closed/cfRect.h"
