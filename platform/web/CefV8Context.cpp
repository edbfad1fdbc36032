#include "web/CefV8Context.h"

namespace {
// Page calls run on the main thread only.
CefBrowser* g_currentBrowser = nullptr;
}  // namespace

CefBrowser* CefV8Context::GetCurrentBrowser()
{
  return g_currentBrowser;
}

CefV8ContextScope::CefV8ContextScope(CefBrowser& browser) : m_previous(g_currentBrowser)
{
  g_currentBrowser = &browser;
}

CefV8ContextScope::~CefV8ContextScope()
{
  g_currentBrowser = m_previous;
}
