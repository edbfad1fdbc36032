/*
 * Registers TestBox with the archive's runtime classes under schema 1.
 */
#include "geometry/figures/tests/TestFigures.h"

IMPLEMENT_SERIAL(TestBox, closedFigure, 1)
