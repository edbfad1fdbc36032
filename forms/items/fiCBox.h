#pragma once
// The check box of a form page: its value is the flag CBoxChecked (set 6, 0x1), GetName "1" or "0".
// Boxes with the same Group (52) on one "Form Entry" layer act as option buttons: checking one
// unchecks the checked one, and the group has one value (the checked member's CboxSelValue), one
// required check and one XML element, both on its first box. The form entry window toggles a box
// with "NVALUE".

#include "forms/items/formItem.h"

#include <string>
#include <vector>

class fiCBox : public formItem {
  DECLARE_SERIAL(fiCBox)

public:
  // The member schema of the archive record; schema 1 records carry a state byte and a string.
  static constexpr BYTE kCBoxSchema = 2;
  // Properties.
  static constexpr WORD kPropBehavior = 62;
  static constexpr WORD kPropSelValue = 109;
  // Menu, type name and the undo titles of a toggle.
  static constexpr UINT kContextMenu = 2570;
  static constexpr UINT kTypeName = 5103;
  static constexpr UINT kSelectItemTitle = 6420;
  static constexpr UINT kSetProfileTitle = 5535;
  // The outline of an unchecked ellipse-mark box and of a read-only box on screen.
  static constexpr COLORREF kGreyOutline = 0xC0C0C0;

  fiCBox();
  // The form editor's box: the figure squared, checked, in the group when one is given.
  fiCBox(const cfRect& rect, const std::string& name, const std::string& group);
  fiCBox(const fiCBox& other);
  fiCBox& operator=(const fiCBox&) = delete;
  ~fiCBox() override;

  // Schema 2, then the form item record; a schema 1 record's state byte and unused string follow.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // "NVALUE" (exact case) toggles; a linked box ignores it; others as the form item.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  void Draw(SDC& dc) override;
  // A linked check box takes the checked state of the check box the attachment route finds
  // (LinkIntermed set), else of the one named LinkItem on the drawing LinkScene names.
  void Draw_LinkedValue(SDC& dc, kParentResources& resources) override;
  // The form item's master copies and Group (52).
  void Exec_SnapshotProperty() override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  // "1" checked, "0" not.
  std::string GetName() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // 18, 1102.
  std::vector<UINT> Qry_PropertyPages() const override;
  // A grouped box writes only when it leads its group on the drawing's "Form Entry" layer.
  void Exec_SetXmlPath(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& root,
                       XmlPathWriteState& state) override;
  // The group value (grouped) or the box's own.
  void Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>& drawings, const std::string& basePath,
                          std::map<std::string, std::string>& errors) override;
  // Checked exactly when the element's data equals CboxSelValue.
  void Exec_LoadXmlValue(XmlCursor& xml, int flag) override;
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  bool Qry_CheckValue(kLayer& layer, std::string& message) override;
  // A grouped box: the Label of the group's checked member; else GetName.
  std::string Qry_ValueInLayer(kLayer& layer) const override;
  // CboxSelValue when checked, else empty.
  std::string Qry_Value() const override;
  void Exec_ClearValue() override;
  void Exec_Recalc(kParentResources& resources) override;
  // The formula's references, then a non-leader takes the leader's ValidationRule.
  void Exec_RegisterFormulaDeps(kParentResources& resources) override;
  void Exec_FillSampleData(const std::string& prefix, kParentResources& resources) override;
  // Then Group (52) qualified for the row.
  void Exec_QualifyForRow(const kShape& row, const std::string& indexText) override;
  // A rule reads the group's value.
  RuleSourceValue Qry_RuleSourceValue(const std::string& member, kParentResources& sourceResources) override;
  // Only the group's first box (or an ungrouped box) writes "value": the group value.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;

  // --- The check box's own ---
  bool Qry_Checked() const { return Qry_Flag(kFlagSet, kCBoxChecked) != 0; }
  void SetChecked(bool checked) { SetFlag(kFlagSet, kCBoxChecked, checked); }
  std::string Qry_Group() const { return Qry_Property(kPropGroup); }
  // The shapes of the layer whose Group equals the name, in layer order; none for an empty name.
  static std::vector<kShape*> Qry_GroupShapes(const std::string& name, const kLayer& layer);
  // The group's first shape when it is a check box; null otherwise or for an empty name.
  static fiCBox* Qry_GroupLeader(const std::string& name, const kLayer& layer);
  // The group's first check box that is checked; null when none is.
  static fiCBox* Qry_CheckedMember(const std::string& name, const kLayer& layer);
  // A grouped box: the checked member's value (empty when none); else the box's own value.
  std::string Qry_GroupOutputValue(const kLayer& layer) const;
  // The box for the form entry window's check-box control, in its active or required colour.
  void Draw_EntryBox(SDC& dc);

private:
  void Exec_NewValue(event_shapeAttrib& event, ICmdMachine& machine);
  // The box itself: the ellipse mark, or the figure with a cross when checked.
  void Draw_Box(SDC& dc);
  // The form entry window's fill for the box: the colour of that slot, or the required colour for a
  // required box; no fill for the colour -1.
  void Draw_Filled(SDC& dc, int colourSlot);
  // The layer of the item in the resources' drawing ("Form Entry"); null without one.
  static kLayer* Qry_EntryLayer(kParentResources& resources);
};
