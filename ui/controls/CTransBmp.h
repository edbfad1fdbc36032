#pragma once
// A bitmap that knows its size and copies itself onto a context in one call. It wraps a bitmap it
// does not own: the drawing windows wrap their off-screen picture in one to paint their background.

class wxBitmap;
class wxDC;

class CTransBmp {
public:
  CTransBmp() = default;
  explicit CTransBmp(const wxBitmap* bitmap) { Attach(bitmap); }

  // Wraps the bitmap (null: none); its size is read again when next asked.
  void Attach(const wxBitmap* bitmap);
  // Lets the bitmap go, untouched, and answers it.
  const wxBitmap* Detach();
  const wxBitmap* GetBitmap() const { return m_bitmap; }

  // The bitmap's size in pixels, read from it while either cached value is 0; 0 without a bitmap.
  int Width();
  int Height();
  // Copies the whole bitmap onto the context at (0, 0); nothing without a bitmap.
  void Draw(wxDC& dc);

private:
  void ReadSize();

  const wxBitmap* m_bitmap = nullptr;
  int m_width = 0;
  int m_height = 0;
};
