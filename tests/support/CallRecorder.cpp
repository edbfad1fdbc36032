/*
 * Joins coordinates with commas and no blanks, so that tests can compare recorded calls as exact
 * strings.
 */
#include "tests/support/CallRecorder.h"

std::string CallRecorder::Text(const POINT& p)
{
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string CallRecorder::Text(const RECT& r)
{
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
