/*
 * Keeps a matrix as one row-major array and builds planar transforms in it. Resize is the one
 * place that allocates, and it sets the array and its counts together. The transform setters hand
 * nine values to Set3x3, and Concat appends a further transform through Multiply, which is how
 * SetReflection chains its steps. Serialize writes the dimensions ahead of the elements, so that
 * loading can check them before resizing.
 */
#include "geometry/SMatrix.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "geometry/MatrixEx.h"
#include "geometry/PointMath.h"
#include "geometry/SPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

SMatrix::SMatrix()
{
  Resize(1, 1);
}

SMatrix::SMatrix(std::uint32_t rows, std::uint32_t columns)
{
  Resize(rows, columns);
}

SMatrix::SMatrix(const SPoint& point)
{
  Resize(1, 3);
  m_elements[0] = point.x;
  m_elements[1] = point.y;
  m_elements[2] = 1.0;
}

SMatrix::SMatrix(const SMatrix& other)
{
  Assign(other);
}

SMatrix& SMatrix::operator=(const SMatrix& other)
{
  Assign(other);
  return *this;
}

// The source's counts are zeroed along with its array, so At on it throws kIndex instead of
// reading through a null pointer.
SMatrix::SMatrix(SMatrix&& other) noexcept
    : m_elements(std::move(other.m_elements)),
      m_rows(std::exchange(other.m_rows, 0)),
      m_columns(std::exchange(other.m_columns, 0)),
      m_count(std::exchange(other.m_count, 0))
{}

SMatrix& SMatrix::operator=(SMatrix&& other) noexcept
{
  if (this != &other) {
    m_elements = std::move(other.m_elements);
    m_rows = std::exchange(other.m_rows, 0);
    m_columns = std::exchange(other.m_columns, 0);
    m_count = std::exchange(other.m_count, 0);
  }
  return *this;
}

void SMatrix::Assign(const SMatrix& other)
{
  // Without this check, Resize would discard the elements before they could be copied.
  if (this == &other)
    return;
  Resize(other.m_rows, other.m_columns);
  std::copy_n(other.m_elements.get(), m_count, m_elements.get());
}

void SMatrix::Resize(std::uint32_t rows, std::uint32_t columns)
{
  if (rows == 0 || columns == 0)
    throw MatrixEx(MatrixEx::kZeroSize);
  // Multiplied in 64 bits: 65536 x 65536 is 4294967296, one above the 32-bit maximum, and is
  // rejected instead of wrapping to 0.
  const std::uint64_t count = std::uint64_t{rows} * columns;
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw MatrixEx(MatrixEx::kOverflow);
  // The old array goes first, as a failed allocation leaves the matrix without one.
  m_elements.reset();
  // Cleared together with the array, so a throw below leaves an empty matrix whose counts agree
  // with it.
  m_rows = m_columns = m_count = 0;
  // calloc hands out zeroed pages without touching them, so a huge request fails or succeeds
  // cheaply instead of faulting every page in.
  Elements fresh(static_cast<double*>(std::calloc(count, sizeof(double))));
  if (!fresh)
    throw MatrixEx(MatrixEx::kAllocation);
  m_elements = std::move(fresh);
  m_rows = rows;
  m_columns = columns;
  m_count = static_cast<std::uint32_t>(count);
}

void SMatrix::Fill(std::uint32_t rows, std::uint32_t columns, double value)
{
  Resize(rows, columns);
  std::fill_n(m_elements.get(), m_count, value);
}

double& SMatrix::At(std::uint32_t column)
{
  return At(0, column);
}

double SMatrix::At(std::uint32_t column) const
{
  return At(0, column);
}

double& SMatrix::At(std::uint32_t row, std::uint32_t column)
{
  if (row >= m_rows || column >= m_columns)
    throw MatrixEx(MatrixEx::kIndex);
  // Row-major position: element (1, 2) of a 3 x 3 matrix is at 1 * 3 + 2 = 5.
  return m_elements[std::size_t{row} * m_columns + column];
}

double SMatrix::At(std::uint32_t row, std::uint32_t column) const
{
  return const_cast<SMatrix*>(this)->At(row, column);
}

