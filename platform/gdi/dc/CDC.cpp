/*
 * Carries the life and state of a drawing context laid over a cairo surface. A factory builds the
 * shared Impl, Attach binds it to a surface and context, and the setters then change plain state
 * that drawing consults later. Clip and antialiasing live in the cairo context itself, so a change
 * to either goes through ResetContext, which rebuilds them from a saved base level. On a recording
 * device, Record compares the state with what was last written and emits the differences before a
 * figure. EndDoc, AbortDoc and CloseRecording end a device, after which IsValid is false.
 */
#include "gdi/dc/CDC.h"

#include "gdi/dc/CDCImpl.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/text/PangoTextMeasurer.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

// The caller owns the returned surface and must destroy it. A zero or negative size becomes one
// pixel, so a request for 0 x 20 yields a 1 x 20 surface.
cairo_surface_t* NewImageSurface(int width, int height, cairo_format_t format)
{
  return cairo_image_surface_create(format, std::max(width, 1), std::max(height, 1));
}

CDC::Impl::~Impl()
{
  // Finishing comes first, while the context, the surface and the stream writer still exist: a
  // document may write its remaining bytes here.
  Finish();
  for (auto& [key, pattern] : hatchPatterns)
    cairo_pattern_destroy(pattern);
  for (auto& [key, pattern] : brushPatterns)
    cairo_pattern_destroy(pattern);
  if (layout)
    g_object_unref(layout);
  if (scratch)
    cairo_surface_destroy(scratch);
  // A borrowed context belongs to the window code, so it is not destroyed; the restore undoes the
  // one cairo_save left open by Attach and hands it back in the state it came in.
  if (cr) {
    if (borrowedContext)
      cairo_restore(cr);
    else
      cairo_destroy(cr);
  }
  if (surface)
    cairo_surface_destroy(surface);
}

// Takes over one reference to `target` and, unless the context is borrowed, the context too; the
// destructor releases both. Any transform the device needs must already be on the context, because
// the cairo_save below makes it part of the base level. A dpi of zero or less falls back to 96.
void CDC::Impl::Attach(DeviceKind deviceKind, cairo_surface_t* target, cairo_t* context, int w, int h, int dpi)
{
  kind = deviceKind;
  surface = target;
  cr = context;
  width = w;
  height = h;
  dpiX = dpiY = dpi > 0 ? dpi : 96;
  state.map = MapMode(dpiX, dpiY);
  state.font = StockFont(SYSTEM_FONT);
  state.pen = StockPen(BLACK_PEN);
  state.brush = StockBrush(WHITE_BRUSH);
  // Base level the context returns to whenever the clip changes.
  cairo_save(cr);
  ResetContext();
}

// Cairo can only narrow a clip, never widen it, so a new clip has to start again from the base
// level. The restore returns to that level and the save at once opens it anew, which keeps exactly
// one level for the next call and for the destructor. Everything else set on the context since
// then is lost, hence antialiasing is set again.
void CDC::Impl::ResetContext()
{
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  ApplyClip(cr);
}

