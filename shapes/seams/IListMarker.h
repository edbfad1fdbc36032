#pragma once
// A numbered marker of a custom list, which keeps the rectangle of the item it numbers. The list
// classes implement it beside kShape; the drawing's marker refresh sets the rectangle from the shape
// that refers to the marker.

class SRect;

class IListMarker {
public:
  virtual ~IListMarker() = default;
  virtual void SetItemRect(const SRect& rect) = 0;
};
