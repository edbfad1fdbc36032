#pragma once
// A casebook document property read as a number.

#include <cstdint>

class ICasebookDocument;

// The property's text read as a decimal integer the way atoi reads it, clamped to the 32-bit range:
// leading digits only, 0 when the property is absent or does not start with a number.
int Qry_DocPropertyInt(const ICasebookDocument& document, std::uint16_t property);
