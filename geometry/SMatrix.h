#pragma once
// A small general matrix of doubles, used almost only at 3 x 3 and 1 x 3. Points are row vectors:
// (x, y) becomes (x, y, 1) and is multiplied on the right, p' = p x M, so the translation lives in
// the third row and M.Concat(N) applies M first, then N. Every failure throws MatrixEx.

#include <cstdint>
#include <cstdlib>
#include <memory>

class CArchive;
class SPoint;

class SMatrix {
public:
  // 1 x 1, zero.
  SMatrix();
  // rows x columns, all zero. Code 5 for a zero count, 4 when the element count overflows,
  // 0 when the array cannot be allocated.
  SMatrix(std::uint32_t rows, std::uint32_t columns);
  // The 1 x 3 row (x, y, 1).
  explicit SMatrix(const SPoint& point);
  SMatrix(const SMatrix& other);
  SMatrix& operator=(const SMatrix& other);
  // A moved-from matrix is left without elements (0 x 0); only assignment and setters may follow.
  SMatrix(SMatrix&& other) noexcept;
  SMatrix& operator=(SMatrix&& other) noexcept;
  ~SMatrix() = default;

  std::uint32_t Rows() const { return m_rows; }
  std::uint32_t Columns() const { return m_columns; }
  std::uint32_t Count() const { return m_count; }

  // Same dimensions and elements as the other matrix; assigning a matrix to itself changes nothing.
  void Assign(const SMatrix& other);
  // Resizes and sets every element to the value (codes as the sized constructor).
  void Fill(std::uint32_t rows, std::uint32_t columns, double value);

  // Element (0, column) of a row vector; code 2 when there is no row or the column is out of range.
  double& At(std::uint32_t column);
  double At(std::uint32_t column) const;
  // Element (row, column); code 2 outside the matrix.
  double& At(std::uint32_t row, std::uint32_t column);
  double At(std::uint32_t row, std::uint32_t column) const;

  // result = this x other, summed in k order; code 1 when this has not as many columns as other has
  // rows. The result may be this or other.
  void Multiply(const SMatrix& other, SMatrix& result) const;
  // this = this x other (this applied first); returns a copy of the new value.
  SMatrix Concat(const SMatrix& other);

  // Each setter makes the matrix 3 x 3 (keeping a 3 x 3 array) and sets all nine elements.
  // Scaling about the centre: (c) maps to itself.
  void SetScaling(double sx, double sy, const SPoint& centre);
  void SetTranslation(double dx, double dy);
  // Counter-clockwise rotation (y-up world) about the centre.
  void SetRotation(double angle, const SPoint& centre);
  // Scaling without translation by sx along the direction (cos a, -sin a) and by sy along
  // (sin a, cos a): the scaling diag(sx, sy) turned by the angle.
  void SetAxisScaling(double angle, double sx, double sy);
  // y -> -y about the x axis.
  void SetMirrorY();
  // Reflection across the line through a and b (a and b distinct).
  void SetReflection(const SPoint& a, const SPoint& b);
  // Reuses a 3 x 3 element array; returns this matrix.
  SMatrix& SetIdentity();

  // Schema byte 1, 16-bit rows, columns and element count, then the elements as doubles in storage
  // order. Loading a count of 0 reads no elements and keeps the matrix; a count that is not rows x
  // columns (or a zero dimension with elements) is a malformed stream (CArchiveException), and
  // elements beyond the bytes left end in its endOfFile before anything is allocated.
  void Serialize(CArchive& ar);

private:
  struct FreeDeleter {
    void operator()(double* p) const { std::free(p); }
  };
  using Elements = std::unique_ptr<double[], FreeDeleter>;

  // Replaces the array by a zeroed one of rows x columns.
  void Resize(std::uint32_t rows, std::uint32_t columns);
  void Set3x3(const double (&values)[9]);

  Elements m_elements;
  std::uint32_t m_rows = 0;
  std::uint32_t m_columns = 0;
  std::uint32_t m_count = 0;
};
