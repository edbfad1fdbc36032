#pragma once
// The portable-device manager: created at module load, destroyed at unload; the core calls nothing
// else on it.

class IWPDMgr {
public:
  virtual ~IWPDMgr() = default;
};
