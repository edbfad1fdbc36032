#pragma once
// The application's command-line record. The module constructs one and never parses it; it is kept
// for the diagnostics that describe it.

#include <string>

struct CCommandLineInfo {
  enum ShellCommand {
    FileNew = 0,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1
  };

  bool m_bShowSplash = true;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  bool m_bRegisterPerUser = false;
  int m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;
  std::string m_strDriverName;
  std::string m_strPortName;
};
