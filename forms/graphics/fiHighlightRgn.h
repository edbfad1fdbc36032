#pragma once
// The highlight region of a form page: a rectangle, square, ellipse, circle or closed polygon painted
// over everything else on the page, outside the form editor. Its fill colour comes from its formula,
// whose result is a colour number (COLORREF 0x00BBGGRR), or is copied from the style of the item it
// links to, on another form page or on a form of an attachment. Its value is that colour as
// "#RRGGBB". It takes part in no XML output, writes no schema element and gets no entry control.
//
// The link cache of every form item serves here as the copied item's id and the change count of its
// page when the style was copied.

#include "forms/items/formItem.h"

#include <memory>
#include <string>
#include <vector>

class fiHighlightRgn : public formItem {
  DECLARE_SERIAL(fiHighlightRgn)

public:
  // The member schema of the archive record.
  static constexpr BYTE kRgnSchema = 1;
  // Bit 0 of the shape flag word hides the region.
  static constexpr DWORD kHidden = 0x1;
  static constexpr UINT kContextMenu = 2641;
  static constexpr UINT kTypeName = 5110;

  fiHighlightRgn();
  fiHighlightRgn(const cfRect& rect, const std::string& name);
  fiHighlightRgn(const fiHighlightRgn& other);
  fiHighlightRgn& operator=(const fiHighlightRgn&) = delete;
  ~fiHighlightRgn() override;

  // Schema 1, then the form item record.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // A right click names the context menu at the point, a polygon's point entries before it (which
  // may move the point onto a handle); other mouse events as the form item.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // The plain form item in the form editor; nothing elsewhere, where the overlay paints it.
  void Draw(SDC& dc) override;
  // Outside the form editor: the linked style refreshed (with LinkItem set), then, unless hidden, the
  // plain form item.
  void Draw_Overlay(SDC& dc) override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // Empty when hidden or without a fill colour; else "#RRGGBB".
  std::string Qry_ValueInLayer(kLayer& layer) const override;
  std::string Qry_Value() const override;
  bool Qry_XmlOutputEnabled() const override;
  // Loading casebook XML finds no element of the region's own; only the change is announced.
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  // Copies the style of the linked item: through the attachment's evidence link (LinkIntermed) every
  // time, else from the page LinkScene names only when that page changed since the last copy, by
  // the cached id first and by Name (case ignored) when the id finds nothing.
  void Draw_LinkedValue(SDC& dc, kParentResources& resources) override;
  // With a formula: its value's leading digits become the fill colour, an empty value removes the
  // fill; then the region is repainted.
  void Exec_Recalc(kParentResources& resources) override;

  // The fill colour as "#RRGGBB" (red from the low byte); empty without a fill colour.
  std::string Qry_ColourText() const;
};
