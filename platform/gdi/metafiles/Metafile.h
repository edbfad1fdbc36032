#pragma once
// A recorded picture: what was drawn on a recording device context, replayable onto any device
// context (CDC::PlayMetafile) and exportable as SVG or PDF, and the same calls as Windows metafile
// records, written out as an enhanced (EMF) or old-style (WMF) metafile. Copies share the recording.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/dc/CairoFwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MetaRecords;

class Metafile {
public:
  Metafile() = default;
  // Takes a reference to `recording`; the frame is width x height pixels at dpi.
  Metafile(cairo_surface_t* recording, int width, int height, int dpi,
           std::shared_ptr<const MetaRecords> records = nullptr);

  bool IsValid() const { return data_ != nullptr; }
  int Width() const;
  int Height() const;
  int Dpi() const;
  cairo_surface_t* Surface() const;

  // The picture at its own size (points = pixels * 72 / dpi); false when the file cannot be written.
  // The recording is left with the references it had, so no other thread may use it meanwhile.
  bool WriteSvg(const std::string& path) const;
  bool WritePdf(const std::string& path) const;

  // The enhanced metafile's bytes: the frame in 0.01 mm, the description as UTF-16 units (zero
  // units separating its strings), the reference device's size in pixels and millimetres. Empty
  // without records.
  std::vector<BYTE> EnhancedBytes(const RECT& frame, std::u16string_view description, SIZE devicePixels,
                                  SIZE deviceMillimetres) const;
  // The old-style metafile's bytes (memory header, records, end record); empty without records.
  std::vector<BYTE> WindowsBytes() const;

private:
  struct Data;
  std::shared_ptr<Data> data_;
};