// Called ahead of a figure: brings the records up to date with the drawing state and returns where
// to add the figure, or null when nothing is to be recorded. State setters write no records
// themselves, so a pen selected and replaced before any figure leaves no trace.
MetaRecords* CDC::Impl::Record()
{
  // Figures drawn into a path become part of the path, which the records do not carry.
  if (!records || finished || pathOpen)
    return nullptr;
  RecordedState now;
  now.mapMode = state.map.Mode();
  now.windowOrg = state.map.WindowOrg();
  now.windowExt = state.map.WindowExt();
  now.viewportOrg = state.map.ViewportOrg();
  now.viewportExt = state.map.ViewportExt();
  now.pen = state.pen.GetLogPen();
  now.brush = LOGBRUSH{state.brush.Style(), state.brush.Color(), static_cast<DWORD>(state.brush.Hatch())};
  now.font = state.font.GetLogFont();
  now.textColor = state.textColor;
  now.bkColor = state.bkColor;
  now.bkMode = state.bkMode;
  now.polyFillMode = state.polyFillMode;
  now.rop2 = state.rop2;
  now.textAlign = state.textAlign;
  // The new snapshot becomes the reference for the next call while the former one is kept for
  // comparison. The first time there is none, so every property is written; if afterwards just the
  // pen differs, a single pen record follows.
  const std::optional<RecordedState> before = std::exchange(recorded, now);
  const auto changed = [&before](auto member, const RecordedState& current) {
    return !before || !((*before).*member == current.*member);
  };
  MetaRecords& r = *records;
  // The mapping goes first whole whenever a part of it changed, extents before origins.
  if (changed(&RecordedState::mapMode, now) || changed(&RecordedState::windowOrg, now) ||
      changed(&RecordedState::windowExt, now) || changed(&RecordedState::viewportOrg, now) ||
      changed(&RecordedState::viewportExt, now))
  {
    // The whole mapping is written again even if just one origin moved. The window extent precedes
    // the viewport extent because an isotropic mode adjusts the viewport to the window already
    // set.
    r.SetMapMode(now.mapMode);
    r.SetWindowExt(now.windowExt.cx, now.windowExt.cy);
    r.SetViewportExt(now.viewportExt.cx, now.viewportExt.cy);
    r.SetWindowOrg(now.windowOrg.x, now.windowOrg.y);
    r.SetViewportOrg(now.viewportOrg.x, now.viewportOrg.y);
  }
  if (changed(&RecordedState::pen, now))
    r.SelectPen(now.pen);
  if (changed(&RecordedState::brush, now))
    r.SelectBrush(now.brush);
  if (changed(&RecordedState::font, now))
    r.SelectFont(now.font);
  if (changed(&RecordedState::textColor, now))
    r.SetTextColor(now.textColor);
  if (changed(&RecordedState::bkColor, now))
    r.SetBkColor(now.bkColor);
  if (changed(&RecordedState::bkMode, now))
    r.SetBkMode(now.bkMode);
  if (changed(&RecordedState::polyFillMode, now))
    r.SetPolyFillMode(now.polyFillMode);
  if (changed(&RecordedState::rop2, now))
    r.SetROP2(now.rop2);
  if (changed(&RecordedState::textAlign, now))
    r.SetTextAlign(now.textAlign);
  return records.get();
}

// Safe to repeat: a finished document returns at once, and for other kinds this is only a flush
// that leaves the device usable.
void CDC::Impl::Finish()
{
  if (finished || !surface)
    return;
  if (kind == DeviceKind::Pdf || kind == DeviceKind::PostScript) {
    // Finishing emits the current page unless it is blank (a page ended by EndPage stays ended).
    cairo_surface_finish(surface);
  } else {
    cairo_surface_flush(surface);
  }
  finished = kind == DeviceKind::Pdf || kind == DeviceKind::PostScript;
}

COLORREF CDC::Impl::DeviceColor(COLORREF color) const
{
  // A bitmap decides itself which colour it can hold; elsewhere the flag byte on top is dropped,
  // so 0x02FF0000 becomes 0x00FF0000.
  return kind == DeviceKind::Bitmap ? bitmap.DeviceColor(color) : (color & 0x00FFFFFF);
}

