/*
 * Lists the line pattern table in a combo box, replacing earlier items, and draws each through the
 * shared drawing function.
 */
#include "ui/controls/kLinePatternComboBox.h"

#include "ui/controls/PatternTables.h"

void kLinePatternComboBox::Fill()
{
  Clear();
  for (const PatternTableEntry& entry : LinePatternTable())
    AddItem(entry.name, entry.number);
}

void kLinePatternComboBox::DrawPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours) const
{
  DrawLinePatternItem(dc, item, colours);
}
