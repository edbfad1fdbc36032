#pragma once
// The debug line file: an INI file named by [Debug] Logfile of the profile (a bare name lies in the
// per-user folder) that collects numbered lines [Log] 1, 2, 3 … and keeps the next number in
// [Debug] NextLine.

#include <string>

// Appends `text` as the next numbered line; nothing without a [Debug] Logfile setting.
void AppendDebugLine(const std::string& text);
