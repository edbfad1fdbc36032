/*
 * Makes brushes on request and answers a repeat of the last request with the same brush. m_issued
 * owns each brush until ReleaseBrush frees it, while m_cached only points at one of them, so
 * remembering a new brush leaves the older one alive for a caller that still has it selected.
 */
#include "shapes/dc/CGdiCacheBrush.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "gdi/dc/GdiConstants.h"

#include <algorithm>

namespace {
const CBitmap* GlobalPatternBitmap(WORD number)
{
  kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetCachedBitmap(number) : nullptr;
}
}  // namespace

CGdiCacheBrush::CGdiCacheBrush(PatternSource patterns)
    : m_patterns(patterns ? std::move(patterns) : PatternSource(GlobalPatternBitmap))
{}

CGdiCacheBrush::~CGdiCacheBrush() = default;

CBrush* CGdiCacheBrush::GetBrush(const LOGBRUSH& request)
{
  if (m_cached && m_key == request)
    return m_cached;
  auto brush = std::make_unique<CBrush>();
  if (request.lbStyle == BS_PATTERN) {
    const CBitmap* pattern = m_patterns(static_cast<WORD>(request.lbHatch));
    if (!pattern || !brush->CreatePatternBrush(*pattern))
      return nullptr;
  } else if (!brush->CreateBrushIndirect(request)) {
    return nullptr;
  }
  m_cached = brush.get();
  m_key = request;
  m_issued.push_back(std::move(brush));
  return m_cached;
}

void CGdiCacheBrush::ReleaseBrush(CBrush* brush)
{
  if (!brush)
    return;
  // Forgotten before it is freed, or a repeat of its request would return a dangling pointer.
  if (brush == m_cached) {
    m_cached = nullptr;
    m_key = LOGBRUSH();
  }
  std::erase_if(m_issued, [brush](const std::unique_ptr<CBrush>& issued) { return issued.get() == brush; });
}
