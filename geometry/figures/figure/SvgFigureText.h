#pragma once
// The pieces the figures' SVG elements share. Every number is a whole world coordinate written as
// "%d", except a rotation's degrees, written as "%f"; all in the classic "C" locale. World y grows
// upwards: the document mirrors the whole diagram once, so no figure negates a y here.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class olArc;
class SPoint;
class XmlCursor;

// Sets the attribute to the integer in decimal.
void SvgSetInt(XmlCursor& svg, std::string_view name, std::int64_t value);
// Appends a "line" element from start to end.
void SvgAddLine(XmlCursor& svg, const SPoint& start, const SPoint& end);
// Sets "x", "y", "width" and "height" of a box about its centre; the halves truncate toward zero.
void SvgSetBox(XmlCursor& svg, const SPoint& centre, std::int32_t width, std::int32_t height);
// Sets "transform" to "rotate(%f %d %d)" of the rotation in degrees about the centre (a whole turn is
// 0); nothing when the figure is not rotated.
void SvgSetRotation(XmlCursor& svg, double radians, const SPoint& centre);
// The path data of the segments in order, the first with its move, each followed by one blank, the
// last blank removed; empty without segments.
std::string SvgPathData(const std::vector<std::unique_ptr<olArc>>& segments);
