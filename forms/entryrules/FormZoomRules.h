#pragma once
// How the form entry window treats the drawing window's zoom commands on a form, and how it
// remembers the zoom per zeruriz.

#include "afx/WinTypes.h"

#include <string>

namespace form_zoom {

// The image metadata window of the form's parent, which takes the zoom commands of its form.
inline constexpr int kImageMetadataWindow = 4116;

struct ZoomRoute {
  enum class Kind {
    kNotZoom,        // not a zoom command of the form
    kIgnore,         // unavailable on this form
    kImageMetadata,  // posted to the image metadata window
    kRun,            // run `command` here
  };
  Kind kind = Kind::kNotZoom;
  UINT command = 0;
  // Remembered for the zeruriz.
  bool store = false;
  friend bool operator==(const ZoomRoute&, const ZoomRoute&) = default;
};

// What the command does on the form named `formName`: Zoom In and Out are unavailable on "Attachment
// Metadata", where Zoom to Fit acts as Zoom to Width; on "Image Metadata" In, Out and Fit go to its
// window; the width zooms are remembered, Zoom to 100% is not.
ZoomRoute Qry_ZoomRoute(UINT command, const std::string& formName);

// The profile key of a zeruriz's zoom: "ZoomCmd_" and the master file name in lower case.
std::string Qry_ZoomKey(const std::string& masterFile);
// The zoom a form opens at for the stored command: ¾ or ½ width as stored, Zoom to Width otherwise.
UINT Qry_OpeningZoom(int stored);

}  // namespace form_zoom
