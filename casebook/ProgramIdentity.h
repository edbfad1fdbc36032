#pragma once
// The running program's identity as the casebook records it in headers and properties: from the
// application globals when they are registered, else the product's fixed words.

#include <cstdint>
#include <string>

std::string ProgramProductName();
// The full version text ("6.0.0.0").
std::string ProgramVersionText();
std::uint32_t ProgramCapabilityMask();
