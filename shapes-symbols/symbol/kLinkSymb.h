#pragma once
// The link symbol: a symbol that links to something outside its drawing, a file a double click opens
// or an item of the casebook (an evidence attachment or a scene) named by a text. A layer makes one
// from a symbol when an evidence item is linked to it, and collects the links of its drawings into
// evidence link records for the workbook's evidence log. The link follows renamed scenes and renewed
// attachment identifiers, and shows the linked attachment's exhibit label as its label.
//
// Record after the class: schema byte 1, the symbol's record, the reserved byte, the link kind, the
// file path and the link target (archive strings), then the description items (count, then each
// string).

#include "shapes-symbols/symbol/kRSymb.h"

#include <memory>
#include <string>
#include <vector>

class kEvidLink;

class kLinkSymb : public kRSymb {
  DECLARE_SERIAL(kLinkSymb)

public:
  static constexpr BYTE kSchema = 1;
  // Link kinds.
  static constexpr BYTE kNoLink = 0;
  static constexpr BYTE kFileLink = 1;
  static constexpr BYTE kItemLink = 2;
  // The context menu: the symbol's without "Edit Text".
  static constexpr UINT kContextMenu = 2568;

  // An empty symbol, no link, both bytes 0, empty texts and no description.
  kLinkSymb();
  // A copy of the symbol linking to the casebook item the text names; reserved byte 0.
  kLinkSymb(const kRSymb& symbol, const std::string& target);
  kLinkSymb(const kLinkSymb& other);

  // The symbol's copy, then both bytes, both texts and the description; nothing onto itself.
  void CopyFrom(const kLinkSymb& other);
  void Serialize(CArchive& ar) override;

  BYTE Qry_LinkKind() const { return m_linkKind; }
  void SetLinkKind(BYTE kind) { m_linkKind = kind; }
  BYTE Qry_ReservedByte() const { return m_reservedByte; }
  const std::string& Qry_FilePath() const { return m_filePath; }
  void SetFilePath(std::string path) { m_filePath = std::move(path); }
  const std::string& Qry_LinkTarget() const { return m_linkTarget; }
  void SetLinkTarget(std::string target) { m_linkTarget = std::move(target); }
  // Entries of a name and a value separated by "~".
  const std::vector<std::string>& Qry_DescriptionItems() const { return m_descriptionItems; }
  void SetDescriptionItems(std::vector<std::string> items) { m_descriptionItems = std::move(items); }
  // Whether the symbol links to a casebook item: kind 2 with a target.
  bool Qry_LinksItem() const { return m_linkKind == kItemLink && !m_linkTarget.empty(); }

  // For a link to a casebook item, appends its evidence link: the target and the path (drawing, layer,
  // own identifier, 0). Nothing for any other link.
  void Exec_CollectEvidLink(DWORD drawingId, DWORD layerId, std::vector<std::unique_ptr<kEvidLink>>& links) const;

  // --- kShape ---
  using kRSymb::Ntfy_event;
  // A double click opens a linked file (asking first when it would run) or has the application show
  // the linked item; a right click asks for the link's menu; everything else as any shape.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // A link to a casebook item counts itself and tells the window's frame: added or restored (1),
  // removed (0).
  void Ntfy_added(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  void Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  void Ntfy_reinserted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  // With a label and the casebook's attachments at hand, the label shows the target's exhibit label;
  // then the symbol paints.
  void Draw(SDC& dc) override;
  // "SCNMCHANGE" (old=new) renames a target naming the old scene (any case); "GUIDS_ATTACH_REPLACED"
  // maps the target through the replacement map; then as any symbol.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  // "name=value   " for every description entry, in order.
  std::string Qry_Description(int first, int second) const override;
  std::unique_ptr<kShape> Clone() const override;

private:
  // Opens the linked file when it is an existing regular file, asking first when it would run.
  void Exec_OpenFile() const;
  // Counts a link to a casebook item and posts Messages::kLinkEdited with the state to the window's frame.
  void Ntfy_linkEdited(kDrawWndContext& context, int& linkCounter, WPARAM state) const;

  BYTE m_reservedByte = 0;
  BYTE m_linkKind = kNoLink;
  std::string m_filePath;
  std::string m_linkTarget;
  std::vector<std::string> m_descriptionItems;
};
