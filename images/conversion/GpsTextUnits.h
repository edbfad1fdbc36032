#pragma once
// The units the EXIF GPS texts are written with, in the interface's language.

#include "imaging/ExifReader.h"

// The degree sign (string 5722) and the altitude's unit (string 5863) of the current resource
// library, as UTF-8.
GpsTextUnits LoadGpsTextUnits();
