// The casebook XML of the device's JSON files: the metadata, and each form group with its forms and
// fields.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "exchange/mobile/MobileJsonValues.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <charconv>
#include <cstdio>
#include <stdexcept>

using mobile_json::AsArray;
using mobile_json::AsObject;
using mobile_json::AsString;
using mobile_json::Has;
using mobile_json::Member;

namespace {

// Containers hold elements to any depth; beyond this the data is no device's.
constexpr int kMaxElementDepth = 256;

// Appends an element named by the device's data; a name XML does not allow stops the conversion.
void AddNamed(XmlCursor& xml, const std::string& name)
{
  if (!xml.AddElement(name))
    throw mobile_json::ConversionStopped("Invalid element name in mobile data: " + name);
}

// An element holding one "value" child, as a CDATA section or as text.
void AddValue(XmlCursor& xml, const std::string& value, bool asCData)
{
  xml.AddElement("value");
  xml.SetData(value, asCData);
}

// The element of a coordinate part: "datatype" "fiText" and its value inside.
void AddTextField(XmlCursor& xml, const std::string& name, const std::string& value)
{
  AddNamed(xml, name);
  // Set before Enter, while the cursor still stands on the named element; after AddValue the
  // attribute would land on the "value" child.
  xml.SetAttribute("datatype", "fiText");
  xml.Enter();
  AddValue(xml, value, false);
  xml.Leave();
}

// Null means no "datatype" attribute: WriteFieldElement then leaves it out, as for "text" and
// "geomap". A spinner gets null here too, but WriteField sets its "fiCombo" itself.
const char* DatatypeOf(const std::string& fieldType)
{
  if (fieldType == "checkbox" || fieldType == "radio_group")
    return "fiCBox";
  if (fieldType == "mgrs" || fieldType == "input" || fieldType == "location" || fieldType == "multiline_input" ||
      fieldType == "audio")
    return "fiText";
  if (fieldType == "datetime")
    return "fiBtn";
  if (fieldType == "photo")
    return "fiEvidLink";
  if (fieldType == "amd_image" || fieldType == "easel_image")
    return "fiDrView";
  return nullptr;
}

// The fields by "field_type", compared exactly.
enum class FieldKind { kCheckbox, kText, kSpinner, kDateTime, kMgrs, kGeolocation, kImage, kEaselImage, kAudio, kNone };

// Chooses how WriteField writes the content, separately from DatatypeOf: a "radio_group" has the
// check box datatype but is written as text, so its "No" is kept. An unknown type gives kNone and
// writes nothing.
FieldKind KindOf(const std::string& fieldType)
{
  if (fieldType == "checkbox")
    return FieldKind::kCheckbox;
  // A location field carries its text like the text fields.
  if (fieldType == "input" || fieldType == "multiline_input" || fieldType == "radio_group" || fieldType == "text" ||
      fieldType == "location")
    return FieldKind::kText;
  if (fieldType == "spinner")
    return FieldKind::kSpinner;
  if (fieldType == "datetime")
    return FieldKind::kDateTime;
  if (fieldType == "mgrs")
    return FieldKind::kMgrs;
  if (fieldType == "geolocation")
    return FieldKind::kGeolocation;
  if (fieldType == "photo" || fieldType == "geomap" || fieldType == "amd_image")
    return FieldKind::kImage;
  if (fieldType == "easel_image")
    return FieldKind::kEaselImage;
  if (fieldType == "audio")
    return FieldKind::kAudio;
  return FieldKind::kNone;
}

// Milliseconds since 1970 as the whole text; anything else stops the conversion with the number
// parser's text.
std::uint64_t Milliseconds(const std::string& text)
{
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters, so "1500" gives 1500 while "1500 " or "15.5" stops.
  // A minus sign or a number beyond 64 bits comes back as an error code.
  if (error != std::errc() || end != text.data() + text.size())
    throw mobile_json::ConversionStopped("bad lexical cast: source type value could not be interpreted as target");
  return value;
}

// The "valueLastSelected" text of a date-time field: its ISO date, else its milliseconds as a UTC time
// "YYYY-MM-DDTHH:MM:SS.ffffff", without "-" and ":" and without the last three characters.
std::string DateTimeText(const rapidjson::Value& field)
{
  // "iso_date" wins; "value" is parsed only when that is empty, so a bad number beside an ISO date
  // does no harm. With neither, the result is empty.
  std::string text = MobileToCasebook::GetValueStr(field, "iso_date", "");
  const std::string value = MobileToCasebook::GetValueStr(field, "value", "");
  if (text.empty() && !value.empty()) {
    const std::uint64_t milliseconds = Milliseconds(value);
    // The last second the calendar takes: 9999-12-31 23:59:59 UTC.
    constexpr std::uint64_t kLastSecond = 253402300799ULL;
    const std::uint64_t wholeSeconds = milliseconds / 1000;
    // Compared in whole seconds, so 253402300799999 milliseconds still passes and 253402300800000
    // throws.
    if (wholeSeconds > kLastSecond)
      throw std::out_of_range("Year is out of valid range: 1400..9999");
    const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    const boost::posix_time::ptime time = epoch + boost::posix_time::seconds(static_cast<long>(wholeSeconds));
    char fraction[16];
    // The time holds whole seconds, for which Boost prints no fraction, so it is added by hand: 7
    // milliseconds become ".007000", three digits and three fixed zeros.
    std::snprintf(fraction, sizeof fraction, ".%03u000", static_cast<unsigned>(milliseconds % 1000));
    text = boost::posix_time::to_iso_extended_string(time) + fraction;
  }
  std::erase_if(text, [](char c) { return c == '-' || c == ':'; });
  // Cuts microseconds to milliseconds: a value of "1500" has become "19700101T000001.500000" and
  // leaves as "19700101T000001.500". The size test keeps the subtraction from wrapping on a short
  // or empty text.
  return text.size() <= 3 ? std::string() : text.substr(0, text.size() - 3);
}

// The stamp in UTC with "-0000", when the text is a local time "YYYY-MM-DDTHH:MM:SS" followed by its
// "±hhmm" offset; otherwise the text with its last five characters replaced by "-0000".
std::string GmtStamp(const std::string& local)
{
  // Prepared first because both the format check and the calendar failure return it. A text
  // shorter than five characters gives just "-0000".
  const std::string replaced = (local.size() < 5 ? std::string() : local.substr(0, local.size() - 5)) + "-0000";
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
  char sign = 0;
  int consumed = 0;
  // The date and time take 19 characters and the offset 5, hence 24. The scan alone is too
  // lenient, since "%2d" also takes blanks and signs; the consumed count and the digit test on the
  // last four characters close that gap. "%n" does not count towards the 9 results.
  if (local.size() != 24 ||
      std::sscanf(local.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &sign, &offsetHours, &offsetMinutes, &consumed) != 9 ||
      consumed != 24 || (sign != '+' && sign != '-') || hour > 23 || minute > 59 || second > 59 || offsetHours > 23 ||
      offsetMinutes > 59 || !std::all_of(local.end() - 4, local.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return replaced;
  try {
    // The scan does not check month and day against the calendar; the date constructor throws for
    // 30 February, and the catch below returns the replaced text.
    const boost::posix_time::ptime time(boost::gregorian::date(year, month, day),
                                        boost::posix_time::time_duration(hour, minute, second));
    // Local time = UTC + offset, so UTC = local time - offset.
    const boost::posix_time::time_duration offset(offsetHours, offsetMinutes, 0);
    // "2024-05-06T01:30:00+0200" becomes "2024-05-05T23:30:00-0000"; the date rolls over with the
    // hours.
    const boost::posix_time::ptime utc = sign == '-' ? time + offset : time - offset;
    return boost::posix_time::to_iso_extended_string(utc) + "-0000";
  } catch (const std::exception&) {
    // Not a calendar date.
    return replaced;
  }
}

// How deep the element lists are nested while they are written.
class DepthGuard {
public:
  explicit DepthGuard(int& depth) : m_depth(depth)
  {
    // Depth 256 is still accepted and the 257th nested list stops the conversion, before the
    // recursion can use up the stack.
    if (++m_depth > kMaxElementDepth)
      throw mobile_json::ConversionStopped("Mobile data nested too deeply");
  }
  // Also runs on an early return and when a nested element throws, so a list that was entered is
  // counted out again.
  ~DepthGuard() { --m_depth; }
  // A copy would count the same list out twice.
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  // Refers to the importer's m_elementDepth, so the recursive WriteElementList calls share one
  // count.
  int& m_depth;
};

}  // namespace

// Builds the whole tree in one cursor, where each Enter needs its Leave for the next element to
// land at the right level. Exceptions from the writers pass through to the caller, and no partial
// text is returned.
std::string MobileToCasebook::BuildCasebookXml(ZipUtil::ZipArchive* zip)
{
  XmlCursor xml;
  xml.AddElement("CASE");
  xml.Enter();
  WriteMetadata(xml);
  xml.AddElement("FormGroupList");
  xml.Enter();
  // The store is a sorted map, so the groups come out in the order of their keys, not in that of
  // the archive.
  for (const auto& [name, group] : m_forms)
    WriteFormGroup(AsObject(group), xml);
  // Back to the level of "CASE", so that the attachment list becomes a sibling of the form groups.
  xml.Leave();
  WriteAttachments(zip, xml);
  xml.Leave();
  return xml.Text();
}

void MobileToCasebook::WriteMetadata(XmlCursor& xml)
{
  // A default-constructed document is a JSON null, so the conversion stops here when either
  // document was never filled.
  const rapidjson::Value& casebook = AsObject(m_casebook);
  const rapidjson::Value& zeruriz = AsObject(m_zeruriz);
  std::string local;
  std::string gmt;
  // Without "created_time" both stamps are written empty; one that is present but no string stops
  // the conversion.
  if (Has(casebook, "created_time")) {
    local = AsString(Member(casebook, "created_time"));
    gmt = GmtStamp(local);
  }
  xml.AddElement("Metadata");
  xml.Enter();
  xml.AddElement("CaseName", FileUtil::GetFileStem(m_archivePath));
  xml.AddElement("CasebookGuid", GetValueStr(casebook, "guid", ""));
  xml.AddElement("CreatedByProduct", "Mobile");
  xml.AddElement("CreatedByVersion", "1.0");
  xml.AddElement("ZerurizName", GetValueStr(zeruriz, "zeruriz_name", ""));
  xml.AddElement("ZerurizVersion", GetValueStr(zeruriz, "zeruriz_version", ""));
  xml.AddElement("CreatedTimestampLocal", local);
  xml.AddElement("CreatedTimestampGmt", gmt);
  xml.Leave();
}

// Opens four nested levels, the group, "FormList", the form and "AllForm", and then writes all
// pages' elements into the innermost one. Page borders leave no trace in the XML.
void MobileToCasebook::WriteFormGroup(const rapidjson::Value& group, XmlCursor& xml)
{
  AddNamed(xml, GetValueStr(group, "xml_formgroup_name", ""));
  xml.Enter();
  xml.AddElement("FormList");
  xml.Enter();
  AddNamed(xml, GetValueStr(group, "xml_form_name", ""));
  xml.Enter();
  xml.AddElement("AllForm");
  xml.Enter();
  if (Has(group, "pages"))
    for (const rapidjson::Value& page : AsArray(Member(group, "pages")).GetArray()) {
      // A page without elements writes nothing.
      const rapidjson::Value& pageObject = AsObject(page);
      if (!Has(pageObject, "elements"))
        continue;
      for (const rapidjson::Value& element : AsArray(Member(pageObject, "elements")).GetArray())
        WriteElement(AsObject(element), xml);
    }
  // One Leave for each of the four Enter calls above.
  for (int level = 0; level < 4; ++level)
    xml.Leave();
}

void MobileToCasebook::WriteElement(const rapidjson::Value& element, XmlCursor& xml)
{
  // An element without a type writes nothing.
  if (!Has(element, "type"))
    return;
  const std::string type = AsString(Member(element, "type"));
  if (type == "xml_node_open") {
    // The level stays open after this call: the elements that follow in the device's list become
    // children until an "xml_node_close" leaves it.
    AddNamed(xml, GetValueStr(element, "name", ""));
    xml.Enter();
  } else if (type == "xml_node_close") {
    xml.Leave();
  } else if (type == "field") {
    WriteField(element, xml);
  } else if (type == "container" || type == "repeater" || type == "auto_fill") {
    // These group types add no element of their own; their children are written at the current
    // level.
    WriteElementList(element, xml);
  }
}

void MobileToCasebook::WriteElementList(const rapidjson::Value& element, XmlCursor& xml)
{
  const DepthGuard depth(m_elementDepth);
  // A group without elements writes nothing.
  if (!Has(element, "elements"))
    return;
  for (const rapidjson::Value& child : AsArray(Member(element, "elements")).GetArray())
    WriteElement(AsObject(child), xml);
}

// Returns 1 when the field's element was added and entered, and the caller must then call Leave.
// On 0 nothing was opened, so a Leave would climb out of the surrounding element.
int MobileToCasebook::WriteFieldElement(const rapidjson::Value& field, XmlCursor& xml)
{
  if (!Has(field, "xml_tag"))
    return 0;
  AddNamed(xml, AsString(Member(field, "xml_tag")));
  if (const char* datatype = DatatypeOf(GetValueStr(field, "field_type", "")))
    xml.SetAttribute("datatype", datatype);
  xml.Enter();
  return 1;
}

void MobileToCasebook::WriteField(const rapidjson::Value& field, XmlCursor& xml)
{
  switch (KindOf(GetValueStr(field, "field_type", ""))) {
  case FieldKind::kCheckbox:
    if (WriteFieldElement(field, xml)) {
      const std::string value = GetValueStr(field, "value", "");
      // An unticked box is stored as an empty value: "No" becomes empty, while any other text is
      // kept as it is.
      AddValue(xml, value == "No" ? std::string() : value, false);
      xml.Leave();
    }
    break;
  case FieldKind::kText:
    if (WriteFieldElement(field, xml)) {
      AddValue(xml, GetValueStr(field, "value", ""), true);
      xml.Leave();
    }
    break;
  case FieldKind::kSpinner:
    // Written without WriteFieldElement because a spinner keeps its choice in attributes and has
    // no children; nothing is entered, so nothing is left. An empty code is omitted, the text is
    // not.
    if (Has(field, "xml_tag")) {
      AddNamed(xml, AsString(Member(field, "xml_tag")));
      xml.SetAttribute("datatype", "fiCombo");
      if (const std::string code = GetValueStr(field, "code", ""); !code.empty())
        xml.SetAttribute("code", code);
      xml.SetAttribute("text", GetValueStr(field, "value", ""));
    }
    break;
  case FieldKind::kDateTime: {
    // Worked out first: a value that is no number stops the conversion even without a field element.
    const std::string text = DateTimeText(field);
    if (WriteFieldElement(field, xml)) {
      xml.AddElement("valueLastSelected", text);
      xml.Leave();
    }
    break;
  }
  case FieldKind::kMgrs:
    WriteMgrs(field, xml);
    break;
  case FieldKind::kGeolocation:
    WriteGeoLocation(field, xml);
    break;
  case FieldKind::kImage:
    if (WriteFieldElement(field, xml)) {
      // Without a guid the field's element stays, but empty.
      if (const std::string guid = GetValueStr(field, "guid", ""); !guid.empty()) {
        xml.AddElement("imageGuid", guid);
        if (GetValueStr(field, "field_type", "") == "amd_image")
          xml.AddElement("drawingStream");
      }
      xml.Leave();
    }
    break;
  case FieldKind::kEaselImage:
    if (WriteFieldElement(field, xml)) {
      WriteEaselImage(field, xml);
      xml.Leave();
    }
    break;
  case FieldKind::kAudio:
    if (WriteFieldElement(field, xml)) {
      // Only a fixed note goes here; the recording itself is written by WriteAttachments.
      AddValue(xml, "Audio file available as attachment.", true);
      xml.Leave();
    }
    break;
  case FieldKind::kNone:
    break;
  }
}

void MobileToCasebook::WriteGeoLocation(const rapidjson::Value& field, XmlCursor& xml)
{
  // The tag only decides whether anything is written; the elements have fixed names.
  if (GetValueStr(field, "xml_tag", "").empty())
    return;
  if (!Has(field, "value_object")) {
    QLOG(kLogError) << "value_object not found.  Latitude, Longitude fields will be missing in casebook.";
    return;
  }
  const rapidjson::Value& position = AsObject(Member(field, "value_object"));
  AddTextField(xml, "Latitude", GetValueStr(position, "latitude", ""));
  AddTextField(xml, "Longitude", GetValueStr(position, "longitude", ""));
}

// Writes the joined coordinate under the field's own tag, then its four parts as siblings. Parts
// "33U", "UP", "12345" and "67890" give "33UUP1234567890".
void MobileToCasebook::WriteMgrs(const rapidjson::Value& field, XmlCursor& xml)
{
  const std::string tag = GetValueStr(field, "xml_tag", "");
  if (tag.empty())
    return;
  if (!Has(field, "value_object")) {
    QLOG(kLogError) << "value_object missing MGRS fields will be missing in casebook.";
    return;
  }
  const rapidjson::Value& position = AsObject(Member(field, "value_object"));
  const std::string gzd = GetValueStr(position, "gzd", "");
  const std::string square = GetValueStr(position, "sq_id", "");
  const std::string easting = GetValueStr(position, "easting", "");
  const std::string northing = GetValueStr(position, "northing", "");
  AddTextField(xml, tag, gzd + square + easting + northing);
  AddTextField(xml, "MGRS1", gzd);
  AddTextField(xml, "MGRS2", square);
  AddTextField(xml, "MGRS3", easting);
  AddTextField(xml, "MGRS4", northing);
}

// Writes "diagramSvg" and "drawingStream" in every case, even when no evidence entry is found, so
// the field's element keeps its frame.
void MobileToCasebook::WriteEaselImage(const rapidjson::Value& field, XmlCursor& xml)
{
  const std::string value = GetValueStr(field, "value", "");
  const rapidjson::Value* evidence = nullptr;
  if (!value.empty())
    if (const auto found = m_evidence.find(StripTempPrefix(value)); found != m_evidence.end())
      evidence = &AsObject(found->second);
  xml.AddElement("diagramSvg");
  xml.Enter();
  if (evidence) {
    // The drawing goes in as a copy of the parsed "svg" element, never as the device's text.
    const std::string svg = GetEaselSvg(*evidence);
    // A missing or refused drawing is only logged; the conversion goes on.
    if (svg.empty() || !xml.AddMarkup(svg))
      QLOG(kLogInfo) << "Svg Info missing...";
  }
  xml.Leave();
  // An empty value gives an empty "imageGuid", a found entry gives its guid, and a value that
  // names no stored entry gives no "imageGuid" at all.
  if (value.empty())
    xml.AddElement("imageGuid");
  else if (evidence)
    xml.AddElement("imageGuid", GetValueStr(*evidence, "guid", ""));
  xml.AddElement("drawingStream");
}

std::string MobileToCasebook::GetEaselSvg(const rapidjson::Value& evidence)
{
  // A cursor of its own, so that searching the drawing does not move the one writing the casebook.
  XmlCursor drawing;
  if (!drawing.Parse(GetValueStr(evidence, "easel_diagram", "")))
    return {};
  drawing.Reset();
  return drawing.FindNext("svg") ? drawing.Markup() : std::string();
}
