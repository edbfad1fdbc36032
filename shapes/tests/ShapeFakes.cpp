/*
 * Lets an archive recreate the fake box shape, at schema 1.
 */
#include "shapes/tests/ShapeFakes.h"

IMPLEMENT_SERIAL(FakeBoxShape, kShape, 1)
