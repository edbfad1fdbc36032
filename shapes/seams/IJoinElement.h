#pragma once
// What the compound member collections ask of an element placed on a line member (a door, a window,
// a circuit element, a form-layout element): the identifier of its line member, its position as a
// fraction of that member's length from its start, and the line it is drawn along. The structures'
// subsystem implements it beside kShape.

#include <cstdint>

class olLn;

class IJoinElement {
public:
  virtual ~IJoinElement() = default;

  virtual std::int32_t Qry_HostId() const = 0;
  virtual double Qry_Position() const = 0;
  // The element's own set-position operation: the position kept inside the limits its size gives.
  virtual void SetPosition(double position) = 0;
  // The element follows its host: its line becomes a copy of the host's reference line.
  virtual void SetLine(const olLn& line) = 0;
  // The element now sits on the line member of that identifier (a copied compound's new member).
  virtual void SetHostId(std::int32_t id) = 0;
};
