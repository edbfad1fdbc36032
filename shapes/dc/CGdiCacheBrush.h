#pragma once
// The drawing context's brush cache: it remembers the brush it made last with its key (style,
// colour, hatch or pattern number), so painting many shapes with one fill makes one brush. Pattern
// brushes (BS_PATTERN) take the hatch field as the number of a pattern bitmap of the language
// library.

#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/GdiRecords.h"

#include <functional>
#include <memory>
#include <vector>

class CGdiCacheBrush {
public:
  // The pattern bitmap of a number; null when there is none.
  using PatternSource = std::function<const CBitmap*(WORD number)>;

  // Patterns come from the application globals' bitmaps unless `patterns` is given.
  explicit CGdiCacheBrush(PatternSource patterns = {});
  virtual ~CGdiCacheBrush();
  CGdiCacheBrush(const CGdiCacheBrush&) = delete;
  CGdiCacheBrush& operator=(const CGdiCacheBrush&) = delete;

  // The remembered brush when its key equals the request; otherwise a new brush, which becomes the
  // remembered one (the previous one stays with the caller, who releases it). Null, with the cache
  // unchanged, when the brush cannot be made or the pattern bitmap is missing.
  CBrush* GetBrush(const LOGBRUSH& request);
  // Frees a brush this cache made; when it is the remembered one the cache empties.
  void ReleaseBrush(CBrush* brush);
  const CBrush* Qry_Cached() const { return m_cached; }

private:
  PatternSource m_patterns;
  LOGBRUSH m_key;
  CBrush* m_cached = nullptr;
  // Every brush handed out and not yet released: the remembered one and the one it replaced.
  std::vector<std::unique_ptr<CBrush>> m_issued;
};
