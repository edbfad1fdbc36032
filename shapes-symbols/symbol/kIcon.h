#pragma once
// The icon symbol: the symbol that icon making turns an object into (a copy of the object with its
// label in a text box under it), held by the icon layers. It adds no data to the symbol; its record
// puts a schema byte in front of the symbol's, it offers no rotation handle, and its selection shows
// a yellow inverted box behind its texts and a blue frame around its pictures. A copy of it is a
// plain symbol.

#include "shapes-symbols/symbol/kRSymb.h"

#include <memory>
#include <vector>

class kIcon : public kRSymb {
  DECLARE_SERIAL(kIcon)

public:
  static constexpr BYTE kSchema = 1;
  // COLORREF values: the box behind a text member and the frame around any other member.
  static constexpr COLORREF kTextBoxColour = 0x00FFFF;
  static constexpr COLORREF kPictureFrameColour = 0xFF0000;

  // An empty icon for loading.
  kIcon();
  // Takes the members over, in order, as the symbol does.
  explicit kIcon(std::vector<std::unique_ptr<kShape>>& members);

  // Schema byte 1 (read without a check), then the symbol's record.
  void Serialize(CArchive& ar) override;
  // For every member of the world copy: a text member laid out in lines gets a yellow box as wide as
  // its text behind it, painted over and inverted; a member without text a blue frame.
  void Draw_Handles(SDC& dc) override;
  bool Qry_RotateEnabled() const override;
  // The shape's own list, then SymbSetPath, TimeStamp, S1, S2, DragCursor and ToolMsg.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
};
