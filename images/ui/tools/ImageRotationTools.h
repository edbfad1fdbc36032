#pragma once
// The decision of the rotation tool dialog, without its window: a click on one of its three links
// turns the picture through the image page's command entry.

class IWindowDrawing;
class kDrawWndContext;

namespace image_rotation_tools {

// The links of the rotation dialog.
inline constexpr int kRotateLeft = 4973;
inline constexpr int kRotateRight = 4974;
inline constexpr int kRotate180 = 4975;

// Sends the rotation command of the clicked link to the drawing; false, sending nothing, for any
// other control.
bool Exec_LinkClicked(IWindowDrawing& drawing, kDrawWndContext& context, int control);

}  // namespace image_rotation_tools
