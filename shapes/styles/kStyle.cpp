/*
 * Keeps the head's profile and its no-line and no-fill flags in step with the components behind
 * it: the head's setters adjust the flags, and the base versions they call update the chain.
 * Copying replays the source's settings through the target's setters, and the global-block pair
 * runs the whole style through Serialize.
 */
#include "shapes/styles/kStyle.h"

#include "afx/CArchive.h"
#include "afx/CSharedFile.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"

kStyle::kStyle() = default;

kStyle::kStyle(const kStyle& source) : kBaseStyle()
{
  source.Exec_CopyTo(*this);
}

kStyle& kStyle::operator=(const kStyle& source)
{
  // ResetFrom deletes this chain before copying, so assigning a style to itself would lose its
  // components.
  if (this != &source)
    ResetFrom(source);
  return *this;
}

void kStyle::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_profile;
  else
    ar >> m_profile;
  kBaseStyle::Serialize(ar);
  viColor line;
  // Must follow the base part, which loads both the line component asked here and the flag byte
  // that receives the bit.
  if (ar.IsLoading() && schema == 1 && Qry_LineColor(line) && line.Qry_RGB() == viColor::kTransparent)
    SetFlagBits(kFlagNoLine);
}

kBaseStyle* kStyle::SetProfile(WORD profile)
{
  SetIncludeBits(kIncludeProfile);
  m_profile = profile;
  return this;
}

kBaseStyle* kStyle::SetLineColor(const viColor& colour)
{
  if (colour.Qry_RGB() == viColor::kTransparent)
    SetFlagBits(kFlagNoLine);
  else
    ClearFlagBits(kFlagNoLine);
  return kBaseStyle::SetLineColor(colour);
}

kBaseStyle* kStyle::SetLineColor(COLORREF rgb, std::int16_t brightness)
{
  return SetLineColor(viColor(rgb, brightness));
}

kBaseStyle* kStyle::SetFill(viColor colour, WORD type)
{
  if (colour.Qry_RGB() == viColor::kTransparent || type == 0)
    return ClearFill();
  kBaseStyle::SetFill(colour, type);
  ClearFlagBits(kFlagNoFill);
  SetIncludeBits(kIncludeFillState);
  return this;
}

kBaseStyle* kStyle::SetFill(COLORREF rgb, WORD type, std::int16_t brightness)
{
  return SetFill(viColor(rgb, brightness), type);
}

kBaseStyle* kStyle::ClearFill()
{
  kBaseStyle::ClearFill();
  SetFlagBits(kFlagNoFill);
  SetIncludeBits(kIncludeFillState);
  return this;
}

void kStyle::Exec_Scale(double factor)
{
  // The rounded value replaces the old one, so scaling back may not restore it: 5 at 0.5 gives 2,
  // and 2 at 2 gives 4.
  if (m_profile != 0 && Qry_IncludeBits(kIncludeProfile))
    m_profile = static_cast<WORD>(RoundToInt(m_profile * factor));
  kBaseStyle::Exec_Scale(factor);
}

void kStyle::Exec_CopyTo(kBaseStyle& target) const
{
  target.DeleteRest(true);
  // A profile that is not set still travels, without its bit.
  if (auto* head = dynamic_cast<kStyle*>(&target); head && !Qry_IncludeBits(kIncludeProfile))
    head->m_profile = m_profile;
  Exec_MergeTo(target);
}

void kStyle::Exec_MergeTo(kBaseStyle& target) const
{
  if (Qry_IncludeBits(kIncludeProfile))
    target.SetProfile(m_profile);
  if (Qry_IncludeBits(kIncludeFillState)) {
    target.SetIncludeBits(kIncludeFillState);
    // Set before the components are handed over: a real fill arriving through a head's SetFill
    // clears the flag again.
    if (Qry_FlagBits(kFlagNoFill))
      target.SetFlagBits(kFlagNoFill);
  }
  kBaseStyle::Exec_CopyTo(target);
}

void kStyle::ResetFrom(const kBaseStyle& source)
{
  // Needed here as well, because a source that is not a head clears nothing in its Exec_CopyTo.
  DeleteRest(true);
  source.Exec_CopyTo(*this);
}

void kStyle::Assign(const kStyle& source)
{
  if (!Qry_IncludeBits(kIncludeProfile))
    m_profile = source.m_profile;

  viColor line;
  const bool noLine = Qry_LineColor(line) ? line.Qry_RGB() == viColor::kTransparent : source.Qry_FlagBits(kFlagNoLine);
  if (noLine)
    SetFlagBits(kFlagNoLine);
  else
    ClearFlagBits(kFlagNoLine);

  if (!Qry_IncludeBits(kIncludeFillState) && source.Qry_FlagBits(kFlagNoFill))
    SetFlagBits(kFlagNoFill);

  if (ksText* text = Qry_Text()) {
    if (const ksText* sourceText = source.Qry_Text())
      text->InheritFrom(*sourceText);
  }

  viColor sourceFill;
  const bool sourceHasFill = source.Qry_FillColor(sourceFill);
  if (ksFill* fill = Qry_Fill(); fill && sourceHasFill)
    fill->ApplyInheritedColour(sourceFill);

  viColor ownFill;
  WORD ownType = 0;
  // Keeps the own type and takes only the source's rgb, with brightness 0. Going through SetFill,
  // a transparent source colour or an own type of 0 clears the fill instead.
  if (Qry_FlagBits(kFlagFollowFill) && Qry_FillColor(ownFill) && Qry_FillType(ownType) && sourceHasFill)
    SetFill(sourceFill.Qry_RGB(), ownType, 0);
}

void kStyle::Exec_ResetLine(const kStyle& source)
{
  Exec_RemoveComponent(RUNTIME_CLASS(ksLn));
  ClearIncludeBits(kIncludeProfile);
  m_profile = source.m_profile;
}

void kStyle::Exec_ResetFill(const kStyle& source)
{
  Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
  ClearIncludeBits(kIncludeFillState);
  if (source.Qry_FlagBits(kFlagNoFill))
    SetFlagBits(kFlagNoFill);
}

bool kStyle::Qry_Profile(WORD& profile) const
{
  if (!Qry_IncludeBits(kIncludeProfile))
    return false;
  profile = m_profile;
  return true;
}

// Ignores the profile bit, so an inherited profile counts too; Qry_Profile answers only for one
// set here.
WORD kStyle::Qry_LineProfile() const
{
  return Qry_FlagBits(kFlagNoLine) ? 0 : m_profile;
}

GlobalBlock kStyle::Exec_StoreToGlobal()
{
  // A movable, shareable block growing by 256 bytes, written through a 256-byte archive buffer.
  CSharedFile file(0x2002, 256);
  CArchive ar(&file, CArchive::store, 256);
  Serialize(ar);
  // Closing flushes what is still in the archive's buffer into the file; detaching first would
  // leave the block short.
  ar.Close();
  return file.Detach();
}

void kStyle::Exec_LoadFromGlobal(const GlobalBlock& block)
{
  if (block.IsNull())
    return;
  CSharedFile file;
  file.SetHandle(block);
  CArchive ar(&file, CArchive::load, 256);
  // Loading replaces the profile, both bytes, the name and the chain, so nothing has to be cleared
  // first.
  Serialize(ar);
}