// The corners are sorted after mapping because an axis may run backwards. With y pointing up at
// scale 1 and origins at zero, top 0 and bottom 10 map to 0 and -10, and the result has top -10
// and bottom 0.
RECT CDC::Impl::ToDeviceRect(int left, int top, int right, int bottom) const
{
  const POINT a = ToDeviceInt({left, top});
  const POINT b = ToDeviceInt({right, bottom});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The magnitude alone: a mapping with a reversed axis has a negative scale, which would turn
// widths and heights negative.
double CDC::Impl::ScaleX() const
{
  return std::abs(state.map.ScaleX());
}
double CDC::Impl::ScaleY() const
{
  return std::abs(state.map.ScaleY());
}

double CDC::Impl::DeviceWidth(int logicalWidth) const
{
  return logicalWidth * ScaleX();
}

void CDC::Impl::ApplyClip(cairo_t* target) const
{
  // An invalid region means no clipping at all, while a valid but empty one hides everything. The
  // two must not be confused.
  if (!state.clip.IsValid())
    return;
  cairo_new_path(target);
  for (const RECT& r : state.clip.Rects())
    cairo_rectangle(target, r.left, r.top, r.right - r.left, r.bottom - r.top);
  // An empty region contributes no rectangles, so one without area is added explicitly to clip all
  // drawing away.
  if (state.clip.IsEmpty())
    cairo_rectangle(target, 0, 0, 0, 0);
  cairo_clip(target);
}

void CDC::Impl::ClipChanged()
{
  ResetContext();
}

// Gives callers a real region even when no clip is set, namely the whole device surface.
CRgn CDC::Impl::ClipRegion() const
{
  if (state.clip.IsValid())
    return state.clip;
  CRgn whole;
  whole.CreateRectRgn(0, 0, width, height);
  return whole;
}

bool CDC::Impl::Visible(POINT p) const
{
  // The clip is in device pixels, as is `p`. Without a clip the right and bottom edges are
  // outside: on a device 100 wide, x = 99 is visible and x = 100 is not.
  if (state.clip.IsValid())
    return state.clip.PtInRegion(p.x, p.y);
  return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

void CDC::Impl::SetClip(CRgn region)
{
  state.clip = std::move(region);
  ClipChanged();
}

int CDC::Impl::ClipComplexity() const
{
  return ClipRegion().Complexity();
}

// Grows the accumulated rectangle, in device pixels, when accumulation is on. Areas without width
// or height are ignored, so they cannot stretch the bounds.
void CDC::Impl::AddBounds(double x0, double y0, double x1, double y1)
{
  if (!boundsEnabled || x1 <= x0 || y1 <= y0)
    return;
  // Rounding goes outwards so that partly covered pixels count: 1.2 to 3.1 becomes 1 to 4.
  const RECT r{static_cast<LONG>(std::floor(x0)), static_cast<LONG>(std::floor(y0)), static_cast<LONG>(std::ceil(x1)),
               static_cast<LONG>(std::ceil(y1))};
  if (boundsEmpty) {
    bounds = r;
    boundsEmpty = false;
  } else {
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
              std::max(bounds.bottom, r.bottom)};
  }
}

// ---- creation

CDC::CDC() : impl_(std::make_unique<Impl>()) {}
CDC::CDC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
CDC::~CDC() = default;
CDC::CDC(CDC&& other) noexcept = default;
CDC& CDC::operator=(CDC&& other) noexcept = default;

CDC CDC::ForBitmap(const CBitmap& bitmap, int dpi)
{
  auto impl = std::make_unique<Impl>();
  if (bitmap.IsValid()) {
    impl->bitmap = bitmap;
    // The destructor drops one surface reference, so one is taken here rather than using up the
    // bitmap's own.
    cairo_surface_t* target = cairo_surface_reference(bitmap.Surface());
    impl->Attach(DeviceKind::Bitmap, target, cairo_create(target), bitmap.Width(), bitmap.Height(), dpi);
  }
  return CDC(std::move(impl));
}

// The caller keeps ownership of `cr` and must keep it alive longer than this CDC, whose destructor
// still restores it. A null context or one in error gives an invalid CDC.
CDC CDC::ForWindow(cairo_t* cr, int width, int height, int dpi)
{
  auto impl = std::make_unique<Impl>();
  if (cr && cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    impl->borrowedContext = true;
    // cairo_get_target does not pass on a reference, so one is added to match the destroy in the
    // destructor.
    impl->Attach(DeviceKind::Window, cairo_surface_reference(cairo_get_target(cr)), cr, width, height, dpi);
  }
  return CDC(std::move(impl));
}

namespace {
// Sets a document device up over its new surface: device pixels at `dpi` with the printable border.
void AttachDocument(CDC::Impl& impl, DeviceKind kind, cairo_surface_t* target, double pageWidthInches,
                    double pageHeightInches, int dpi, const DeviceMargins& margins)
{
  cairo_t* cr = cairo_create(target);
  // The border in device pixels; a negative margin counts as none.
  impl.borderLeft = RoundNearest(std::max(0.0, margins.left) * dpi);
  impl.borderTop = RoundNearest(std::max(0.0, margins.top) * dpi);
  impl.borderRight = RoundNearest(std::max(0.0, margins.right) * dpi);
  impl.borderBottom = RoundNearest(std::max(0.0, margins.bottom) * dpi);
  // Device pixels at `dpi` onto the page's points, the origin at the printable corner: the only
  // transform the context ever keeps.
  cairo_scale(cr, 72.0 / dpi, 72.0 / dpi);
  // Since the scale is already in force, the shift is counted in device pixels. At 600 dpi a left
  // margin of 0.25 inch is 150 pixels, which lands 150 * 72 / 600 = 18 points into the page.
  cairo_translate(cr, impl.borderLeft, impl.borderTop);
  // Attached last so that scale and shift belong to the base level and survive each ResetContext.
  // Width and height cover the full page, borders included: 8.5 inches at 600 dpi is 5100 pixels.
  impl.Attach(kind, target, cr, RoundNearest(pageWidthInches * dpi), RoundNearest(pageHeightInches * dpi), dpi);
}

// Passes cairo's output on to the caller's writer. A writer returning false puts the surface into
// a write error, which EndDoc then reports.
cairo_status_t WriteDocumentBytes(void* closure, const unsigned char* data, unsigned int length)
{
  const auto& write = *static_cast<const CDC::DocumentWriter*>(closure);
  return write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

CDC CDC::ForDocument(DeviceKind kind, const std::string& path, double pageWidthInches, double pageHeightInches, int dpi)
{
  return ForDocument(kind, path, pageWidthInches, pageHeightInches, dpi, DeviceMargins{});
}

// A wrong kind, a size or dpi that is not positive, or a file that cannot be created yields an
// invalid CDC rather than an exception, so callers test IsValid.
CDC CDC::ForDocument(DeviceKind kind, const std::string& path, double pageWidthInches, double pageHeightInches, int dpi,
                     const DeviceMargins& margins)
{
  auto impl = std::make_unique<Impl>();
  if ((kind != DeviceKind::Pdf && kind != DeviceKind::PostScript) || pageWidthInches <= 0 || pageHeightInches <= 0 ||
      dpi <= 0)
    return CDC(std::move(impl));
  const double widthPoints = pageWidthInches * 72;
  const double heightPoints = pageHeightInches * 72;
  cairo_surface_t* target = kind == DeviceKind::Pdf ? cairo_pdf_surface_create(path.c_str(), widthPoints, heightPoints)
                                                    : cairo_ps_surface_create(path.c_str(), widthPoints, heightPoints);
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(target);
    return CDC(std::move(impl));
  }
  impl->documentPath = path;
  AttachDocument(*impl, kind, target, pageWidthInches, pageHeightInches, dpi, margins);
  return CDC(std::move(impl));
}

// Has no margins, so the printable area equals the page and the origin is the page corner.
CDC CDC::ForPdfStream(DocumentWriter write, double pageWidthInches, double pageHeightInches, int dpi)
{
  auto impl = std::make_unique<Impl>();
  if (!write || pageWidthInches <= 0 || pageHeightInches <= 0 || dpi <= 0)
    return CDC(std::move(impl));
  // The writer lives in the heap-held state, so the address the surface keeps stays valid.
  impl->documentWriter = std::move(write);
  cairo_surface_t* target = cairo_pdf_surface_create_for_stream(&WriteDocumentBytes, &impl->documentWriter,
                                                                pageWidthInches * 72, pageHeightInches * 72);
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(target);
    return CDC(std::move(impl));
  }
  AttachDocument(*impl, DeviceKind::Pdf, target, pageWidthInches, pageHeightInches, dpi, DeviceMargins{});
  return CDC(std::move(impl));
}

CDC CDC::ForRecording(int width, int height, int dpi)
{
  auto impl = std::make_unique<Impl>();
  if (width <= 0 || height <= 0)
    return CDC(std::move(impl));
  const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
  cairo_surface_t* target = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  impl->Attach(DeviceKind::Recording, target, cairo_create(target), width, height, dpi);
  // The drawing is kept twice: cairo's recording surface holds the picture, and these records hold
  // the calls along with the state changes that Record writes.
  impl->records = std::make_shared<MetaRecords>();
  return CDC(std::move(impl));
}

bool CDC::IsValid() const
{
  // A moved-from CDC has no Impl, one from a failed factory has no context, and one that was ended
  // is marked finished; all three are invalid.
  return impl_ && impl_->cr && !impl_->finished;
}
DeviceKind CDC::Kind() const
{
  return impl_ ? impl_->kind : DeviceKind::None;
}

int CDC::GetDeviceCaps(int index) const
{
  const Impl& d = *impl_;
  const bool printer = d.kind == DeviceKind::Pdf || d.kind == DeviceKind::PostScript;
  const int bits = d.kind == DeviceKind::Bitmap ? d.bitmap.BitsPixel() : 32;
  switch (index) {
  case DRIVERVERSION:
    return 0x4000;
  case TECHNOLOGY:
    return printer ? DT_RASPRINTER : d.kind == DeviceKind::Recording ? DT_METAFILE : DT_RASDISPLAY;
  case HORZSIZE:
    // Size in millimetres: 816 pixels at 96 dpi give 816 * 25.4 / 96 = 215.9, rounded to 216.
    return RoundNearest(d.width * 25.4 / d.dpiX);
  case VERTSIZE:
    return RoundNearest(d.height * 25.4 / d.dpiY);
  case HORZRES:
    // The printable width, unlike PHYSICALWIDTH: a 5100 pixel page with borders of 150 on both
    // sides reports 4800. Borders wider than the page give 0.
    return std::max(0, d.width - d.borderLeft - d.borderRight);
  case PHYSICALWIDTH:
    return d.width;
  case VERTRES:
    return std::max(0, d.height - d.borderTop - d.borderBottom);
  case PHYSICALHEIGHT:
    return d.height;
  case PHYSICALOFFSETX:
    return d.borderLeft;
  case PHYSICALOFFSETY:
    return d.borderTop;
  case BITSPIXEL:
    return bits;
  case PLANES:
    return 1;
  case NUMBRUSHES:
  case NUMPENS:
  case NUMFONTS:
    return -1;
  case NUMCOLORS:
    // The palette size exists up to 8 bits per pixel; deeper devices answer -1.
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : -1;
  case SIZEPALETTE:
    return 0;
  case RASTERCAPS:
    return RC_BITBLT | RC_SCALING | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  case ASPECTX:
  case ASPECTY:
    return 36;
  case ASPECTXY:
    // The diagonal of a 36 by 36 pixel: the square root of 2592 is about 50.9.
    return 51;
  case LOGPIXELSX:
    return d.dpiX;
  case LOGPIXELSY:
    return d.dpiY;
  default:
    return 0;
  }
}

bool CDC::EndPage()
{
  Impl& d = *impl_;
  if (!IsValid() || (d.kind != DeviceKind::Pdf && d.kind != DeviceKind::PostScript))
    return false;
  cairo_show_page(d.cr);
  return cairo_status(d.cr) == CAIRO_STATUS_SUCCESS;
}

// Cairo accepts a new size only before anything is drawn on the page, so call this straight after
// EndPage or before the first figure. The borders keep their pixel widths.
bool CDC::SetNextPageSize(double widthInches, double heightInches)
{
  Impl& d = *impl_;
  if (!IsValid() || (d.kind != DeviceKind::Pdf && d.kind != DeviceKind::PostScript) || widthInches <= 0 ||
      heightInches <= 0)
    return false;
  // Cairo takes the size in points; the device keeps counting pixels at its resolution.
  if (d.kind == DeviceKind::Pdf)
    cairo_pdf_surface_set_size(d.surface, widthInches * 72, heightInches * 72);
  else
    cairo_ps_surface_set_size(d.surface, widthInches * 72, heightInches * 72);
  // Kept in step with cairo so that GetDeviceCaps and the unclipped region describe the new page.
  d.width = RoundNearest(widthInches * d.dpiX);
  d.height = RoundNearest(heightInches * d.dpiY);
  return cairo_surface_status(d.surface) == CAIRO_STATUS_SUCCESS;
}

bool CDC::EndDoc()
{
  Impl& d = *impl_;
  if (!IsValid() || (d.kind != DeviceKind::Pdf && d.kind != DeviceKind::PostScript))
    return false;
  // Drawing after the context fell into error never reached the file.
  const bool drawn = cairo_status(d.cr) == CAIRO_STATUS_SUCCESS;
  d.Finish();
  // Some write errors appear only while finishing, so the surface is asked afterwards, in addition
  // to the context status taken before.
  return drawn && cairo_surface_status(d.surface) == CAIRO_STATUS_SUCCESS;
}

bool CDC::AbortDoc()
{
  if (!IsValid() || (impl_->kind != DeviceKind::Pdf && impl_->kind != DeviceKind::PostScript))
    return false;
  // Finishing closes the file, which can then go.
  impl_->Finish();
  std::error_code ignored;
  // The result is true even when the file could not be removed.
  std::filesystem::remove(impl_->documentPath, ignored);
  return true;
}

bool CDC::SetDocumentTitle(const std::string& title)
{
  if (!IsValid() || impl_->kind != DeviceKind::Pdf)
    return false;
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  return cairo_surface_status(impl_->surface) == CAIRO_STATUS_SUCCESS;
}

Metafile CDC::CloseRecording()
{
  Impl& d = *impl_;
  if (!IsValid() || d.kind != DeviceKind::Recording)
    return Metafile();
  cairo_surface_flush(d.surface);
  // The records move into the metafile, so Record returns null from here on.
  Metafile metafile(d.surface, d.width, d.height, d.dpiX, std::move(d.records));
  d.finished = true;
  return metafile;
}

// ---- state

int CDC::SaveDC()
{
  if (!IsValid())
    return 0;
  // The returned depth can be given to RestoreDC as a positive level: the first save answers 1.
  impl_->saved.push_back(impl_->state);
  if (impl_->records) {
    impl_->records->SaveDC();
    // Saves what the records last said, which may lag behind the state. After a restore, Record
    // therefore compares with what a replay would really have in force.
    impl_->recordedSaved.push_back(impl_->recorded);
  }
  return static_cast<int>(impl_->saved.size());
}

bool CDC::RestoreDC(int savedDC)
{
  Impl& d = *impl_;
  const int count = static_cast<int>(d.saved.size());
  // Negative values count back from the latest save: with three saved, -1 gives level 3 and -3
  // gives level 1. Zero and levels outside the stack are refused.
  const int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
  if (savedDC == 0 || level < 1 || level > count)
    return false;
  const CRgn& savedClip = d.saved[level - 1].clip;
  // Compared before the move below empties the saved entry. When neither side has a clip, or both
  // are equal, the costlier context reset is skipped.
  const bool clipChanged = (savedClip.IsValid() || d.state.clip.IsValid()) && !savedClip.EqualRgn(d.state.clip);
  d.state = std::move(d.saved[level - 1]);
  // Drops the restored level and those saved after it, so a level can be restored once.
  d.saved.resize(level - 1);
  if (d.records && static_cast<int>(d.recordedSaved.size()) >= level) {
    d.records->RestoreDC(savedDC);
    d.recorded = d.recordedSaved[level - 1];
    d.recordedSaved.resize(level - 1);
  }
  if (clipChanged)
    d.ClipChanged();
  return true;
}

// Mapping setters change the state alone. Cairo's own transform is untouched, since coordinates
// are converted to device pixels before they reach it.
int CDC::SetMapMode(int mode)
{
  return impl_->state.map.SetMode(mode);
}
int CDC::GetMapMode() const
{
  return impl_->state.map.Mode();
}
POINT CDC::SetWindowOrg(int x, int y)
{
  return impl_->state.map.SetWindowOrg(x, y);
}
POINT CDC::SetViewportOrg(int x, int y)
{
  return impl_->state.map.SetViewportOrg(x, y);
}
POINT CDC::OffsetWindowOrg(int dx, int dy)
{
  return impl_->state.map.OffsetWindowOrg(dx, dy);
}
POINT CDC::OffsetViewportOrg(int dx, int dy)
{
  return impl_->state.map.OffsetViewportOrg(dx, dy);
}
POINT CDC::GetWindowOrg() const
{
  return impl_->state.map.WindowOrg();
}
POINT CDC::GetViewportOrg() const
{
  return impl_->state.map.ViewportOrg();
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
  SIZE previous;
  impl_->state.map.SetWindowExt(cx, cy, &previous);
  return previous;
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
  SIZE previous;
  impl_->state.map.SetViewportExt(cx, cy, &previous);
  return previous;
}

SIZE CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
  const SIZE previous = impl_->state.map.WindowExt();
  impl_->state.map.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
  return previous;
}

