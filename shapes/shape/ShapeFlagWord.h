#pragma once
// The own flag word of a shape family as the families store it ahead of their kShape part: a
// presence byte (1 when the word is not 0, else 0) and, only after a 1, the 32-bit word.

#include "afx/WinTypes.h"

class CArchive;

// Storing writes the byte and the word it announces. Loading clears the word, then reads the byte
// and the word only when `stored` says the file's schema holds them.
void ArchiveShapeFlags(CArchive& ar, DWORD& flags, bool stored);
