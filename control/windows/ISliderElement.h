#pragma once
// A slider of the ribbon as the edit window's commands see it: its position, read and set. The ribbon
// implements it over its slider element; tests record.

class ISliderElement {
public:
  virtual ~ISliderElement() = default;

  virtual int Qry_Position() const = 0;
  virtual void SetPosition(int position) = 0;
};
