// Casebooks as hosts hand them to a control: the first byte chooses the form of the rest, 'A' a byte
// array and anything else text (Base64 when it starts "0M8R4KGxGu", else letter pairs); the rest is
// loaded into a document through the transfer routines with the stand-in parts of the casebook tests,
// and a loaded document is stored again as both forms.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "control/controls/DuzurovovTransfer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const CasebookTestParts parts;
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  COleVariant value;
  if (data[0] == 'A') {
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayFromBytes(rest);
  } else {
    value.vt = VT_BSTR;
    value.bstrVal = BstrFromUtf8(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  }
  CCasebookDoc document;
  if (!DuzurovovFromVariant(document, value).m_ok)
    return 0;
  COleVariant stored;
  DuzurovovToVariant(document, VT_ARRAY | VT_UI1, stored);
  DuzurovovToVariant(document, VT_BSTR, stored);
  return 0;
}
