/*
 * Keeps a process-wide table from kind names to maker functions and makes commands through it.
 * Registration and lookup lock the same mutex.
 */
#include "drawing/commands/kCmdKinds.h"

#include "drawing/commands/kCmd.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
struct KindRegistry {
  std::mutex mutex;
  std::map<std::string, kCmdMaker> makers;
};

// Built on first use, so kinds may register from the static initialisers of any library.
KindRegistry& Registry()
{
  static KindRegistry registry;
  return registry;
}
}  // namespace

bool RegisterCmdKind(const std::string& kind, kCmdMaker maker)
{
  KindRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.makers[kind] = std::move(maker);
  return true;
}

kCmdMaker Qry_CmdKind(const std::string& kind)
{
  KindRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.makers.find(kind);
  // The maker is returned as a copy, so MakeCmd calls it after the lock is released. A maker may
  // therefore look up or register kinds itself without blocking on the mutex.
  return found != registry.makers.end() ? found->second : kCmdMaker();
}

std::unique_ptr<kCmd> MakeCmd(ICmdDrawing* drawing, CmdRequest& request)
{
  const kCmdMaker maker = Qry_CmdKind(request.kind);
  return maker ? maker(drawing, request) : nullptr;
}
