/*
 * Answers each key or button question by asking the registered provider for a whole new state and
 * picking one member. Two questions in a row can therefore see different moments.
 */
#include "core/display/KeyState.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<KeyStateProvider> gKeyStateProvider;

KeyState Current()
{
  // The local copy keeps the tested and the called provider the same, even if another is installed
  // meanwhile.
  const KeyStateProvider provider = gKeyStateProvider.Get();
  return provider ? provider() : KeyState{};
}
}  // namespace

KeyStateProvider SetKeyStateProvider(KeyStateProvider provider)
{
  return gKeyStateProvider.Exchange(std::move(provider));
}

KeyStateProvider GetKeyStateProvider()
{
  return gKeyStateProvider.Get();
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
