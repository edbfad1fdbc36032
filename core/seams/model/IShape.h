#pragma once
// What the core asks of a shape of the shape model: its numbered properties and its flag bits. The
// shape model implements it.

#include <cstdint>
#include <string>

class IShape {
public:
  virtual ~IShape() = default;

  // The text stored under the number; empty when absent.
  virtual std::string Qry_Property(std::uint16_t number) const = 0;
  // Stores the text under the number; an empty text removes the entry.
  virtual void SetProperty(std::uint16_t number, const std::string& text) = 0;
  // The bits of the mask that are set in that flag set; 0 for a set the object does not own.
  virtual std::uint32_t Qry_Flag(int flagSet, std::uint32_t mask) const = 0;
  // Sets (on) or clears the mask bits in that flag set; nothing for a set the object does not own.
  virtual void SetFlag(int flagSet, std::uint32_t mask, bool on) = 0;
};
