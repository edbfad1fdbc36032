#pragma once
// The running program's identity as the casebook records it in headers and properties: from the
// application globals when they are registered, else the product's fixed words.

#include <cstdint>
#include <functional>
#include <string>

std::string ProgramProductName();
// The product acronym ("ZQT").
std::string ProgramProductAcronym();
// The full version text ("6.0.0.0").
std::string ProgramVersionText();
std::uint32_t ProgramCapabilityMask();

// The forms lock of the globals: while on, a legacy zeruriz opens only for a program whose product
// acronym is among the zeruriz's allowed applications. Empty: off.
using FormsLockQuery = std::function<bool()>;
// Installs the services and returns the ones they replace.
FormsLockQuery SetFormsLockQuery(FormsLockQuery services);
// The installed services; empty while none are.
FormsLockQuery GetFormsLockQuery();
bool IsFormsLockOn();
