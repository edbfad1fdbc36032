#pragma once
// Automation variants to and from files and text.

#include "com/variants/Variant.h"

#include <string>

class CFile;

// Clears the variant and, for a non-empty source, fills it with a byte array (VT_ARRAY | VT_UI1, one
// dimension, lower bound 0) of the whole file read from its start. False for an empty source or when
// the array cannot be made.
bool FileToByteArrayVariant(CFile& source, VARIANT& variant);

// Writes the bytes of a byte-array variant (also one held by reference) to the target. For any other
// type errorText names the type number and the result is false; a failed write puts the file error's
// message there.
bool VariantToFile(const VARIANT& variant, CFile& target, std::string& errorText);

// The UTF-8 text of a string variant, also by reference or inside a variant held by reference. False,
// with the text unchanged, for any other type.
bool VariantToString(const VARIANT& variant, std::string& text);
