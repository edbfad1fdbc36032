#include "pdf/CairoPdfEngine.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "pdf/PdfTagText.h"

#include <cairo.h>
#include <locale>
#include <optional>
#include <span>
#include <sstream>

namespace {

// Saves the context's state and puts the user space back to the surface's points; restores on exit.
class PageSpace {
public:
  explicit PageSpace(cairo_t* cr) : m_cr(cr)
  {
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_reset_clip(m_cr);
  }
  ~PageSpace() { cairo_restore(m_cr); }
  PageSpace(const PageSpace&) = delete;
  PageSpace& operator=(const PageSpace&) = delete;

private:
  cairo_t* m_cr;
};

bool HasArea(const PdfRect& rect)
{
  return rect.Width() > 0 && rect.Height() > 0;
}

}  // namespace

CairoPdfEngine::CairoPdfEngine(CDC& document) : m_document(document) {}

bool CairoPdfEngine::DrawImage(const GlobalBlock& dib, const PdfRect& rect)
{
  cairo_t* cr = m_document.CairoContext();
  if (cr == nullptr || dib.IsNull() || !HasArea(rect))
    return false;
  const std::optional<Dib> picture = Dib::FromPacked(std::span<const std::uint8_t>(dib.Data(), dib.Size()));
  if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
    return false;
  const PageSpace space(cr);
  cairo_translate(cr, rect.left, rect.top);
  cairo_scale(cr, rect.Width() / picture->Width(), rect.Height() / picture->Height());
  cairo_set_source_surface(cr, picture->Converted().Surface(), 0, 0);
  // The picture goes into the file at its own pixels; the viewer scales it.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, picture->Width(), picture->Height());
  cairo_fill(cr);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool CairoPdfEngine::AddLink(const PdfRect& rect, const std::string& destination)
{
  cairo_t* cr = m_document.CairoContext();
  if (cr == nullptr || destination.empty() || !HasArea(rect))
    return false;
  // Numbers in the attributes are read the classic way, whatever the process's locale.
  std::ostringstream attributes;
  attributes.imbue(std::locale::classic());
  attributes << "rect=[" << rect.left << ' ' << rect.top << ' ' << rect.Width() << ' ' << rect.Height()
             << "] dest=" << QuotedTagText(destination);
  const PageSpace space(cr);
  cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.str().c_str());
  cairo_tag_end(cr, CAIRO_TAG_LINK);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}
