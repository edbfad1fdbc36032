/*
 * Fills a pattern combo box from the fill pattern table and draws each item's swatch through a
 * loader that can be replaced.
 */
#include "ui/controls/kIntPatternComboBox.h"

#include "core/language/ResourceBitmap.h"
#include "ui/controls/PatternTables.h"

namespace {
constexpr UINT kSolidFillNumber = 1;
}  // namespace

kIntPatternComboBox::kIntPatternComboBox() : m_loadBitmap([](UINT number) { return LoadResourceBitmap(number); }) {}

void kIntPatternComboBox::Fill(bool blendsAllowed, bool focusPointBlendAllowed)
{
  // Emptied first, so that a second call with other blend flags replaces the items instead of
  // doubling them.
  Clear();
  for (const PatternTableEntry& entry : FillPatternTable())
    if (IsFillPatternListed(entry.number, blendsAllowed, focusPointBlendAllowed))
      AddItem(entry.name, entry.number);
}

bool kIntPatternComboBox::SelectNumber(UINT number)
{
  // Only 0 is changed, to 1; other numbers reach the base class as given.
  return PatternComboBox::SelectNumber(number == 0 ? kSolidFillNumber : number);
}

void kIntPatternComboBox::SetBitmapLoader(PatternBitmapLoader loader)
{
  m_loadBitmap = std::move(loader);
}

void kIntPatternComboBox::DrawPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours) const
{
  DrawFillPatternItem(dc, item, colours, m_loadBitmap);
}
