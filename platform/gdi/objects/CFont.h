#pragma once
// A font as a LOGFONT: height in logical units (negative: character height, positive: cell height,
// zero: a default size), weight, italic, underline, strike-out, escapement in tenths of a degree and
// a face name. The device context realises it for its own mapping and device when selected.

#include "afx/WinRecords.h"

#include <string>
#include <string_view>

class CDC;

class CFont {
public:
  CFont() = default;

  bool CreateFontIndirect(const LOGFONT& logFont);
  // `face` is UTF-8; the record holds it as Windows-1252, cut to 31 bytes.
  bool CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic, bool underline,
                  bool strikeOut, std::string_view face);
  // Size in tenths of a point on `dc` (96 pixels per inch with MM_TEXT when no context is given).
  bool CreatePointFont(int pointSizeTenths, std::string_view face, const CDC* dc = nullptr);

  bool IsValid() const { return valid_; }
  const LOGFONT& GetLogFont() const { return logFont_; }
  // The face as UTF-8.
  std::string FaceName() const;

  friend bool operator==(const CFont&, const CFont&) = default;

private:
  bool valid_ = false;
  LOGFONT logFont_;
};
