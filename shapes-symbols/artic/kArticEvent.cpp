/*
 * Stores and loads pose records, each derived form enclosing the base form, so data must be read
 * in the order written.
 */
#include "shapes-symbols/artic/kArticEvent.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kArticEvent, CObject, SerialSchemaOf("kArticEvent"))
IMPLEMENT_SERIAL(kArticEvCR, kArticEvent, SerialSchemaOf("kArticEvCR"))
IMPLEMENT_SERIAL(kArticEvCS, kArticEvent, SerialSchemaOf("kArticEvCS"))

namespace {
// Every record writes version 1; a stored version is read past without being looked at.
constexpr BYTE kRecordVersion = 1;
}  // namespace

void kArticEvent::Serialize(CArchive& ar)
{
  SerializeByte(ar, kRecordVersion);
  if (ar.IsStoring())
    ar << part;
  else
    ar >> part;
}

void kArticEvCR::Serialize(CArchive& ar)
{
  // Two version bytes lead a stored rotation: this one, then the base's, ahead of part and angle.
  SerializeByte(ar, kRecordVersion);
  kArticEvent::Serialize(ar);
  if (ar.IsStoring())
    ar << angle;
  else
    ar >> angle;
}

void kArticEvCS::Serialize(CArchive& ar)
{
  SerializeByte(ar, kRecordVersion);
  kArticEvent::Serialize(ar);
  // Both factors are doubles, so swapping them in one branch only would exchange them unnoticed.
  if (ar.IsStoring())
    ar << along << across;
  else
    ar >> along >> across;
}
