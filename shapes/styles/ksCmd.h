#pragma once
// The command component of a style chain: two command strings that older drawings carry and that
// stay with the style when it is stored or copied.

#include "shapes/styles/kBaseStyle.h"

#include <string>

class ksCmd : public kBaseStyle {
  DECLARE_SERIAL(ksCmd)

public:
  static constexpr BYTE kSchema = 1;

  ksCmd();

  using kBaseStyle::Qry_Cmd;
  const ksCmd* Qry_Cmd() const override { return this; }
  // Into the target's command component, or a new one inserted directly after the target.
  void Exec_CopyTo(kBaseStyle& target) const override;

  const std::string& Qry_Command() const { return m_command; }
  const std::string& Qry_Parameter() const { return m_parameter; }
  void SetCommand(std::string command) { m_command = std::move(command); }
  void SetParameter(std::string parameter) { m_parameter = std::move(parameter); }

  // Schema byte 1, the two strings, the base part.
  void Serialize(CArchive& ar) override;

private:
  std::string m_command;
  std::string m_parameter;
};
