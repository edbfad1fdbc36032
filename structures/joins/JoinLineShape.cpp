// The line member's data: construction, copies, its archive and contents forms, the constant
// answers the editor asks of it, and the transformations, which change both lines alike.
#include "structures/joins/JoinLineShape.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "geometry/SMatrix.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/joins/LineEnds.h"

// Only the form's address is kept, and copies share it, so the form must outlive every member made
// with it.
JoinLineShape::JoinLineShape(const JoinLineForm& form, const SPoint& start, const SPoint& end)
    : m_form(&form), m_centre(start, end), m_reference(start, end)
{}

JoinLineShape::JoinLineShape(const JoinLineShape& other)
    : kShape(), IJoinLine(), m_form(other.m_form), m_centre(other.m_centre), m_reference(other.m_reference)
{
  // Has to come before the flags are cleared: it copies the flag word too, so in the reverse order
  // the other member's join marks would come back.
  Exec_CopyFrom(other);
  // Joins are the owner's to find again.
  m_joinFlags = 0;
}

void JoinLineShape::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, m_form->schema);
  // The schema read from the record decides, not the one written today: with flagsSince 2, a
  // record of schema 1 has no flag word to read, and trying to would shift everything after it.
  ArchiveShapeFlags(ar, m_joinFlags, schema >= m_form->flagsSince);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void JoinLineShape::SerializeContents(CArchive& ar)
{
  SerializeLinePair(ar, m_centre, m_reference);
}

UINT JoinLineShape::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

// Hands out the address of the live word, so a write through it changes the join marks directly.
int JoinLineShape::Qry_FlagSet(DWORD*& word)
{
  word = &m_joinFlags;
  return m_form->flagSet;
}

void JoinLineShape::Exec_Transform(const SMatrix& matrix)
{
  m_centre.Exec_Transform(matrix);
  m_reference.Exec_Transform(matrix);
}

void JoinLineShape::Exec_Scale(double factor)
{
  // The band's width comes from the style, so the style is scaled along with the lines;
  // Exec_Transform leaves it alone.
  Qry_Style().Exec_Scale(factor);
  m_centre.Exec_Scale(factor);
  m_reference.Exec_Scale(factor);
}

void JoinLineShape::Exec_Offset(const SPoint& delta)
{
  m_centre.Exec_Offset(delta.x, delta.y);
  m_reference.Exec_Offset(delta.x, delta.y);
}

void JoinLineShape::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_centre.Exec_RotateAround(radians, centre);
  m_reference.Exec_RotateAround(radians, centre);
}
