#include "ui/backstage/BackstagePageAdapter.h"

#include "ui/backstage/BackstagePageBase.h"

BackstagePageAdapter::BackstagePageAdapter(std::unique_ptr<BackstagePageBase> page) : m_page(std::move(page)) {}

BackstagePageAdapter::~BackstagePageAdapter() = default;

bool BackstagePageAdapter::Create(wxWindow* frame, XtpBackstageView& backstage)
{
  if (m_created)
    return true;
  if (!m_page)
    return false;
  m_page->SetBackstageView(&backstage);
  if (m_page->CreatePage(frame)) {
    m_created = m_page.release();
    return true;
  }
  // A window built from the layout belongs to its parent: it goes the toolkit's way.
  if (m_page->GetHandle())
    m_page.release()->Destroy();
  else
    m_page.reset();
  return false;
}

wxWindow* BackstagePageAdapter::Window() const
{
  return m_created;
}
