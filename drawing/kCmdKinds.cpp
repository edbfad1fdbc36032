/*
 * Keeps one table from kind names to makers: RegisterCmdKind fills it, MakeCmd looks up the
 * request's kind and calls its maker, and one mutex guards the table.
 */
#include "drawing/kCmdKinds.h"

#include "drawing/kCmd.h"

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
  // A kind registered again takes the later maker.
  registry.makers[kind] = std::move(maker);
  return true;
}

std::unique_ptr<kCmd> MakeCmd(ICmdDrawing* drawing, CmdRequest& request)
{
  kCmdMaker maker;
  {
    KindRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.makers.find(request.kind);
    if (found == registry.makers.end())
      return nullptr;
    // Copied so that the maker runs without the lock and may itself call MakeCmd or
    // RegisterCmdKind without a deadlock.
    maker = found->second;
  }
  return maker(drawing, request);
}
