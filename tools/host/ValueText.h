#pragma once
// How the host prints a value: numbers as numbers, strings in double quotes with escapes, byte arrays
// as their length and leading bytes in hexadecimal.

#include "com/variants/Variant.h"

#include <string>

std::string ValueText(const VARIANT& value);
