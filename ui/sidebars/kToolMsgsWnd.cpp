/*
 * Composes a message and an optional picture over a tiled pattern in a 24-bit bitmap, then copies
 * that bitmap to the window through cairo. SetText and SetImage change the state that Render
 * reads; a new text is painted at once, while a new picture waits for the next paint. The
 * constructor only makes the font, so Create has to follow before anything can be shown.
 */
#include "ui/sidebars/kToolMsgsWnd.h"

#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/ResourceBitmap.h"
#include "gdi/dc/CDC.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "ui/sidebars/ToolMessagePainting.h"

#include <cairo.h>
#include <span>
#include <wx/dcclient.h>

namespace {

// The screen's vertical pixels per inch as the window's pictures are drawn.
constexpr int kScreenPixelsPerInch = 96;

}  // namespace

kToolMsgsWnd::kToolMsgsWnd(int pointSize) : m_font(tool_messages::MakeFont(pointSize, kScreenPixelsPerInch)) {}

bool kToolMsgsWnd::Create(wxWindow* parent, const wxRect& rect, const wxString& name)
{
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE, name))
    return false;
  Hide();
  const kGlobals* globals = GetCurrentGlobals();
  if (globals != nullptr && globals->IsLayoutRTL())
    SetLayoutDirection(wxLayout_RightToLeft);
  // The whole window is painted from one picture: nothing is erased beforehand.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &kToolMsgsWnd::OnPaint, this);
  return true;
}

void kToolMsgsWnd::SetText(const std::string& text)
{
  if (text == m_text)
    return;
  m_text = text;
  Refresh();
  // Update paints now instead of when the event loop next runs, so the message is seen even if the
  // caller goes on working.
  Update();
}

void kToolMsgsWnd::SetImage(const BYTE* bytes, std::size_t length)
{
  ClearImage();
  if (bytes == nullptr || length == 0)
    return;
  ImageMemorySource source(std::span<const BYTE>(bytes, length));
  if (const int result = m_image.LoadFromSource(ImageType::kBmp, source); result != 0) {
    QLOG(kLogWarning) << "The tool message picture does not decode: " << result;
    // A failed decode may leave part of a picture behind; freeing it keeps HasImage false.
    ClearImage();
  }
}

void kToolMsgsWnd::ClearImage()
{
  m_image.Free();
}

CBitmap kToolMsgsWnd::Render(const wxSize& size, const CBitmap& pattern) const
{
  CBitmap picture(size.x, size.y, 24);
  if (!picture.IsValid())
    return picture;
  CDC dc = CDC::ForBitmap(picture, kScreenPixelsPerInch);
  const RECT client{0, 0, size.x, size.y};
  tool_messages::PaintBackground(dc, client, pattern);
  tool_messages::PaintContent(dc, client, m_text, m_font, &m_image);
  return picture;
}

void kToolMsgsWnd::OnPaint(wxPaintEvent&)
{
  // The paint DC is made before the early returns because wxWidgets requires one in every paint
  // handler, even when nothing is drawn. The count below therefore includes paints that draw
  // nothing.
  wxPaintDC dc(this);
  ++m_paints;
  auto* cr = static_cast<cairo_t*>(dc.GetHandle());
  const wxSize size = GetClientSize();
  if (cr == nullptr || size.x <= 0 || size.y <= 0)
    return;
  const CBitmap picture = Render(size, LoadResourceBitmap(tool_messages::kPatternBitmap));
  if (!picture.IsValid())
    return;
  // Saving and restoring keeps the bitmap from staying set as the source of the context, which
  // belongs to the DC.
  cairo_save(cr);
  cairo_set_source_surface(cr, picture.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}
