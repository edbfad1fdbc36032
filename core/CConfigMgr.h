#pragma once
// The configuration manager: holds the module's settings object (and, once they exist, the
// application globals before it, so that the settings object goes first at destruction).

#include "core/CKVSettings.h"

class CConfigMgr {
public:
  CConfigMgr() = default;
  virtual ~CConfigMgr() = default;
  CConfigMgr(const CConfigMgr&) = delete;
  CConfigMgr& operator=(const CConfigMgr&) = delete;

  CKVSettings* GetSettings() { return &m_settings; }

private:
  CKVSettings m_settings;
};
