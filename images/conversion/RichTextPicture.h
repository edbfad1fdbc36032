#pragma once
// Rich text rendered into a picture: what report pictures of formatted notes are made with.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <string>

class CDC;
class CISImageEx;

// Makes `image` a 24-bit picture of `size` pixels in the background colour with the RTF text drawn
// on it: lines wrap at the default printer's paper width (as a page printed there would), and the
// text is drawn into `target` (twips, from the picture's top left at the resolution of `dc`), clipped
// to it; `page` gives the page's height in twips. Without a default printer nothing is drawn and the
// picture keeps only the background. FromDC's result.
int FromRichText(CISImageEx& image, CDC& dc, SIZE size, const std::string& rtf, const RECT& target, const RECT& page,
                 COLORREF background);
