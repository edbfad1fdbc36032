#pragma once
// The text of a failed compound-file activity, as every storage-using operation reports it.

#include "storage/Status.h"

#include <string>

// Message 6795 "%1 activity failed in storage object %2\n%3" as a failed kResult's text of module
// `module` and line `line`: the activity, the object (an element name and its parent, or a path) and
// the status's text.
std::string GetStorageErrorText(const std::string& activity, const std::string& object, int module, int line,
                                storage::Status status);
