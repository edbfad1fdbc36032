// Text the platform reads: registry exports, settings files, XML, and rich text as other programs
// write it.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "markup/XmlCursor.h"
#include "profile/ProfileFile.h"
#include "registry/RegText.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace seeds {

namespace {

void RegistrySeeds()
{
  RegTree tree;
  RegKeyNode& key = tree.Create(HKEY_CLASSES_ROOT, "Quenda.Document.6\\CLSID");
  key.values[""] = {"", RegValue::String("{04030201-0605-0807-090A-0B0C0D0E0F10}")};
  RegKeyNode& settings = tree.Create(HKEY_CURRENT_USER, "Software\\Quenda\\Settings");
  settings.values["Count"] = {"Count", RegValue::Dword(10)};
  settings.values["Data"] = {"Data", RegValue::Binary({1, 0xFF, 0x20})};
  settings.values["Path"] = {"Path", RegValue::String("%HOME%\\docs", REG_EXPAND_SZ)};
  settings.values["Lines"] = {"Lines", RegValue::String("one\ntwo")};
  tree.Create(HKEY_LOCAL_MACHINE, "Software\\Empty");
  Put("registry_text", "tree", FormatRegText(tree));
}

void ProfileSeeds()
{
  const fs::path file = SeedFolder() / "profile" / "settings.ini";
  fs::create_directories(file.parent_path());
  fs::remove(file);
  profile::WriteString(file, "General", "Units", "Feet");
  profile::WriteString(file, "General", "Padded", "  spaced  ");
  profile::WriteString(file, "General", "Count", "-42");
  profile::WriteString(file, "Recent Files", "File1", "/home/user/Casebook één.qcb");
  profile::WriteString(file, "Empty", "Key", "");
}

void XmlSeeds()
{
  XmlCursor xml;
  xml.AddElement("Template");
  xml.SetAttribute("id", "7");
  xml.AddChild("Name", "Street & <corner>");
  xml.AddChild("Count", "  -12abc");
  xml.AddChild("Size", "99999999999");
  xml.AddChild("Visible", "TRUE");
  xml.AddChild("Title");
  xml.Enter();
  xml.FindNext("Title");
  xml.AddChild("LocText", "Titel");
  xml.Leave();
  xml.AddChild("Notes");
  xml.Enter();
  xml.FindNext("Notes");
  xml.SetData("raw <text>", true);
  xml.Leave();
  Put("xml_cursor", "template", xml.Text());
  // A translations document as the template library keeps it open: UTF-8 with its declaration and
  // CR LF; and an 8-bit file without declaration, read as Windows-1252.
  Put("xml_cursor", "translations.xml",
      std::string_view(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Translations>\r\n\t<Template path=\"Example\\a.qtp\">"
          "\r\n\t\t<Group>Beispiel</Group>\r\n\t\t<Label>Stra\xC3\x9F"
          "e</Label>\r\n\t</Template>\r\n"
          "</Translations>\r\n"));
  Put("xml_cursor", "cp1252.xml", std::string_view("<Root><Label>Caf\xE9 \x80</Label></Root>"));
  Put("xml_values", "template", xml.Text());
  Put("xml_values", "path", std::string_view("Form[0]/Row[2]/Cell[x]/Tail[7"));
  // Nested 20,000 deep: that was once accepted and written back with a tab a level.
  Put("xml_cursor", "deep.xml", Nested(kDeepXmlLevels, "<d>", "</d>", ""));
}

void RtfSeeds()
{
  Put("rtf_text", "document",
      std::string_view("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0"
                       "\\blue0;}\n{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 Scene \\'e9t\\'e9\\par\n"
                       "\\b bold\\b0\\tab \\u8364?\\u-3913?\\line{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}"
                       "\\cell\\row{\\pict\\bin4 abcd}\\\n}"));
  // As the engine writes a document: sizes, italic, underline and bookmarks.
  Put("rtf_text", "formats",
      std::string_view("{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
                       "\\pard {\\plain\\f0\\fs32\\b\\i\\cf1 Head\\par\n}{\\*\\bkmkstart Here}{\\*\\bkmkend Here}"
                       "{\\plain\\f0\\fs24\\ul\\cf1 under}\\ulnone  plain\\plain  text}\n"));
  // As the editor writes paragraphs: alignments, indentation, colours, both list forms and breaks.
  const std::string_view paragraphs =
      "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc Centre\\par\\pard\\qr\\cf1 Red\\par"
      "\\pard\\qj\\li720\\fi-360 caf\\'e9\\par\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\'b7\\tab}Bullet\\par"
      "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}One\\par\\pard\\ls1{\\listtext\\'b7\\tab}Newer\\par"
      "\\pard a\\tab b\\line c\\page d}";
  Put("rtf_text", "paragraphs", paragraphs);
  // Run and paragraph formats of other writers: faces of a font table, strike, raised and lowered
  // text, highlights, right indentation, spacing and tab stops.
  Put("rtf_text", "run-formats",
      std::string_view("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss{\\*\\panose "
                       "020b0604}Liberation Sans;}}{\\colortbl;\\red255\\green255\\blue0;}\n\\pard\\ri1440\\sb240"
                       "\\sa120\\tx720\\tx2880 {\\f1 Sans}{\\strike  Struck}{\\super  Up}{\\sub  Down}{\\highlight1  "
                       "Lit}{\\chcbpat1  Shaded}\\tab end\\par}"));
  // Tables as word processors write them: row definitions with cell edges, cells, a row left without
  // its end and a nested table; and pictures in hex and binary, in their newer and older forms.
  Put("rtf_text", "tables",
      std::string_view("{\\rtf1\\ansi\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl A1\\cell "
                       "{\\b B1}\\par more\\cell\\row\\trowd\\cellx1000\\pard\\intbl\\itap2 in\\nestcell"
                       "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}\\pard\\intbl A2"
                       "\\cell\\row\\pard after\\cell\\row\\trowd\\cellx900\\pard\\intbl open}"));
  Put("rtf_text", "pictures",
      std::string_view("{\\rtf1\\ansi a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\picscalex1200"
                       "\\picscaley1200\\picw4\\pich4\\picwgoal60\\pichgoal60\\pngblip\n89504e470d0a1a0a}}"
                       "{\\nonshppict{\\pict\\wmetafile8 0100}}b{\\pict\\jpegblip\\bin3 \xFF\xD8\xFF}"
                       "{\\pict\\emfblip 01}{\\pict\\dibitmap0 28}{\\pict\\macpict 00}c}"));
  // Headers and footers, one with a table and one cut short by the input's end.
  Put("rtf_text", "sections",
      std::string_view(
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\header\\pard\\qc{\\f1 Head}\\par}"
          "{\\footerl\\trowd\\cellx900\\pard\\intbl cell\\cell\\row}\\pard body{\\footer{\\header x} cut"));
  // The editor's stored record: a 32-bit little-endian count, then the bytes.
  const auto record = [](std::string_view rtf) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((rtf.size() >> shift) & 0xFF);
    return bytes + std::string(rtf);
  };
  Put("rtf_record", "paragraphs", record(paragraphs));
  Put("rtf_record", "empty", record(""));
  // A count far beyond the bytes that follow: refused before anything is allocated.
  Put("rtf_record", "long-count", std::string_view("\xFF\xFF\xFF\x7F{\\rtf1 x}", 13));
}

}  // namespace

void WriteTextFileSeeds()
{
  RegistrySeeds();
  ProfileSeeds();
  XmlSeeds();
  RtfSeeds();
}

}  // namespace seeds
