// The workbook's share of the zeruriz localisation: it hands the document to its drawings in order.

#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"

XmlCursor& kWrkBk::Exec_WriteLocalization(ICasebookDocument* document, XmlCursor& xml)
{
  for (int i = 0; i < Qry_DrawingCount(); ++i)
    Qry_DrawingAt(i)->Exec_WriteZerurizLocalization(document, this, xml);
  return xml;
}

XmlCursor& kWrkBk::Exec_ReadLocalization(ICasebookDocument* document, XmlCursor& xml,
                                         const std::map<std::string, std::string>& texts, bool applyAll)
{
  for (int i = 0; i < Qry_DrawingCount(); ++i)
    Qry_DrawingAt(i)->Exec_ReadZerurizLocalization(document, this, xml, texts, applyAll);
  return xml;
}
