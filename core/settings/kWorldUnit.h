#pragma once
// One accepted unit word of lengths in settings and stored texts, with its world unit code.

#include "afx/CObject.h"

#include <string>

class kWorldUnit : public CObject {
  DECLARE_DYNAMIC(kWorldUnit)
public:
  // World unit codes of the diagram scale; pixel has no keyword.
  enum Unit : int { kPixel = 1, kFoot = 2, kMetre = 3, kInch = 4, kCentimetre = 5, kPoint = 6 };

  kWorldUnit(std::string keyword, int unit) : m_keyword(std::move(keyword)), m_unit(unit) {}

  const std::string& Keyword() const { return m_keyword; }  // upper case
  int Unit() const { return m_unit; }

private:
  std::string m_keyword;
  int m_unit;
};
