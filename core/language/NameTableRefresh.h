#pragma once
// The colour, fill-pattern and line-pattern name tables of the window layer take their names from the
// current resource library. The window layer registers its three refreshes; the globals run them
// each time they re-read the settings.

#include <functional>

struct NameTableRefreshers {
  std::function<void()> localizeColorNames;
  std::function<void()> localizeFillPatternNames;
  std::function<void()> localizeLinePatternNames;
};

// Installed by the window layer at start-up; returns the refreshes it replaces.
NameTableRefreshers SetNameTableRefreshers(NameTableRefreshers refreshers);
// The installed refreshes; empty while none are.
NameTableRefreshers GetNameTableRefreshers();
// Runs every registered refresh; nothing while none is registered.
void RefreshNameTables();