SIZE CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
  const SIZE previous = impl_->state.map.ViewportExt();
  impl_->state.map.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
  return previous;
}

SIZE CDC::GetWindowExt() const
{
  return impl_->state.map.WindowExt();
}
SIZE CDC::GetViewportExt() const
{
  return impl_->state.map.ViewportExt();
}

void CDC::LPtoDP(POINT* points, int count) const
{
  for (int i = 0; i < count; ++i)
    points[i] = impl_->state.map.LPtoDP(points[i]);
}

// The corners stay in their given order, so on a reversed axis top may end up greater than bottom;
// ToDeviceRect is the sorted counterpart.
void CDC::LPtoDP(RECT& rect) const
{
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  LPtoDP(corners, 2);
  rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CDC::DPtoLP(POINT* points, int count) const
{
  for (int i = 0; i < count; ++i)
    points[i] = impl_->state.map.DPtoLP(points[i]);
}

void CDC::DPtoLP(RECT& rect) const
{
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  DPtoLP(corners, 2);
  rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

const MapMode& CDC::Mapping() const
{
  return impl_->state.map;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
  return std::exchange(impl_->state.textColor, color & 0x00FFFFFF);
}
COLORREF CDC::GetTextColor() const
{
  return impl_->state.textColor;
}
COLORREF CDC::SetBkColor(COLORREF color)
{
  return std::exchange(impl_->state.bkColor, color & 0x00FFFFFF);
}
COLORREF CDC::GetBkColor() const
{
  return impl_->state.bkColor;
}

int CDC::SetBkMode(int mode)
{
  // An unknown mode changes nothing and returns 0, which is no valid mode and so cannot be
  // mistaken for the previous value. The other checked setters follow the same pattern.
  if (mode != TRANSPARENT && mode != OPAQUE)
    return 0;
  return std::exchange(impl_->state.bkMode, mode);
}

int CDC::GetBkMode() const
{
  return impl_->state.bkMode;
}

int CDC::SetPolyFillMode(int mode)
{
  if (mode != ALTERNATE && mode != WINDING)
    return 0;
  return std::exchange(impl_->state.polyFillMode, mode);
}

int CDC::GetPolyFillMode() const
{
  return impl_->state.polyFillMode;
}

int CDC::SetROP2(int mode)
{
  if (mode < R2_BLACK || mode > R2_WHITE)
    return 0;
  return std::exchange(impl_->state.rop2, mode);
}

int CDC::GetROP2() const
{
  return impl_->state.rop2;
}

int CDC::SetStretchBltMode(int mode)
{
  if (mode < BLACKONWHITE || mode > HALFTONE)
    return 0;
  return std::exchange(impl_->state.stretchMode, mode);
}

int CDC::GetStretchBltMode() const
{
  return impl_->state.stretchMode;
}

int CDC::SetArcDirection(int direction)
{
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
    return 0;
  return std::exchange(impl_->state.arcDirection, direction);
}

int CDC::GetArcDirection() const
{
  return impl_->state.arcDirection;
}
UINT CDC::SetTextAlign(UINT align)
{
  return std::exchange(impl_->state.textAlign, align);
}
UINT CDC::GetTextAlign() const
{
  return impl_->state.textAlign;
}
POINT CDC::SetBrushOrg(int x, int y)
{
  return std::exchange(impl_->state.brushOrg, POINT{x, y});
}
POINT CDC::GetCurrentPosition() const
{
  return impl_->state.position;
}

// Antialiasing belongs to the cairo context, so the change takes effect through a reset. Without a
// context the request is dropped.
void CDC::SetAntialias(bool on)
{
  if (impl_->antialias == on || !impl_->cr)
    return;
  impl_->antialias = on;
  impl_->ResetContext();
}

// ---- objects

CPen CDC::SelectObject(const CPen& pen)
{
  // An invalid pen leaves the selection alone and returns the current one, so selecting the result
  // back afterwards is harmless in either case. Brushes and fonts behave alike.
  if (!pen.IsValid())
    return impl_->state.pen;
  return std::exchange(impl_->state.pen, pen);
}

CBrush CDC::SelectObject(const CBrush& brush)
{
  if (!brush.IsValid())
    return impl_->state.brush;
  return std::exchange(impl_->state.brush, brush);
}

CFont CDC::SelectObject(const CFont& font)
{
  if (!font.IsValid())
    return impl_->state.font;
  return std::exchange(impl_->state.font, font);
}

CBitmap CDC::SelectObject(const CBitmap& bitmap)
{
  Impl& d = *impl_;
  if (d.kind != DeviceKind::Bitmap || !bitmap.IsValid() || bitmap == d.bitmap)
    return d.bitmap;
  // A fresh context on the new pixels; the drawing state (mapping, objects, clip) carries over.
  CBitmap previous = d.bitmap;
  cairo_destroy(d.cr);
  cairo_surface_destroy(d.surface);
  // The scratch surface and the text layout are caches made for the former target, so they go with
  // it; the font and matrix noted for the layout must be forgotten too.
  if (d.scratch) {
    cairo_surface_destroy(d.scratch);
    d.scratch = nullptr;
  }
  if (d.layout) {
    g_object_unref(d.layout);
    d.layout = nullptr;
    d.layoutFont.reset();
    d.layoutMatrix.reset();
  }
  d.bitmap = bitmap;
  d.surface = cairo_surface_reference(bitmap.Surface());
  d.cr = cairo_create(d.surface);
  d.width = bitmap.Width();
  d.height = bitmap.Height();
  // Opens the base level on the new context, as Attach does; ResetContext begins with a restore
  // and would put a context without a saved level into error.
  cairo_save(d.cr);
  d.ResetContext();
  return previous;
}

CPen CDC::StockPen(int index)
{
  switch (index) {
  case WHITE_PEN:
    return CPen(PS_SOLID, 0, 0xFFFFFF);
  case BLACK_PEN:
    return CPen(PS_SOLID, 0, 0x000000);
  case NULL_PEN:
    return CPen(PS_NULL, 0, 0x000000);
  default:
    return CPen();
  }
}

CBrush CDC::StockBrush(int index)
{
  CBrush brush;
  switch (index) {
  case WHITE_BRUSH:
    brush.CreateSolidBrush(RGB(255, 255, 255));
    break;
  case LTGRAY_BRUSH:
    brush.CreateSolidBrush(RGB(192, 192, 192));
    break;
  case GRAY_BRUSH:
    brush.CreateSolidBrush(RGB(128, 128, 128));
    break;
  case DKGRAY_BRUSH:
    brush.CreateSolidBrush(RGB(64, 64, 64));
    break;
  case BLACK_BRUSH:
    brush.CreateSolidBrush(RGB(0, 0, 0));
    break;
  case NULL_BRUSH:
    brush.CreateHollowBrush();
    break;
  default:
    break;
  }
  return brush;
}

CFont CDC::StockFont(int index)
{
  CFont font;
  switch (index) {
  case SYSTEM_FONT:
  case DEVICE_DEFAULT_FONT:
    font.CreateFont(16, 7, 0, 0, FW_BOLD, false, false, false, "System");
    break;
  case DEFAULT_GUI_FONT:
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, false, false, false, "MS Shell Dlg 2");
    break;
  case ANSI_VAR_FONT:
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, false, false, false, "MS Sans Serif");
    break;
  case OEM_FIXED_FONT:
  case ANSI_FIXED_FONT:
  case SYSTEM_FIXED_FONT:
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, false, false, false, "Courier New");
    break;
  default:
    break;
  }
  return font;
}

