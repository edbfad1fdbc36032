#pragma once
// The window layer registers the point-editing dialog here, so the model can ask the user for new
// coordinates without knowing any window toolkit; tests register a fake.

#include <cstdint>
#include <functional>

// Shows the current coordinates for editing; returns true and the new values when the user
// accepted, false (values untouched) when the user cancelled.
using PointEditor = std::function<bool(std::int32_t& x, std::int32_t& y)>;

// Installs the editor and returns the previous one; an empty editor means none.
PointEditor SetPointEditor(PointEditor editor);
PointEditor GetPointEditor();
