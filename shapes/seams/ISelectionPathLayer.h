#pragma once
// What a multi-shape path asks of a layer: the paths of its selected objects. The layer class
// implements it beside kShape, so a drawing's layer list can be asked without knowing the layer
// class.

#include <memory>

class kMultShapePath;

class ISelectionPathLayer {
public:
  virtual ~ISelectionPathLayer() = default;
  // A new object with one path (the layer's identifier, then the object's identifiers) per selected
  // object, in selection order; null when the layer cannot make one.
  virtual std::unique_ptr<kMultShapePath> Qry_SelectionPaths() const = 0;
};