// Tries each kind in turn, relying on the factories returning an invalid object for an index that
// is not theirs. GDI's stock indices do not overlap between kinds, so the order does not matter.
bool CDC::SelectStockObject(int index)
{
  if (const CPen pen = StockPen(index); pen.IsValid()) {
    SelectObject(pen);
    return true;
  }
  if (const CBrush brush = StockBrush(index); brush.IsValid()) {
    SelectObject(brush);
    return true;
  }
  if (const CFont font = StockFont(index); font.IsValid()) {
    SelectObject(font);
    return true;
  }
  return false;
}

const CPen& CDC::GetCurrentPen() const
{
  return impl_->state.pen;
}
const CBrush& CDC::GetCurrentBrush() const
{
  return impl_->state.brush;
}
const CFont& CDC::GetCurrentFont() const
{
  return impl_->state.font;
}
const CBitmap& CDC::GetCurrentBitmap() const
{
  return impl_->bitmap;
}

// ---- bounds

UINT CDC::SetBoundsRect(const RECT* rect, UINT flags)
{
  Impl& d = *impl_;
  // Taken before the flags act, so the caller learns the earlier setting. If both enable and
  // disable are given, disable wins because it is handled last.
  const UINT previous = (d.boundsEnabled ? DCB_ENABLE : DCB_DISABLE) | (d.boundsEmpty ? DCB_RESET : DCB_SET);
  if (flags & DCB_RESET)
    d.boundsEmpty = true;
  if (flags & DCB_ENABLE)
    d.boundsEnabled = true;
  if (flags & DCB_DISABLE)
    d.boundsEnabled = false;
  if (rect && (flags & DCB_ACCUMULATE)) {
    const RECT r = d.ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    const bool enabled = d.boundsEnabled;
    // A rectangle passed in explicitly counts even while accumulation is off, so it is switched on
    // just for this call. A reset in the same flags has already emptied the bounds, so they
    // restart from this rectangle.
    d.boundsEnabled = true;
    d.AddBounds(r.left, r.top, r.right, r.bottom);
    d.boundsEnabled = enabled;
  }
  return previous;
}

