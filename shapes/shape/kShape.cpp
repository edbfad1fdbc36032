/*
 * Implements the identity, flag and property part of the base shape. Flag calls use the member
 * word for set 1 and ask the virtual Qry_FlagSet for any other set, so a class gains its own set
 * by overriding that method. Integer and saved-copy access goes through Qry_Property and
 * SetProperty, so it shares their fallback and line-break handling.
 */
#include "shapes/shape/kShape.h"

#include "afx/TextUtil.h"
#include "core/base/PropertyTexts.h"
#include "core/base/StringHelpers.h"

#include <cstdio>

IMPLEMENT_SERIAL(kShape, CObject, 1)

kShape::kShape() = default;

kShape::~kShape() = default;

std::string kShape::Qry_IdText() const
{
  char text[16];
  // The largest 32-bit identifier, 4294967295, has ten digits and fits with its terminator; 42
  // gives "00000042".
  std::snprintf(text, sizeof text, "%08u", m_id);
  return text;
}

DWORD kShape::Qry_Flag(int flagSet, DWORD mask) const
{
  if (flagSet == 1)
    return m_flags & mask;
  DWORD* word = nullptr;
  // Qry_FlagSet only points at the class's word; reading it changes nothing.
  if (const_cast<kShape*>(this)->Qry_FlagSet(word) == flagSet && word != nullptr)
    return *word & mask;
  return 0;
}

void kShape::SetFlag(int flagSet, DWORD mask, bool on)
{
  // Stays null unless a matching set is found; the reset after a mismatch keeps another set's word
  // from being changed.
  DWORD* word = nullptr;
  if (flagSet == 1)
    word = &m_flags;
  else if (Qry_FlagSet(word) != flagSet)
    word = nullptr;
  if (word == nullptr)
    return;
  if (on)
    *word |= mask;
  else
    *word &= ~mask;
}

int kShape::Qry_FlagSet(DWORD*&)
{
  return -1;
}

void kShape::SetProperty(WORD number, const std::string& text)
{
  SetPropertyText(m_properties, number, text);
}

void kShape::SetPropertyInt(WORD number, int value)
{
  SetProperty(number, std::to_string(value));
}

int kShape::Qry_PropertyInt(WORD number) const
{
  return AtoiClamped(Qry_Property(number));
}

std::string kShape::Qry_Property(WORD number) const
{
  const auto found = m_properties.find(number);
  // An empty text removes its entry, so clearing 510 makes GetName answer again.
  if (found == m_properties.end())
    return number == kPropShapeText ? GetName() : std::string();
  // SymbolText and ToolMsg keep their line breaks as "~".
  std::string text = found->second;
  if (number == 10 || number == 11)
    TextUtil::Replace(text, "~", "\r\n");
  return text;
}

std::string kShape::Qry_SavedProperty(WORD number) const
{
  return Qry_Property(SavedCopyNumber(number));
}

void kShape::Exec_SnapshotProperty()
{
  SetProperty(SavedCopyNumber(kPropRowPlacement), Qry_Property(kPropRowPlacement));
}

void kShape::CopyProperties(const kShape& other)
{
  if (&other != this)
    m_properties = other.m_properties;
}

void kShape::Exec_CopyFrom(const kShape& other)
{
  if (&other == this)
    return;
  m_style.ResetFrom(other.m_style);
  m_flags = other.m_flags;
  m_editState = other.m_editState;
  CopyProperties(other);
  // The class's own word is copied only when both objects report the same set number, as equal
  // bits of different sets need not mean the same.
  DWORD* ownWord = nullptr;
  DWORD* otherWord = nullptr;
  const int ownSet = Qry_FlagSet(ownWord);
  if (ownSet != -1 && ownWord != nullptr && const_cast<kShape&>(other).Qry_FlagSet(otherWord) == ownSet &&
      otherWord != nullptr)
    *ownWord = *otherWord;
}
