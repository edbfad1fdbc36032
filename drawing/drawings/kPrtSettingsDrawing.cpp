/*
 * Stores and loads the print settings record; both branches must keep the same member order, with
 * paper size ahead of paper source, which differs from the order of declaration in the class.
 */
#include "drawing/drawings/kPrtSettingsDrawing.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kPrtSettingsDrawing, CObject, SerialSchemaOf("kPrtSettingsDrawing"))

void kPrtSettingsDrawing::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << printer << orientation << paperSize << paperSource;
    ar << topMargin << bottomMargin << leftMargin << rightMargin;
    return;
  }
  ar >> printer >> orientation >> paperSize >> paperSource;
  ar >> topMargin >> bottomMargin >> leftMargin >> rightMargin;
}