UINT CDC::GetBoundsRect(RECT& rect, UINT flags)
{
  Impl& d = *impl_;
  const UINT state = d.boundsEmpty ? DCB_RESET : DCB_SET;
  // Returned in logical units under the current mapping, whereas DeviceBounds gives device pixels.
  // Empty bounds give a zero rectangle, and a requested reset happens only after the reading.
  rect = d.boundsEmpty ? RECT{} : d.bounds;
  if (!d.boundsEmpty)
    DPtoLP(rect);
  if (flags & DCB_RESET)
    d.boundsEmpty = true;
  return state;
}

RECT CDC::DeviceBounds() const
{
  return impl_->boundsEmpty ? RECT{} : impl_->bounds;
}

cairo_t* CDC::CairoContext() const
{
  // Still owned by the CDC and null on one never attached. Selecting another bitmap destroys it,
  // so the pointer must not be kept across that call.
  return impl_->cr;
}

void CDC::SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer)
{
  impl_->measurer = std::move(measurer);
  // Whatever was realised with the former measurer is dropped, so that its fonts and metrics do
  // not mix with the new one's. Passing null brings back the default at the next use.
  impl_->realised.reset();
  impl_->realisedMetrics.reset();
}

// Creates the Pango measurer on first need, so a context that never handles text does not pay for
// it. The reference holds until SetTextMeasurer replaces the object.
TextMeasurer& CDC::Impl::Measurer() const
{
  if (!measurer)
    measurer = std::make_shared<PangoTextMeasurer>();
  return *measurer;
}
