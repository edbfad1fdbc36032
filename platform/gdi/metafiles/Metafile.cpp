#include "gdi/metafiles/Metafile.h"

#include "gdi/metafiles/MetaRecords.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

struct Metafile::Data {
  cairo_surface_t* recording = nullptr;
  int width = 0;
  int height = 0;
  int dpi = 96;
  std::shared_ptr<const MetaRecords> records;
  ~Data() { cairo_surface_destroy(recording); }
};

Metafile::Metafile(cairo_surface_t* recording, int width, int height, int dpi,
                   std::shared_ptr<const MetaRecords> records)
{
  if (!recording)
    return;
  auto data = std::make_shared<Data>();
  data->recording = cairo_surface_reference(recording);
  data->width = width;
  data->height = height;
  data->dpi = dpi > 0 ? dpi : 96;
  data->records = std::move(records);
  data_ = std::move(data);
}

int Metafile::Width() const
{
  return data_ ? data_->width : 0;
}
int Metafile::Height() const
{
  return data_ ? data_->height : 0;
}
int Metafile::Dpi() const
{
  return data_ ? data_->dpi : 0;
}
cairo_surface_t* Metafile::Surface() const
{
  return data_ ? data_->recording : nullptr;
}

namespace {

bool Export(const Metafile& metafile, cairo_surface_t* target)
{
  bool written = false;
  if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, 72.0 / metafile.Dpi(), 72.0 / metafile.Dpi());
    cairo_set_source_surface(cr, metafile.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(target);
    written = cairo_surface_status(target) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(target);
  return written;
}

}  // namespace

bool Metafile::WriteSvg(const std::string& path) const
{
  if (!data_)
    return false;
  cairo_surface_t* recording = data_->recording;
  const unsigned held = cairo_surface_get_reference_count(recording);
  const bool written =
      Export(*this, cairo_svg_surface_create(path.c_str(), Width() * 72.0 / Dpi(), Height() * 72.0 / Dpi()));
  // Cairo's SVG backend keeps a reference to every recording surface it draws from and never drops it
  // (its to_recording_surface keeps what _cairo_surface_snapshot_get_target hands out; 1.16 and later),
  // so the recording and all its commands would outlive every owner. The document is finished and
  // destroyed by now, so nothing in cairo holds the recording any more: the references it kept go here.
  for (unsigned kept = cairo_surface_get_reference_count(recording); kept > held; --kept)
    cairo_surface_destroy(recording);
  return written;
}

bool Metafile::WritePdf(const std::string& path) const
{
  if (!data_)
    return false;
  return Export(*this, cairo_pdf_surface_create(path.c_str(), Width() * 72.0 / Dpi(), Height() * 72.0 / Dpi()));
}

std::vector<BYTE> Metafile::EnhancedBytes(const RECT& frame, std::u16string_view description, SIZE devicePixels,
                                          SIZE deviceMillimetres) const
{
  if (!data_ || !data_->records)
    return {};
  const RECT bounds{0, 0, data_->width - 1, data_->height - 1};
  return data_->records->Enhanced(bounds, frame, description, devicePixels, deviceMillimetres);
}

std::vector<BYTE> Metafile::WindowsBytes() const
{
  if (!data_ || !data_->records)
    return {};
  return data_->records->Windows();
}
