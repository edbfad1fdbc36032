#pragma once
// The rich-text editor window: a rich-text control whose contents go in and out as RTF through the
// document model of the rich-text engine, with the few text operations the program uses on it (load,
// insert at the start, the end or a named position, take back as RTF or plain text, select all,
// replace all) and its stored form in an archive. Every operation does nothing, and returns nothing,
// while the window does not exist.

#include "richtext/RichDocument.h"

#include <map>
#include <string>
#include <wx/richtext/richtextctrl.h>

class CArchive;

class CTer : public wxRichTextCtrl {
public:
  CTer() = default;

  // Creates the window in the style (0: the class's default style) over the rectangle; an id beyond
  // wx's range becomes the window's name.
  virtual bool Create(long style, const wxRect& rect, wxWindow* parent, int id);
  // The default window style (the rich-text control has its own GetDefaultStyle, the default text
  // format, which this must not hide).
  virtual long DefaultWindowStyle() const;
  // One empty paragraph, repainted once.
  void Clear() override;

  // Text starting with "{\rtf" (letters in any case) becomes the whole contents as rich text; any
  // other text replaces the contents as plain text.
  void SetRtfText(const std::string& text);
  // Inserts at "start", "end" or a named position (an unknown name counts as "end"). Plain text gets
  // a line end after it at the start and before it at the end; rich text goes to the end for "end"
  // and to the caret, moved to the place, otherwise.
  void InsertText(const std::string& text, const std::string& place);
  // The whole contents as RTF.
  std::string GetRtfContents() const;
  // Selects everything and returns it as plain text (no RTF, despite the name).
  std::string GetRtfText();
  void SelectAll() override;
  // Replaces every occurrence; a two-character search text starting with "^" is a control code:
  // "^p" a paragraph mark, "^l" a line break, "^m" a manual page break, "^t" a tab (the replacement
  // may use them too).
  void ReplaceAll(const std::string& find, const std::string& replacement);

  // Stores the contents as an RTF record and clears the modified state, or loads a record.
  void Serialize(CArchive& ar);

  // The contents as the engine's document, and the contents replaced by one (without undo).
  richtext::RichDocument Document() const;
  void Load(const richtext::RichDocument& document);

  bool HasWindow() const { return GetHandle() != nullptr; }

  // The marks a word processor shows over the text on request: "\u00B6" at each paragraph's end,
  // "\u2192" over a tab, "\u00B7" over a blank and "\u21B5" at a line break, in the marks' colour.
  void ShowMarks(bool shown);
  bool MarksShown() const { return m_marksShown; }
  static const wxColour& MarksColour();
  // Draws the marks over the painted text while they are shown.
  void PaintAboveContent(wxDC& dc) override;

private:
  // The marks of the box's paragraphs (and of the cells of its tables) that lie in the area.
  void DrawMarks(wxDC& dc, wxRichTextParagraphLayoutBox& box, const wxRect& area);

  bool m_marksShown = false;
  // Named positions of the loaded text; the rich-text control keeps none of its own.
  std::map<std::string, std::size_t> m_bookmarks;
  // The pictures of the loaded text, by the key their images carry: a picture comes back as it was
  // loaded, in its own kind, sizes and scale, whether or not the control can show its data.
  std::map<long, richtext::RichPicture> m_pictures;
  // The headers and footers of the loaded text: the control shows none, and they go back with the text.
  std::map<std::string, richtext::RichDocument> m_sections;
};

// The editor of the rich-text view: the same operations in its own default style.
class CTerEx : public CTer {
public:
  long DefaultWindowStyle() const override;
};
