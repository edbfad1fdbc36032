#pragma once
// The forms' services installed for one test (InstallFormServices), and the row, repeating-row,
// form XML and row-key services that were there before put back when it ends.

#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "forms/startup/FormServices.h"
#include "shapes/seams/RowKeyServices.h"

class InstalledFormServices {
public:
  InstalledFormServices()
      : m_repeating(SetRepeatingRowServices({})),
        m_rows(SetFormRowServices({})),
        m_xml(SetFormXmlServices({})),
        m_keys(GetRowKeyServices())
  {
    InstallFormServices();
  }
  ~InstalledFormServices()
  {
    SetRepeatingRowServices(m_repeating);
    SetFormRowServices(m_rows);
    SetFormXmlServices(m_xml);
    SetRowKeyServices(m_keys);
  }
  InstalledFormServices(const InstalledFormServices&) = delete;
  InstalledFormServices& operator=(const InstalledFormServices&) = delete;

private:
  RepeatingRowServices m_repeating;
  FormRowServices m_rows;
  FormXmlServices m_xml;
  RowKeyServices m_keys;
};
