#pragma once
// One component of a style chain: a singly linked list headed by a kStyle, in which each component
// kind owns one aspect of a shape's look (line, fill, text, annotation, command, draw mode) and
// three transient kinds hold editing state. Callers talk to the head: a setter travels down the
// chain to the kind that owns it, appending a default component of that kind at the end when none
// exists; a query travels down until a component answers and yields not found at the end. Each
// component owns the rest of the chain.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "core/display/viColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class XmlCursor;
class SDC;
class SPoint;
class SRect;
class kShape;
class kDCStateGuard;
class ksAnnot;
class ksCmd;
class ksDragTracker;
class ksDrawTracker;
class ksDrwMod;
class ksFill;
class ksHandleCache;
class ksLn;
class ksText;
struct LOGFONT;

class kBaseStyle : public CObject {
  DECLARE_SERIAL(kBaseStyle)

public:
  // Schema byte of the base part.
  static constexpr BYTE kSchema = 2;

  kBaseStyle();
  // Deletes the rest of the chain.
  ~kBaseStyle() override;
  kBaseStyle(const kBaseStyle&) = delete;
  kBaseStyle& operator=(const kBaseStyle&) = delete;

  // The base part that every component writes after its own fields: schema byte 2, IncludeBits,
  // FlagBits, the name, then the next serialisable component as an object (transient components
  // are skipped; the null tag ends the chain). Loading a schema of 1 or below reads no name, and
  // replaces the rest of the chain with what it reads, which must be a new object of a kBaseStyle
  // kind (badClass otherwise; badIndex for a reference to an object read before).
  void Serialize(CArchive& ar) override;

  // The drawing XML form of the component. Here the common part, the "BaseStyle" child of the
  // cursor's parent ("Version" 2, "IncludeBits", "FlagBits", "Profile" the name). A kind writes its
  // element ("StyleLine", ...) after the cursor's main element or, reading, is called with main on it;
  // either way it enters it, exchanges "Version", this common part and its fields, and leaves it.
  virtual void XmlWrite(XmlCursor& xml, bool storing);

  // Setters return the component they were called on. The line, fill and draw-mode setters append
  // a default component of their kind when the chain has none, then forward.
  virtual kBaseStyle* SetProfile(WORD profile);
  virtual kBaseStyle* SetLineColor(const viColor& colour);
  virtual kBaseStyle* SetLineColor(COLORREF rgb, std::int16_t brightness);
  virtual kBaseStyle* SetLinePattern(WORD pattern);
  virtual kBaseStyle* SetLineDash(WORD dash, WORD gap);
  // On a chain without fill this appends an empty (type 0) fill component.
  virtual kBaseStyle* ClearFill();
  virtual kBaseStyle* SetFill(viColor colour, WORD type);
  virtual kBaseStyle* SetFill(COLORREF rgb, WORD type, std::int16_t brightness);
  virtual kBaseStyle* SetFillPatternColor(COLORREF rgb, std::int16_t brightness);
  virtual kBaseStyle* SetFillAngle(double radians);
  virtual kBaseStyle* SetBkMode(int mode);
  virtual kBaseStyle* SetBkColor(const viColor& colour);
  virtual kBaseStyle* SetRop2(int rop);
  // Each component hands its settings to the guard of a paint routine, then forwards.
  virtual void Exec_ApplyToDC(kDCStateGuard& guard) const;
  // Forwards; the head scales its profile, lines their dashes, texts their logical font heights.
  virtual void Exec_Scale(double factor);

  // Queries answer false, 0 or null when no component answers them.
  virtual bool Qry_LineColor(viColor& colour) const;
  virtual bool Qry_LinePattern(WORD& pattern) const;
  virtual bool Qry_LineDash(WORD& dash, WORD& gap) const;
  virtual bool Qry_FillColor(viColor& colour) const;
  virtual bool Qry_FillType(WORD& type) const;
  virtual bool Qry_FillPatternColor(viColor& colour) const;
  // Radians; 0 when the chain has no fill.
  virtual double Qry_FillAngle() const;
  virtual const ksDrawTracker* Qry_DrawTracker() const;
  ksDrawTracker* Qry_DrawTracker() { return const_cast<ksDrawTracker*>(std::as_const(*this).Qry_DrawTracker()); }
  virtual const ksDragTracker* Qry_DragTracker() const;
  ksDragTracker* Qry_DragTracker() { return const_cast<ksDragTracker*>(std::as_const(*this).Qry_DragTracker()); }
  virtual const ksHandleCache* Qry_HandleCache() const;
  ksHandleCache* Qry_HandleCache() { return const_cast<ksHandleCache*>(std::as_const(*this).Qry_HandleCache()); }
  virtual const ksText* Qry_Text() const;
  ksText* Qry_Text() { return const_cast<ksText*>(std::as_const(*this).Qry_Text()); }
  virtual const ksLn* Qry_Ln() const;
  ksLn* Qry_Ln() { return const_cast<ksLn*>(std::as_const(*this).Qry_Ln()); }
  virtual const ksFill* Qry_Fill() const;
  ksFill* Qry_Fill() { return const_cast<ksFill*>(std::as_const(*this).Qry_Fill()); }
  virtual const ksDrwMod* Qry_DrwMod() const;
  ksDrwMod* Qry_DrwMod() { return const_cast<ksDrwMod*>(std::as_const(*this).Qry_DrwMod()); }
  virtual const ksAnnot* Qry_Annot() const;
  ksAnnot* Qry_Annot() { return const_cast<ksAnnot*>(std::as_const(*this).Qry_Annot()); }
  virtual const ksCmd* Qry_Cmd() const;
  ksCmd* Qry_Cmd() { return const_cast<ksCmd*>(std::as_const(*this).Qry_Cmd()); }

