#pragma once
// A numbered marker of a custom list, which keeps the rectangle of the item it numbers. The list
// classes implement it beside kShape; the drawing's marker refresh sets the rectangle from the shape
// that refers to the marker, and deleting a marker takes out the list links that name its callout
// id.

#include <string>

class SRect;

class IListMarker {
public:
  virtual ~IListMarker() = default;
  virtual void SetItemRect(const SRect& rect) = 0;
  // The identifier by which shape-list links name the marker.
  virtual std::string Qry_CalloutId() const = 0;
};
