#pragma once
// One dynamic row record of a form on its way onto merged host pages: clones of the form's template
// regions (page header, initial header, row header, row footer, page footer) and of the row's own
// content, placed on host pages by Exec_OutputPage. A row of exactly one rich-text item continues
// over as many host pages as its text needs (at most kMostPages); any other row goes whole onto one.
//
// Rectangles are world units of the form, y growing upwards. The builder owns every shape in its
// sections until it places them on a host page; a section still needed on a later page is placed
// as clones, its last use places the shapes themselves.

#include "afx/CObject.h"
#include "geometry/SRect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDC;
class SPoint;
class kDrawing;
class kFormHelper;
class kFormRowHelper;
class kShape;

class kDynRowContentOutputBuilder : public CObject {
  DECLARE_DYNAMIC(kDynRowContentOutputBuilder)

public:
  // The pages one row may fill; what remains of it after them is not output.
  static constexpr int kMostPages = 100;
  // Items linked (84) to it appear only on the pages a row continues on.
  static constexpr const char* kContinuedKey = "ContinuedFromPageNumber";

  enum SectionKind { kPageHeader, kInitialHeader, kRowHeader, kRowContent, kRowFooter, kPageFooter, kSectionCount };
  struct Section {
    std::vector<std::unique_ptr<kShape>> lines;
    std::vector<std::unique_ptr<kShape>> items;
    SRect rect{0, 0, 0, 0};
    // Neither a positive width nor a positive height.
    bool Empty() const { return rect.IsEmpty(); }
  };

  kDynRowContentOutputBuilder() = default;
  ~kDynRowContentOutputBuilder() override;
  kDynRowContentOutputBuilder(const kDynRowContentOutputBuilder&) = delete;
  kDynRowContentOutputBuilder& operator=(const kDynRowContentOutputBuilder&) = delete;

  // Takes the row record of the form: its page breaks (11003, 11004 on its region: 1 on the form's
  // first / last row record only, 2 always), the form's names and labels, the template regions and
  // clones of the row's shapes. A row of one rich-text item keeps at least the height of three lines
  // of its font, measured on `dc`, and at most its region.
  bool Exec_Prepare(kDrawing& form, CDC& dc, kFormRowHelper& row, bool first, bool last);
  // Places one page's share within `available` on the host page: the chosen headers at the top, the
  // row below them, the row footer after the row's last part and the page footer at the bottom.
  // `out` is `available` with its top below what was placed and its bottom at the page footer's top.
  // True when the row continues on another page.
  bool Exec_OutputPage(kDrawing& host, CDC& dc, bool pageHeader, bool rowFooter, bool pageFooter,
                       const SRect& available, SRect& out);

  // The template region of the form's helper into the section; a missing template leaves it empty.
  static void Exec_LoadSection(kFormHelper& helper, const std::string& templateName, Section& section);
  // The lines onto the host's "Form Lines" and the items onto its "Form Entry", moved by the offset;
  // items linked to `dropKey` (without regard to case) are left out. Clones when `clone`, else the
  // shapes themselves, which leave the arrays.
  static void Exec_PlaceShapes(Section& section, bool clone, const std::string& dropKey, kDrawing& host,
                               const SPoint& offset);
  // The row's rich-text item from its continuation offset inside `available`: true, with a placed
  // clone and the new offset stored, when the text goes on; false when the rest fits (the item itself
  // placed, shrunk to the height used, which `usedHeight` gives) or the row holds no rich text.
  bool Exec_PlaceRichText(kDrawing& host, CDC& dc, const SRect& available, std::int32_t& usedHeight);
  static void DeleteShapes(std::vector<std::unique_ptr<kShape>>& shapes);

  std::int32_t Qry_ContentHeight() const { return m_sections[kRowContent].rect.Height(); }
  std::int32_t Qry_RowFooterHeight() const { return SectionHeight(kRowFooter); }
  // The page header's height with the flag, the initial header's while first, the row header's
  // with either.
  std::int32_t Qry_HeaderHeight(bool pageHeader) const;

  const std::string& Qry_FormName() const { return m_formName; }
  const std::string& Qry_ZerurizName() const { return m_zerurizName; }
  const std::string& Qry_NavLabel() const { return m_navLabel; }
  const std::string& Qry_Label() const { return m_label; }
  bool Qry_First() const { return m_first; }
  bool Qry_Last() const { return m_last; }
  bool Qry_PageBreakBefore() const { return m_pageBreakBefore; }
  bool Qry_PageBreakAfter() const { return m_pageBreakAfter; }
  bool Qry_RichText() const { return m_richText; }
  int Qry_PageCount() const { return m_pageCount; }
  kDrawing* Qry_LastHostPage() const { return m_lastHostPage; }
  const Section& Qry_Section(SectionKind kind) const { return m_sections[kind]; }

private:
  // The section's height; 0 when it is empty.
  std::int32_t SectionHeight(SectionKind kind) const;
  void ClearFrameSections();

  std::string m_formName;
  std::string m_zerurizName;
  std::string m_navLabel;
  std::string m_label;
  std::array<Section, kSectionCount> m_sections;
  bool m_first = true;
  bool m_last = true;
  bool m_pageBreakBefore = false;
  bool m_pageBreakAfter = false;
  bool m_richText = false;
  int m_pageCount = 0;
  // The row's position among the form's row records, for the record of a row cut short.
  std::int32_t m_rowPosition = 0;
  kDrawing* m_lastHostPage = nullptr;
};
