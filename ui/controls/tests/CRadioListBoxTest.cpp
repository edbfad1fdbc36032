/*
 * Checks the drawing of a list whose items carry a radio mark, by rendering single items to an
 * image and examining pixels. The look of a radio depends on the platform, so no reference picture
 * is used: tests compare areas with the system's window colour, or one rendering with another.
 */
#include "ui/controls/CRadioListBox.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace radio_list_test {

constexpr int kItemWidth = 200;
constexpr int kItemHeight = 20;

class RadioListTest : public ::testing::Test {
protected:
  RadioListTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "radio list"))
  {
    m_list = new CRadioListBox(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(kItemWidth, 100));
    m_list->Append("English");
    m_list->Append("");
  }
  ~RadioListTest() override { m_frame->Destroy(); }

  // The item drawn alone onto an image of one item's size.
  wxImage Render(size_t item) const
  {
    wxBitmap bitmap(kItemWidth, kItemHeight, 24);
    wxMemoryDC dc(bitmap);
    // Red makes gaps visible: a pixel DrawEntry leaves unpainted stays red and does not match the
    // usual window colour in Plain.
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    m_list->DrawEntry(dc, wxRect(0, 0, kItemWidth, kItemHeight), item);
    // The bitmap must be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }

  // Whether every pixel of the rectangle has the window colour.
  static bool Plain(const wxImage& image, const wxRect& rect)
  {
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    // GetBottom and GetRight are the last row and column inside the rectangle, hence the + 1 to
    // include them.
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y) {
      for (int x = rect.x; x < rect.GetRight() + 1; ++x) {
        if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != window) {
          return false;
        }
      }
    }
    return true;
  }

  static wxImage Part(const wxImage& image, const wxRect& rect) { return image.GetSubImage(rect); }

  wxFrame* m_frame;
  CRadioListBox* m_list = nullptr;
};

TEST_F(RadioListTest, TheRadioSitsInsetByTwoAndAsHighAsTheItemLessFive)
{
  // The origin moves from 10, 40 to 12, 42, and the side is 20 - 5 = 15.
  EXPECT_EQ(CRadioListBox::RadioRect(wxRect(10, 40, 200, 20)), wxRect(12, 42, 15, 15));
}

TEST_F(RadioListTest, TheSelectedItemShowsACheckedRadio)
{
  const wxRect radio = CRadioListBox::RadioRect(wxRect(0, 0, kItemWidth, kItemHeight));
  // Selecting the other item first gives a view of item 0 unchecked, so both images show the same
  // text and only the mark differs.
  m_list->SetSelection(1);
  const wxImage unchecked = Render(0);
  m_list->SetSelection(0);
  const wxImage checked = Render(0);
  EXPECT_FALSE(Plain(checked, radio)) << "a radio is drawn";
  // Image data holds three bytes per pixel, and a 20-pixel item has a 15 by 15 radio. The explicit
  // length matters because pixel bytes can be zero, which would end a plain C string.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(Part(checked, radio).GetData()), 15 * 15 * 3),
            std::string(reinterpret_cast<const char*>(Part(unchecked, radio).GetData()), 15 * 15 * 3))
      << "checked and unchecked differ";
  const wxRect text(kItemHeight, 0, kItemWidth - kItemHeight, kItemHeight);
  EXPECT_FALSE(Plain(checked, text)) << "the text is drawn from one item height in";
  EXPECT_TRUE(Plain(checked, wxRect(0, 0, 2, kItemHeight))) << "the window colour, not the selection's";
}

TEST_F(RadioListTest, AnEmptyTextShowsOnlyTheRadio)
{
  // Item 1 is the one the fixture appended with an empty text.
  const wxImage image = Render(1);
  EXPECT_FALSE(Plain(image, CRadioListBox::RadioRect(wxRect(0, 0, kItemWidth, kItemHeight))));
  EXPECT_TRUE(Plain(image, wxRect(kItemHeight, 0, kItemWidth - kItemHeight, kItemHeight)));
}

}  // namespace radio_list_test
