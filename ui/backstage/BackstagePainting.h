#pragma once
// The backstage's windows paint through the drawing layer: each paints a picture of its own and puts
// it in place on the window's context.

#include <functional>

class CDC;
class wxDC;
class wxRect;

// Calls `paint` with a context over a white picture the size of `rect` (origin at its top left) and
// copies the picture to `rect` on `dc`.
void PaintThroughPicture(wxDC& dc, const wxRect& rect, const std::function<void(CDC&)>& paint);