  // Unlinks and deletes the first handle cache after this component, then asks the next component
  // to do the same.
  virtual void Exec_DropHandleCache();
  // Hands this component's settings to `target` (a head) through the target's own setters, then
  // forwards; the head's version clears the target first.
  virtual void Exec_CopyTo(kBaseStyle& target) const;

  // The chain after this component.
  kBaseStyle* Qry_Next() const { return m_next.get(); }
  // Deletes the rest of the chain; with `clearBytes` also clears IncludeBits and FlagBits.
  void DeleteRest(bool clearBytes = false);
  // Makes `component` (with whatever follows it) the next one, directly after this component;
  // the old rest of the chain follows the inserted chain's last component.
  void InsertNext(std::unique_ptr<kBaseStyle> component);

  BYTE Qry_IncludeBits() const { return m_includeBits; }
  bool Qry_IncludeBits(BYTE bits) const { return (m_includeBits & bits) != 0; }
  void SetIncludeBits(BYTE bits) { m_includeBits |= bits; }
  void ClearIncludeBits(BYTE bits) { m_includeBits &= static_cast<BYTE>(~bits); }
  void ClearIncludeByte() { m_includeBits = 0; }
  BYTE Qry_FlagBits() const { return m_flagBits; }
  bool Qry_FlagBits(BYTE bits) const { return (m_flagBits & bits) != 0; }
  void SetFlagBits(BYTE bits) { m_flagBits |= bits; }
  void ClearFlagBits(BYTE bits) { m_flagBits &= static_cast<BYTE>(~bits); }
  void ClearFlagByte() { m_flagBits = 0; }
  const std::string& Qry_Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // The draw tracker after this component, inserted directly after it when there is none.
  ksDrawTracker* Exec_EnsureDrawTracker();
  void Exec_RemoveDrawTracker();
  // The drag tracker after this component; when there is none, one is built for the shape (taking
  // its snapshot and bounds now) and inserted directly after this component.
  ksDragTracker* Exec_BeginDragTracker(kShape& shape, const SRect& startRect, std::int32_t dragKind,
                                       const SPoint& point);
  void Exec_RemoveDragTracker();
  // The handle cache after this component rebuilt for the shape, or a new one built and inserted
  // directly after this component.
  ksHandleCache* Exec_EnsureHandleCache(kShape& shape, SDC& dc);
  // True when a handle cache existed.
  bool Exec_RemoveHandleCache();
  // The text component, given the font and alignments and the two colours and margin (all five
  // IncludeBits set); a new one is inserted directly after this component when there is none.
  ksText* SetTextStyle(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign, const viColor& textColour,
                       const viColor& bkColour, std::int16_t margin);
  // The text component; a new one of this font and these alignments (no IncludeBits) is inserted
  // directly after this component when there is none.
  ksText* Exec_EnsureText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign);
  // Inserts a copy of `text` directly after this component unless the chain has a text component.
  void Exec_AddText(const ksText& text);
  // True when a text component existed.
  bool Exec_RemoveText();
  // The command component, a new empty one inserted directly after this component when none.
  ksCmd* Exec_EnsureCmd();
  // Unlinks and deletes the first component after this one of the class or derived from it.
  bool Exec_RemoveComponent(const CRuntimeClass* cls);
  // The fill type is 5, 6 or 7 (linear gradients).
  bool Qry_HasShadedGradient() const;
  // The fill type is 21 or 22 (centre gradients).
  bool Qry_HasGradient() const;
  // The fill type is 5 to 7 or 21 to 22; false without a fill component.
  bool Qry_HasSpecialFill() const;

protected:
  // The first component after this one that archives write.
  const kBaseStyle* Qry_NextSerializable() const;

private:
  // The next component, a new default Component appended first when this is the last.
  template <class Component>
  kBaseStyle& EnsuredNext();

  std::unique_ptr<kBaseStyle> m_next;
  BYTE m_includeBits = 0;
  BYTE m_flagBits = 0;
  std::string m_name;
};
