#pragma once
// One item of a custom list; its code is what a marker shows. The stale flag is the list merge's work
// flag and is never stored.

#include "afx/CObject.h"
#include "shapes-symbols/lists/CustomListTexts.h"

class kCustomListItem : public CObject, public CustomListTexts {
  DECLARE_SERIAL(kCustomListItem)

public:
  kCustomListItem() = default;
  using CustomListTexts::CustomListTexts;

  int Qry_Stale() const { return m_stale; }
  void SetStale(int stale) { m_stale = stale; }
  int Qry_SameId(const kCustomListItem& other) const { return Qry_Id() == other.Qry_Id() ? 1 : 0; }

  // The code right-aligned in six characters (longer codes in full), then "  /  " and the name, then
  // "  /  " and the description.
  std::string Qry_ListLine() const;

  // Byte 1 (ignored when loading), then id, code, name and description.
  void Serialize(CArchive& ar) override;

private:
  int m_stale = 0;
};