void SMatrix::Multiply(const SMatrix& other, SMatrix& result) const
{
  if (m_columns != other.m_rows)
    throw MatrixEx(MatrixEx::kDimensions);
  // Built apart from the result, because writing into a factor would destroy elements that later
  // sums still read.
  SMatrix product(m_rows, other.m_columns);
  for (std::uint32_t i = 0; i < m_rows; ++i)
    for (std::uint32_t j = 0; j < other.m_columns; ++j) {
      double sum = 0.0;
      for (std::uint32_t k = 0; k < m_columns; ++k)
        sum += other.m_elements[std::size_t{k} * other.m_columns + j] * m_elements[std::size_t{i} * m_columns + k];
      product.m_elements[std::size_t{i} * other.m_columns + j] = sum;
    }
  result = std::move(product);
}

SMatrix SMatrix::Concat(const SMatrix& other)
{
  Multiply(other, *this);
  return *this;
}

void SMatrix::Set3x3(const double (&values)[9])
{
  // A 3 x 3 array is reused without allocating; its old values need no clearing, as all nine are
  // overwritten.
  if (m_rows != 3 || m_columns != 3 || !m_elements)
    Resize(3, 3);
  std::copy_n(values, 9, m_elements.get());
}

void SMatrix::SetScaling(double sx, double sy, const SPoint& centre)
{
  // The third row holds the centre in place: with centre.x 10 and sx 2 it adds -10, so x = 10 maps
  // to 20 - 10 = 10.
  Set3x3({sx, 0.0, 0.0, 0.0, sy, 0.0, centre.x * (1.0 - sx), centre.y * (1.0 - sy), 1.0});
}

void SMatrix::SetTranslation(double dx, double dy)
{
  Set3x3({1.0, 0.0, 0.0, 0.0, 1.0, 0.0, dx, dy, 1.0});
}

void SMatrix::SetRotation(double angle, const SPoint& centre)
{
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cx = centre.x;
  const double cy = centre.y;
  // The third row is the centre minus its rotated image, which brings the centre back onto itself.
  Set3x3({c, s, 0.0, -s, c, 0.0, cx * (1.0 - c) + cy * s, cy * (1.0 - c) - cx * s, 1.0});
}

void SMatrix::SetAxisScaling(double angle, double sx, double sy)
{
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The off-diagonal term mixes the two axes by how much their factors differ.
  const double shear = (sy - sx) * s * c;
  // At angle 0 this is diag(sx, sy, 1); with equal factors the shear vanishes and the angle makes
  // no difference.
  Set3x3({sx * c * c + sy * s * s, shear, 0.0, shear, sx * s * s + sy * c * c, 0.0, 0.0, 0.0, 1.0});
}

void SMatrix::SetMirrorY()
{
  Set3x3({1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0});
}

SMatrix& SMatrix::SetIdentity()
{
  Set3x3({1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0});
  return *this;
}

void SMatrix::SetReflection(const SPoint& a, const SPoint& b)
{
  // LineAngle is clockwise, so rotating by it brings the line onto the horizontal through a;
  // mirror there and rotate back.
  const double theta = LineAngle(a, b);
  SMatrix step;
  SetRotation(theta, a);
  // SetMirrorY flips about y = 0, so the line, now level at a.y, is moved there first and moved
  // back afterwards. A point 5 above the line goes to 5, then -5, then a.y - 5.
  step.SetTranslation(0.0, -a.y);
  Concat(step);
  step.SetMirrorY();
  Concat(step);
  step.SetTranslation(0.0, a.y);
  Concat(step);
  step.SetRotation(-theta, a);
  Concat(step);
}

void SMatrix::Serialize(CArchive& ar)
{
  constexpr BYTE kSchema = 1;
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_rows) << static_cast<WORD>(m_columns) << static_cast<WORD>(m_count);
    for (std::uint32_t i = 0; i < m_count; ++i)
      ar << m_elements[i];
    return;
  }
  BYTE schema = 0;
  WORD rows = 0;
  WORD columns = 0;
  WORD count = 0;
  ar >> schema >> rows >> columns >> count;
  if (count == 0)
    return;
  // Two 16-bit dimensions multiply to at most 65535 x 65535, which fits 32 bits. Throwing ahead of
  // Resize keeps the present elements.
  if (std::uint32_t{rows} * columns != count)
    throw CArchiveException(CArchiveException::genericException);
  ar.RequireBytes(std::uint64_t{count} * sizeof(double));
  Resize(rows, columns);
  for (std::uint32_t i = 0; i < m_count; ++i)
    ar >> m_elements[i];
}
