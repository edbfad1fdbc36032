#pragma once
// A wall element (door, window) beyond what every element answers: it draws in its wall's line
// colour and knows the centre of its structure's walls.

#include "shapes/seams/IJoinElement.h"

class SPoint;
class viColor;

class IWallElement : public virtual IJoinElement {
public:
  virtual void SetColor(const viColor& colour) = 0;
  virtual void SetRotationCentre(const SPoint& centre) = 0;
};
