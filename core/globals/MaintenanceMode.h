#pragma once
// Whether the application runs in maintenance mode, which offers objects' internal properties and
// commands to the people who keep the libraries and templates. Off until start-up switches it on.

// Switches the mode and returns the previous state.
bool SetMaintenanceMode(bool on);
bool IsMaintenanceMode();
