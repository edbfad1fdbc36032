#pragma once
// A divider between the two directions of a street: raised or depressed (1), a two-way left-turn
// lane (2) or painted (3). Its context menu sets the kind.

#include "streets/components/kSCRgn.h"

class kSCDiv : public kSCRgn {
  DECLARE_SERIAL(kSCDiv)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kRemoveText = 5479;
  static constexpr UINT kContextMenu = 2522;

  kSCDiv() = default;
  kSCDiv(std::int32_t width, BYTE dividerKind) : kSCRgn(width), m_dividerKind(dividerKind) {}

  // Schema byte, the whole region form, the divider kind byte.
  void Serialize(CArchive& ar) override;
  std::string Qry_Keyword() const override { return "divider"; }
  std::string Qry_RemoveLabel() const override;
  UINT Qry_ContextMenuId() const override { return kContextMenu; }
  UINT Qry_PropertyDialogId() const override;
  std::unique_ptr<kShape> Clone() const override;
  BYTE Qry_DividerKind() const { return m_dividerKind; }
  void SetDividerKind(BYTE kind) { m_dividerKind = kind; }

private:
  BYTE m_dividerKind = 0;
};
