#pragma once
// The typed field routines of the drawing XML: each one both writes and reads one scalar field, as a
// child element of the cursor's current parent whose text is the value.
//
// Writing (storing set) adds the element after the cursor's main element, which is the parent's last
// child while a writer only adds. Reading goes back to the parent's first child, finds the first
// child of the name and parses its text; a missing element reads as 0, 0.0 or empty text. Numbers are
// written and read independently of the process locale. A read integer wider than its field keeps the
// field's low bits, so a 16-bit field written with "%u" reads back to its own value.
//
// The optional routines are tied to one bit of an IncludeBits byte: writing, the field is written only
// when the bit is set; reading, the bit is cleared first and set again when the element is found.

#include <cstdint>
#include <string>
#include <string_view>

class XmlCursor;

// How an integer field is written.
enum class XmlNumberFormat {
  Signed,    // "%d"
  Unsigned,  // "%u"
};

void XmlExchangeText(XmlCursor& xml, bool storing, std::string_view name, std::string& value);
// A text held in a fixed buffer of `size` bytes with its terminator: reading keeps at most size - 1
// bytes.
void XmlExchangeFixedText(XmlCursor& xml, bool storing, std::string_view name, char* value, std::size_t size);
void XmlExchangeUInt32(XmlCursor& xml, bool storing, std::string_view name, std::uint32_t& value);
void XmlExchangeInt32(XmlCursor& xml, bool storing, std::string_view name, std::int32_t& value,
                      XmlNumberFormat format = XmlNumberFormat::Signed);
void XmlExchangeInt16(XmlCursor& xml, bool storing, std::string_view name, std::int16_t& value,
                      XmlNumberFormat format = XmlNumberFormat::Signed);
void XmlExchangeUInt16(XmlCursor& xml, bool storing, std::string_view name, std::uint16_t& value,
                       XmlNumberFormat format = XmlNumberFormat::Unsigned);
void XmlExchangeUInt8(XmlCursor& xml, bool storing, std::string_view name, std::uint8_t& value,
                      XmlNumberFormat format = XmlNumberFormat::Unsigned);
// Six decimals ("%f").
void XmlExchangeDouble(XmlCursor& xml, bool storing, std::string_view name, double& value);

void XmlExchangeOptionalUInt16(XmlCursor& xml, bool storing, std::string_view name, std::uint16_t& value,
                               std::uint8_t& includeBits, std::uint8_t bit);
void XmlExchangeOptionalUInt8(XmlCursor& xml, bool storing, std::string_view name, std::uint8_t& value,
                              std::uint8_t& includeBits, std::uint8_t bit);

// Adds the element after main (storing) or finds it among the parent's children (reading), and enters
// it; false, with nothing entered, when reading finds none.
bool XmlEnterElement(XmlCursor& xml, bool storing, std::string_view name);

// Reading: goes back to the parent's first child and moves main to the first child of the name; false
// (nothing moved) when there is none.
bool XmlFindField(XmlCursor& xml, std::string_view name);
