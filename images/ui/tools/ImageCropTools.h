#pragma once
// The decisions of the crop tool dialog, without its window: where a crop goes, what the "Crop"
// button asks of the image window that owns the dialog, and ending the crop tool when it is hidden.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

class IWindowDrawing;

// The destinations of a crop, as the crop tool's area command reads them.
enum class CropDestination { kNewAttachment = 0, kClipboard = 1, kReplaceImage = 2 };

class ImageCropTools {
public:
  ImageCropTools(IWindowDrawing& drawing, TargetId owner);

  // A destination radio button was checked: a crop under way takes it over.
  void Ntfy_Destination(CropDestination destination);
  // The "Crop" button was clicked: the crop tool starts, or ends when it is current.
  void Ntfy_CropClicked();
  // Hiding the dialog ends a crop under way.
  void Ntfy_Hidden();
  // The idle update: the button is checked exactly while the crop tool is current.
  void Ntfy_Idle() { m_checked = Cropping(); }

  bool Qry_Checked() const { return m_checked; }
  CropDestination Qry_Destination() const { return m_destination; }

private:
  bool Cropping() const;
  void EndCrop();

  IWindowDrawing& m_drawing;
  TargetId m_owner;
  CropDestination m_destination = CropDestination::kNewAttachment;
  bool m_checked = false;
};
