#pragma once
// The option pages' texts that name the product: "%1%" replaced by the product's name.

#include "afx/WinTypes.h"

class COptionPage;

// Replaces the first "%1%" in the label of the page's control by the product name of its sheet.
void ReplaceProductName(COptionPage& page, UINT control);
