#pragma once
// Filling a destination of a command button in the form entry window: the first entry item, in
// index order, whose name equals the destination name without regard to case gets the text and
// sends it as final.

#include <string>

class FormEntryItems;
class feItem;

namespace destinations {

// The first entry item of that name; null when none has it or the name is empty.
feItem* Find(const FormEntryItems& items, const std::string& name);
// False when no item has the name.
bool Fill(const FormEntryItems& items, const std::string& name, const std::string& text);

}  // namespace destinations
