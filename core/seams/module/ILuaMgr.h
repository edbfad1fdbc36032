#pragma once
// The Lua manager: created at module load, destroyed at unload; the core calls nothing else on it.

class ILuaMgr {
public:
  virtual ~ILuaMgr() = default;
};
