#pragma once
// A recorded picture: what was drawn on a recording device context, replayable onto any device
// context (CDC::PlayMetafile) and exportable as SVG or PDF. Copies share the recording.

#include "gdi/CairoFwd.h"

#include <memory>
#include <string>

class Metafile {
public:
  Metafile() = default;
  // Takes a reference to `recording`; the frame is width x height pixels at dpi.
  Metafile(cairo_surface_t* recording, int width, int height, int dpi);

  bool IsValid() const { return data_ != nullptr; }
  int Width() const;
  int Height() const;
  int Dpi() const;
  cairo_surface_t* Surface() const;

  // The picture at its own size (points = pixels * 72 / dpi); false when the file cannot be written.
  // The recording is left with the references it had, so no other thread may use it meanwhile.
  bool WriteSvg(const std::string& path) const;
  bool WritePdf(const std::string& path) const;

private:
  struct Data;
  std::shared_ptr<Data> data_;
};
