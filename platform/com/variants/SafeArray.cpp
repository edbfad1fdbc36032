/*
 * Creates, copies, locks and frees arrays whose elements may own strings, object references or
 * variants. SafeArrayCreate fixes the element type, size and bounds, and the other functions rely
 * on those fields to find and treat elements. CopyElement makes an owned duplicate for whole-array
 * copies, reads and writes, while ReleaseElement frees one on overwrite and destruction. The lock
 * count holds back only SafeArrayDestroy, so access to the data must be paired with its release
 * before the array can be freed.
 */
#include "com/variants/SafeArray.h"

#include "com/interfaces/HResult.h"
#include "com/interfaces/IUnknown.h"
#include "com/variants/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Zero marks a type that arrays cannot hold; SafeArrayCreate refuses it on that ground.
ULONG ElementSize(VARTYPE vt)
{
  switch (vt) {
  case VT_I1:
  case VT_UI1:
    return 1;
  case VT_I2:
  case VT_UI2:
  case VT_BOOL:
    return 2;
  case VT_I4:
  case VT_UI4:
  case VT_INT:
  case VT_UINT:
  case VT_R4:
  case VT_ERROR:
    return 4;
  case VT_I8:
  case VT_UI8:
  case VT_R8:
    return 8;
  case VT_BSTR:
    return sizeof(BSTR);
  case VT_DISPATCH:
  case VT_UNKNOWN:
    return sizeof(IUnknown*);
  case VT_VARIANT:
    return sizeof(VARIANT);
  default:
    return 0;
  }
}

// The product of all dimensions, so one empty dimension makes it 0. It cannot overflow, because
// SafeArrayCreate has already kept it within 32 bits.
size_t ElementCount(const SAFEARRAY* array)
{
  size_t count = 1;
  for (USHORT d = 0; d < array->cDims; ++d)
    count *= array->rgsabound[d].cElements;
  return count;
}

// Leaves strings, objects and variants null or empty after freeing them; plain numbers need
// nothing. A zero-filled slot is accepted, which lets a half-filled array be destroyed.
void ReleaseElement(VARTYPE vt, void* element)
{
  switch (vt) {
  case VT_BSTR: {
    auto* text = static_cast<BSTR*>(element);
    SysFreeString(*text);
    *text = nullptr;
    break;
  }
  case VT_DISPATCH:
  case VT_UNKNOWN: {
    auto* object = static_cast<IUnknown**>(element);
    if (*object)
      (*object)->Release();
    *object = nullptr;
    break;
  }
  case VT_VARIANT:
    VariantClear(static_cast<VARIANT*>(element));
    break;
  default:
    break;
  }
}

// Copies one element; target holds nothing owned yet.
HRESULT CopyElement(VARTYPE vt, void* target, const void* source, ULONG size)
{
  switch (vt) {
  case VT_BSTR: {
    const BSTR text = *static_cast<const BSTR*>(source);
    // Copied by byte length, not up to a terminator, so embedded zeros and an odd byte count
    // survive. A null string stays null.
    BSTR copy = text ? SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text)) : nullptr;
    if (text && !copy)
      return E_OUTOFMEMORY;
    *static_cast<BSTR*>(target) = copy;
    return S_OK;
  }
  case VT_DISPATCH:
  case VT_UNKNOWN: {
    IUnknown* object = *static_cast<IUnknown* const*>(source);
    if (object)
      object->AddRef();
    *static_cast<IUnknown**>(target) = object;
    return S_OK;
  }
  case VT_VARIANT:
    // The target may be raw memory, and VariantCopy clears its destination, so it must be made
    // empty first.
    VariantInit(static_cast<VARIANT*>(target));
    return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
  default:
    std::memcpy(target, source, size);
    return S_OK;
  }
}

