#pragma once
// The text the user is shown for the cause of a file that could not be opened, from the language
// resource library.

#include "afx/CFileException.h"
#include "afx/CString.h"

CString FileExceptionText(int cause);
