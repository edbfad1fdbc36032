#pragma once
// The navigation item: one entry of the casebook navigator, a symbol whose members play fixed roles
// named by their role bits (property 94): a frame stretched to the navigator's width, a state picture
// following the item's state, a small marker at the frame's top right, a centred member and a caption
// drawn on one line, shortened with an ellipsis when it does not fit (the item then offers the whole
// caption as a tool tip). It adds no data to the symbol; its record puts a schema byte in front of
// the symbol's. A copy of it is a plain symbol.

#include "drawing/iconlayers/kIconToolTip.h"
#include "shapes-symbols/symbol/kRSymb.h"

#include <memory>
#include <vector>

class kNavItem : public kRSymb, public INavItemToolTip {
  DECLARE_SERIAL(kNavItem)

public:
  static constexpr BYTE kSchema = 1;
  // Properties: of the item, the identifier of the member to highlight; of the item its state (1
  // shows the second state picture), of a member the state it last showed; of a member its roles.
  static constexpr WORD kPropHighlight = 81;
  static constexpr WORD kPropState = 87;
  static constexpr WORD kPropRoles = 94;
  // Role bits.
  static constexpr int kRoleFrame = 0x1;
  static constexpr int kRoleCentred = 0x4;
  static constexpr int kRoleTopRight = 0x8;
  static constexpr int kRoleStatePicture = 0x10;
  static constexpr int kRoleCaption = 0x20;
  // Edit-state bit of a world-copy member whose caption was shortened when last painted.
  static constexpr DWORD kCaptionShortened = 0x100;
  // The keyword that lays the item out to the navigator's width (decimal argument); compared exactly.
  static constexpr char kWidthKeyword[] = "NAVWIDTH";
  // A caption's rectangle ends this far before the navigator's width.
  static constexpr std::int32_t kCaptionRightGap = 26;

  // An empty item for loading.
  kNavItem();
  // Takes the members over, in order, as the symbol does.
  explicit kNavItem(std::vector<std::unique_ptr<kShape>>& members);

  // Schema byte 1 (read without a check), then the symbol's record.
  void Serialize(CArchive& ar) override;

  // The tip of the first world-copy member whose caption was shortened and is not empty: the caption,
  // the member's bounds and identifier; null when there is none.
  std::unique_ptr<kIconToolTip> Qry_ToolTip() const;
  std::unique_ptr<kIconToolTip> Qry_NavToolTip() const override { return Qry_ToolTip(); }

  // --- kShape ---
  // State pictures follow the state first; captions are drawn on one line, the others as themselves;
  // the item's own label is never painted.
  void Draw(SDC& dc) override;
  // The member named by property 81 highlighted in the selection colour.
  void Draw_Handles(SDC& dc) override;
  // "NAVWIDTH" lays the members out to the width; any other keyword as the symbol.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  bool Qry_RotateEnabled() const override;

private:
  // Every state-picture member showing another state than the item's takes the state's picture,
  // centred where it was; the item is recalculated when one changed.
  void Exec_ShowState();
  // One caption member on one line in its bounds, with an ellipsis when it does not fit.
  static void Draw_Caption(SDC& dc, kShape& member, const std::string& caption);
  // The members laid out for a navigator `width` units wide, then the item recalculated.
  void Exec_LayOutWidth(std::int32_t width);
};