// The element at indices, or null outside the bounds.
char* ElementAt(SAFEARRAY* array, const LONG* indices)
{
  // Offsets count elements, and the stride grows by each dimension's size. With 3 elements from 1
  // and 4 from 0, indices (2, 3) give 1 * 1 + 3 * 3 = 10.
  size_t offset = 0;
  size_t stride = 1;
  for (USHORT d = 0; d < array->cDims; ++d) {
    const SAFEARRAYBOUND& bound = array->rgsabound[d];
    // Subtracted in 64 bits, because a large index less a negative lower bound can exceed a LONG.
    const std::int64_t index = static_cast<std::int64_t>(indices[d]) - bound.lLbound;
    if (index < 0 || index >= static_cast<std::int64_t>(bound.cElements))
      return nullptr;
    offset += static_cast<size_t>(index) * stride;
    stride *= bound.cElements;
  }
  return static_cast<char*>(array->pvData) + offset * array->cbElements;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds)
{
  const ULONG size = ElementSize(vt);
  if (size == 0 || dims == 0 || dims > 64 || !bounds)
    return nullptr;
  size_t count = 1;
  for (UINT d = 0; d < dims; ++d) {
    // Dividing tests the product before it can overflow: for 65536 by 65536 the limit is 65535, so
    // the second dimension is refused. An empty dimension is skipped to avoid dividing by zero.
    if (bounds[d].cElements != 0 && count > std::numeric_limits<std::uint32_t>::max() / bounds[d].cElements)
      return nullptr;
    count *= bounds[d].cElements;
  }
  // The data size in bytes must fit 32 bits too, so 8-byte elements stop at 536870911.
  if (count > std::numeric_limits<std::uint32_t>::max() / size)
    return nullptr;
  auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY) + dims * sizeof(SAFEARRAYBOUND)));
  if (!array)
    return nullptr;
  // The bounds lie directly behind the header in the same block, so freeing the header frees them
  // as well.
  array->rgsabound = reinterpret_cast<SAFEARRAYBOUND*>(array + 1);
  std::memcpy(array->rgsabound, bounds, dims * sizeof(SAFEARRAYBOUND));
  array->cDims = static_cast<USHORT>(dims);
  array->cbElements = size;
  array->vt = vt;
  // calloc leaves strings and objects null and variants VT_EMPTY.
  array->pvData = std::calloc(count ? count : 1, size);
  // An empty array still asks for room for one element, since calloc may return null for a size of
  // zero. Null here therefore means a failed allocation.
  if (!array->pvData) {
    std::free(array);
    return nullptr;
  }
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements)
{
  const SAFEARRAYBOUND bound{elements, lowerBound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
  if (!array)
    return E_INVALIDARG;
  if (array->cLocks > 0)
    return DISP_E_ARRAYISLOCKED;
  // Elements are released while the header and data still exist, as both are needed to find them.
  const size_t count = ElementCount(array);
  for (size_t i = 0; i < count; ++i)
    ReleaseElement(array->vt, static_cast<char*>(array->pvData) + i * array->cbElements);
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy)
{
  if (!array || !copy)
    return E_INVALIDARG;
  *copy = nullptr;
  // The new array starts unlocked, whatever the lock count of the source.
  SAFEARRAY* result = SafeArrayCreate(array->vt, array->cDims, array->rgsabound);
  if (!result)
    return E_OUTOFMEMORY;
  const size_t count = ElementCount(array);
  for (size_t i = 0; i < count; ++i) {
    const size_t offset = i * array->cbElements;
    const HRESULT hr = CopyElement(array->vt, static_cast<char*>(result->pvData) + offset,
                                   static_cast<const char*>(array->pvData) + offset, array->cbElements);
    if (FAILED(hr)) {
      // Slots not reached yet are still zero from SafeArrayCreate, so the partial copy can be
      // destroyed like a full one. *copy stays null.
      SafeArrayDestroy(result);
      return hr;
    }
  }
  *copy = result;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array)
{
  return array ? array->cDims : 0;
}
UINT SafeArrayGetElemsize(const SAFEARRAY* array)
{
  return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* vt)
{
  if (!array || !vt)
    return E_INVALIDARG;
  *vt = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
  if (!array || !bound)
    return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims)
    return DISP_E_BADINDEX;
  *bound = array->rgsabound[dim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* bound)
{
  if (!array || !bound)
    return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims)
    return DISP_E_BADINDEX;
  // Summed in 64 bits before the cast: a lower bound of -10 with 4 elements gives -7.
  const SAFEARRAYBOUND& b = array->rgsabound[dim - 1];
  *bound = static_cast<LONG>(static_cast<std::int64_t>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

// Locks are counted, so they nest, and each one needs its own SafeArrayUnlock.
HRESULT SafeArrayLock(SAFEARRAY* array)
{
  if (!array)
    return E_INVALIDARG;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array)
{
  if (!array)
    return E_INVALIDARG;
  if (array->cLocks == 0)
    return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// Hands out the array's own storage, not a copy. The lock prevents destruction but does not stop
// SafeArrayPutElement from changing the elements.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
  if (!array || !data)
    return E_INVALIDARG;
  SafeArrayLock(array);
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
  return SafeArrayUnlock(array);
}

// *value is overwritten without being freed, so it must not hold an owned value on entry. The
// caller owns what it receives.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value)
{
  if (!array || !indices || !value)
    return E_INVALIDARG;
  const char* element = ElementAt(array, indices);
  if (!element)
    return DISP_E_BADINDEX;
  return CopyElement(array->vt, value, element, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value)
{
  // Null is a storable value for strings and objects; other types need an address to read from.
  if (!array || !indices || (!value && array->vt != VT_BSTR && array->vt != VT_DISPATCH && array->vt != VT_UNKNOWN))
    return E_INVALIDARG;
  char* element = ElementAt(array, indices);
  if (!element)
    return DISP_E_BADINDEX;
  // Strings and objects are passed as the value itself, everything else by address.
  const void* source = (array->vt == VT_BSTR || array->vt == VT_DISPATCH || array->vt == VT_UNKNOWN) ? &value : value;
  // The new value is built aside, so a failed copy leaves the element as it was, and a value taken
  // from the element itself is copied before the old one is released. The buffer is aligned
  // because CopyElement may build a VARIANT in it.
  alignas(VARIANT) char copy[sizeof(VARIANT)];
  const HRESULT hr = CopyElement(array->vt, copy, source, array->cbElements);
  if (FAILED(hr))
    return hr;
  ReleaseElement(array->vt, element);
  // Moves ownership into the array, so the buffer must not be released afterwards.
  std::memcpy(element, copy, array->cbElements);
  return S_OK;
}

SAFEARRAY* SafeArrayFromBytes(std::span<const BYTE> bytes)
{
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
    return nullptr;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  if (array && !bytes.empty())
    std::memcpy(array->pvData, bytes.data(), bytes.size());
  return array;
}

// Accepts the array directly, through a pointer to it, or through one referenced variant. The
// result is a copy that can outlive v, and an empty array gives an empty vector rather than
// nothing.
std::optional<std::vector<BYTE>> BytesFromVariant(const VARIANT& v)
{
  const SAFEARRAY* array = nullptr;
  if (v.vt == (VT_ARRAY | VT_UI1))
    array = v.parray;
  else if (v.vt == (VT_ARRAY | VT_UI1 | VT_BYREF) && v.pparray)
    array = *v.pparray;
  else if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal && v.pvarVal->vt == (VT_ARRAY | VT_UI1))
    array = v.pvarVal->parray;
  // The variant's tag says nothing about the number of dimensions, so the array's own fields
  // decide.
  if (!array || array->cDims != 1 || array->vt != VT_UI1)
    return std::nullopt;
  const auto* data = static_cast<const BYTE*>(array->pvData);
  return std::vector<BYTE>(data, data + array->rgsabound[0].cElements);
}
