#pragma once
// Whether modifier keys and mouse buttons are down right now. The model never asks the window
// toolkit: the window layer registers a provider, and without one (headless) nothing is down.

#include <functional>

struct KeyState {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool leftButton = false;
  bool rightButton = false;
};

using KeyStateProvider = std::function<KeyState()>;
// Installs the provider and returns the previous one.
KeyStateProvider SetKeyStateProvider(KeyStateProvider provider);
// The installed provider; empty while none is.
KeyStateProvider GetKeyStateProvider();

bool IsCtrlDown();
bool IsAltDown();
bool IsShiftDown();
bool IsLeftButtonDown();
bool IsRightButtonDown();
