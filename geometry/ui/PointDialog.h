#pragma once
// The point edit dialog as the model's point editor, for callers that know nothing of the window
// toolkit.

#include <cstdint>

// Shows the coordinates in the dialog; true and the typed values on OK, false (values untouched)
// on Cancel, or when the toolkit cannot start or the dialog cannot be built.
bool EditPointInDialog(std::int32_t& x, std::int32_t& y);

// Makes the dialog the model's point editor.
void InstallPointDialog();
