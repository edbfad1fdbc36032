/*
 * Carries two command strings through copying and storage: Exec_CopyTo puts them into the target's
 * command component before the base copy, and Serialize reads them in the order it writes them.
 */
#include "shapes/styles/ksCmd.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(ksCmd, kBaseStyle, SerialSchemaOf("ksCmd"))

ksCmd::ksCmd() = default;

void ksCmd::Exec_CopyTo(kBaseStyle& target) const
{
  ksCmd* cmd = target.Exec_EnsureCmd();
  cmd->m_command = m_command;
  cmd->m_parameter = m_parameter;
  kBaseStyle::Exec_CopyTo(target);
}

void ksCmd::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar.WriteCString(m_command);
    ar.WriteCString(m_parameter);
  } else {
    m_command = ar.ReadCString();
    m_parameter = ar.ReadCString();
  }
  kBaseStyle::Serialize(ar);
}
