#pragma once
// The per-drawing print settings that drawings of archive schemas 2 to 8 carry: a printer name, its
// orientation, paper size and paper source codes, and four page margins as length texts. Drawings
// read the record and drop it; nothing keeps it any more.

#include "afx/CObject.h"

#include <cstdint>
#include <string>

class kPrtSettingsDrawing : public CObject {
  DECLARE_SERIAL(kPrtSettingsDrawing)

public:
  static constexpr BYTE kSchema = 1;

  // Empty printer and margins; every code -1 (the printer's own value).
  kPrtSettingsDrawing() = default;

  // Schema byte (1; read and not checked), printer, orientation, paper size and paper source as
  // signed 16-bit values, then the top, bottom, left and right margins.
  void Serialize(CArchive& ar) override;

  std::string printer;
  std::int16_t orientation = -1;
  std::int16_t paperSource = -1;
  std::int16_t paperSize = -1;
  std::string topMargin;
  std::string bottomMargin;
  std::string leftMargin;
  std::string rightMargin;
};
