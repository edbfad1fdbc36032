#pragma once
// The head of a style chain, embedded in every shape: the line thickness (profile) and the no-line
// and no-fill state, ahead of the components. It reports the run-time class of kBaseStyle and is
// only ever stored directly by its owner, never as an object.

#include "afx/GlobalBlock.h"
#include "shapes/styles/kBaseStyle.h"

class kStyle : public kBaseStyle {
public:
  static constexpr BYTE kSchema = 2;
  // IncludeBits of the head.
  static constexpr BYTE kIncludeProfile = 0x01;
  static constexpr BYTE kIncludeFillState = 0x02;  // a fill was set or cleared through the head
  // FlagBits of the head.
  static constexpr BYTE kFlagNoFill = 0x01;
  static constexpr BYTE kFlagNoLine = 0x02;
  static constexpr BYTE kFlagFollowFill = 0x04;  // the fill colour follows the source in Assign

  // No components, both bytes 0, profile 0.
  kStyle();
  // An empty head, then the source's settings copied into it.
  kStyle(const kStyle& source);
  // ResetFrom.
  kStyle& operator=(const kStyle& source);

  // Schema byte 2, the profile (16-bit), then the base part with the chain. After loading a head of
  // schema 1, a transparent line colour sets the no-line flag.
  void Serialize(CArchive& ar) override;
  // The "ShapeStyle" child of the cursor's parent: "StyleCore" ("Version" 2, "BaseStyle", the optional
  // "LineWeightLu" profile), then "StyleLine", "StyleFill", "StyleText" and "StyleDrawMode" for the
  // components present. Reading deletes the chain first, appends the components found in the order
  // fill, line, text, draw mode, and then makes a transparent line colour plain and clears a
  // transparent fill.
  virtual void XmlWriteShapeStyle(XmlCursor& xml, bool storing);

  kBaseStyle* SetProfile(WORD profile) override;
  // Transparent sets the no-line flag, any other colour clears it.
  kBaseStyle* SetLineColor(const viColor& colour) override;
  kBaseStyle* SetLineColor(COLORREF rgb, std::int16_t brightness) override;
  // A real fill clears the no-fill flag; transparent or type 0 clears the fill instead. Either way
  // the fill state counts as set.
  kBaseStyle* SetFill(viColor colour, WORD type) override;
  kBaseStyle* SetFill(COLORREF rgb, WORD type, std::int16_t brightness) override;
  kBaseStyle* ClearFill() override;
  // 0 when there is no line, else the profile (the line's width).
  WORD Qry_LineProfile() const;
  // Scales a set, non-zero profile (an exact half toward zero), then the components.
  void Exec_Scale(double factor) override;
  void Exec_ApplyToDC(kDCStateGuard& guard) const override;
  // Clears the target, gives it the profile and fill state, then the components' settings.
  void Exec_CopyTo(kBaseStyle& target) const override;

  // Deletes the chain, clears both bytes, then copies the source into this head.
  void ResetFrom(const kBaseStyle& source);
  // As Exec_CopyTo without clearing the target first; the profile goes only when set here.
  void Exec_MergeTo(kBaseStyle& target) const;
  // The inheritance merge of a style applied to an object that keeps settings of its own: the
  // source's profile, no-line and no-fill state where this head has none of its own, the text
  // settings this text lacks, the source's fill colour for inherited fill colours and, with
  // kFlagFollowFill, for the fill itself.
  void Assign(const kStyle& source);
  // Deletes the line component, clears the profile bit and takes the source's profile.
  void Exec_ResetLine(const kStyle& source);
  // Deletes the fill component, clears the fill state bit and adds the source's no-fill flag.
  void Exec_ResetFill(const kStyle& source);
  // The profile when it is set.
  bool Qry_Profile(WORD& profile) const;
  WORD Qry_RawProfile() const { return m_profile; }
  // The style's archive form in a new block.
  GlobalBlock Exec_StoreToGlobal();
  // Loads the style from a block that Exec_StoreToGlobal made; a null block changes nothing.
  void Exec_LoadFromGlobal(const GlobalBlock& block);
  // Deletes the chain, clears both bytes and sets preset `kind` (0 to 10; others leave it empty).
  void Exec_ApplyPreset(int kind);

private:
  WORD m_profile = 0;
};
