#pragma once
// The case manager's file list: the case files of a folder (the casebook extension followed by "m",
// in any letter case), always as a sorted details list with small icons.

#include "images/ui/lists/ShellFileList.h"

class CShellListCtrlCase : public ShellFileList {
public:
  // Takes the case file extension from the application's globals.
  CShellListCtrlCase();
  explicit CShellListCtrlCase(std::string caseExtension) : m_caseExtension(std::move(caseExtension)) {}

  // Fills the list with the folder's case files, sorted by the sort column, in report view: S_OK,
  // S_FALSE for a folder without files, or the error of a folder that cannot be read (the list then
  // stays empty).
  HRESULT DisplayFolder(const std::string& path);
  bool IsCaseFile(const std::string& path) const;
  const std::string& Qry_CaseExtension() const { return m_caseExtension; }

protected:
  bool IncludeFile(const std::string& path) const override { return IsCaseFile(path); }

private:
  std::string m_caseExtension;
};
