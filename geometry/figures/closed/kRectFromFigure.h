#pragma once
// Rotated rectangles read from closed figures.

class closedFigure;
class kRect;

// Sets centre (Qry_Center), width, height and rotation of the rectangle from the figure's queries.
void SetFromFigure(kRect& rect, const closedFigure& figure);
