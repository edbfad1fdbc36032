#pragma once
// The configuration manager: holds the application globals and the module's settings object, built in
// that order and destroyed in reverse.

#include "core/globals/CKVSettings.h"
#include "core/globals/kGlobals.h"

class CConfigMgr {
public:
  CConfigMgr() = default;
  virtual ~CConfigMgr() = default;
  CConfigMgr(const CConfigMgr&) = delete;
  CConfigMgr& operator=(const CConfigMgr&) = delete;

  kGlobals* GetGlobals() { return &m_globals; }
  CKVSettings* GetSettings() { return &m_settings; }

private:
  kGlobals m_globals;
  CKVSettings m_settings;
};
