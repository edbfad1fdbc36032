#pragma once
// One evidence link found on a diagram: the link's target text and the identifier path of the link
// shape (drawing, layer, shape; the fourth identifier is 0 for links).
//
// Record: schema byte 1, the text, then the path's record (schema byte 1 and four 32-bit values).

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "shapes/shape/kShapePath.h"

#include <string>

class kEvidLink : public CObject {
  DECLARE_SERIAL(kEvidLink)

public:
  static constexpr BYTE kSchema = 1;

  kEvidLink() = default;
  kEvidLink(std::string text, const kShapePath& path) : m_text(std::move(text)), m_path(path) {}

  void Serialize(CArchive& ar) override;

  const std::string& Qry_Text() const { return m_text; }
  const kShapePath& Qry_Path() const { return m_path; }

private:
  std::string m_text;
  kShapePath m_path;
};
