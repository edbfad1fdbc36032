#include "ui/controls/CTransBmp.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

void CTransBmp::Attach(const wxBitmap* bitmap)
{
  m_bitmap = bitmap;
  // Another bitmap has another size: the cache must not answer the previous one's.
  m_width = 0;
  m_height = 0;
}

const wxBitmap* CTransBmp::Detach()
{
  const wxBitmap* bitmap = m_bitmap;
  Attach(nullptr);
  return bitmap;
}

void CTransBmp::ReadSize()
{
  if (m_width != 0 && m_height != 0)
    return;
  const bool ok = m_bitmap != nullptr && m_bitmap->IsOk();
  m_width = ok ? m_bitmap->GetWidth() : 0;
  m_height = ok ? m_bitmap->GetHeight() : 0;
}

int CTransBmp::Width()
{
  ReadSize();
  return m_width;
}

int CTransBmp::Height()
{
  ReadSize();
  return m_height;
}

void CTransBmp::Draw(wxDC& dc)
{
  if (m_bitmap == nullptr || !m_bitmap->IsOk())
    return;
  // Selected only as a source, so the wrapped bitmap is never written.
  wxMemoryDC source;
  source.SelectObjectAsSource(*m_bitmap);
  dc.Blit(0, 0, Width(), Height(), &source, 0, 0, wxCOPY);
  source.SelectObject(wxNullBitmap);
}
