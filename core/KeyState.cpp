/*
 * Answers whether a modifier key or mouse button is down by asking a replaceable provider. Each
 * query takes its own fresh state, so two queries in a row may see different moments.
 */
#include "core/KeyState.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex gMutex;
KeyStateProvider gProvider;

KeyState Current()
{
  KeyStateProvider provider;
  {
    std::lock_guard lock(gMutex);
    // The copy lets the provider run after the mutex is released.
    provider = gProvider;
  }
  return provider ? provider() : KeyState{};
}
}  // namespace

KeyStateProvider SetKeyStateProvider(KeyStateProvider provider)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gProvider, std::move(provider));
}

bool IsCtrlDown()
{
  return Current().ctrl;
}

bool IsAltDown()
{
  return Current().alt;
}

bool IsShiftDown()
{
  return Current().shift;
}

bool IsLeftButtonDown()
{
  return Current().leftButton;
}

bool IsRightButtonDown()
{
  return Current().rightButton;
}
