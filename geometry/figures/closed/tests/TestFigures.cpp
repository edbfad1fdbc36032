/*
 * Gives TestBox the run-time class, with schema 1, for MFC serialization.
 */
#include "geometry/figures/closed/tests/TestFigures.h"

IMPLEMENT_SERIAL(TestBox, closedFigure, 1)
