/*
 * Builds the complete set of entries for a JSON mobile archive and gives tests a way to change one
 * of them. The entries refer to each other by device path: the part after "/temp/" is the name of
 * another entry, so a form or attachment leads to an evidence file, and an evidence file to its
 * photograph or recording. Renaming an entry therefore means changing the paths that point to it.
 * WithEntry works on a copy of the list, so variations can be chained without touching the base
 * set.
 */
#pragma once
// A small mobile archive as a device writes its JSON files: a casebook, its zeruriz, two form groups,
// two attachments (a photograph and a recording) with their evidence and media. Tests and seeds vary
// one entry of it at a time.

#include "exchange/mobile/tests/MobileTestArchives.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mobile_test {

// Both chains can be followed by name: attachments/a.json names evidence/e1.json, which names
// images/p1.jpg, and attachments/b.json names evidence/e3.json, which names audio/r1.3gp. The
// Diagram field of forms/a.json points at evidence/e2.json, which carries its drawing inline.
inline std::vector<ArchiveEntry> JsonArchiveEntries()
{
  // The b files of forms and attachments stand before the a files, so archive order differs from
  // name order. Some values hold <, > and & so that the written XML has to protect them. A golden
  // text is compared with the conversion of this list, so a changed value here changes that text
  // too.
  return {
      {"casebook.json", R"({"guid":"CB-1","created_time":"2016-05-13T09:22:31-0500"})"},
      {"zeruriz.json", R"({"zeruriz_name":"Crash Report","zeruriz_version":"4.2"})"},
      {"forms/b.json", R"({"xml_formgroup_name":"Vehicles","xml_form_name":"Vehicle","pages":[{"elements":[)"
                       R"({"type":"field","field_type":"input","xml_tag":"Make","value":"Ford <F-150> & co"},)"
                       R"({"type":"field","field_type":"checkbox","xml_tag":"Towed","value":"No"},)"
                       R"({"type":"field","field_type":"checkbox","xml_tag":"Damaged","value":"Yes"},)"
                       R"({"type":"field","field_type":"spinner","xml_tag":"Color","code":"R","value":"Red"},)"
                       R"({"type":"field","field_type":"spinner","xml_tag":"Body","code":"","value":"Sedan"}]}]})"},
      {"forms/a.json",
       R"({"xml_formgroup_name":"Incident","xml_form_name":"IncidentForm","pages":[{"elements":[)"
       R"({"type":"xml_node_open","name":"Location"},)"
       R"({"type":"field","field_type":"input","xml_tag":"Street","value":"Main St"},)"
       R"({"type":"field","field_type":"geolocation","xml_tag":"Geo",)"
       R"("value_object":{"latitude":"41.5","longitude":"-81.7"}},)"
       R"({"type":"field","field_type":"mgrs","xml_tag":"Grid",)"
       R"("value_object":{"gzd":"17T","sq_id":"NG","easting":"12345","northing":"67890"}},)"
       R"({"type":"xml_node_close"},)"
       R"({"type":"container","elements":[{"type":"xml_node_open","name":"When"},)"
       R"({"type":"field","field_type":"datetime","xml_tag":"Occurred","value":"1463149351123"},)"
       R"({"type":"field","field_type":"datetime","xml_tag":"Reported","value":"1463149351000",)"
       R"("iso_date":"2016-05-14T08:00:00.000000"},{"type":"xml_node_close"}]},)"
       R"({"type":"field","field_type":"input","value":"no tag"},)"
       R"({"type":"field","field_type":"easel_image","xml_tag":"Diagram","value":"/sdcard/app/temp/evidence/e2.json"},)"
       R"({"type":"field","field_type":"photo","xml_tag":"ScenePhoto","guid":"IMG-1"},)"
       R"({"type":"field","field_type":"amd_image","xml_tag":"Map","guid":"IMG-2"},)"
       R"({"type":"field","field_type":"audio","xml_tag":"Statement"}]}]})"},
      {"evidence/e1.json",
       R"({"guid":"EV-1","data":"/storage/emulated/0/app/temp/images/p1.jpg","description":"front"})"},
      {"evidence/e2.json",
       R"({"guid":"EV-2","easel_diagram":"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" )"
       R"(width=\"10\"><line x1=\"0\" y1=\"0\"/></svg>"})"},
      {"evidence/e3.json", R"({"guid":"EV-3","data":"/sdcard/app/temp/audio/r1.3gp","description":"witness"})"},
      {"attachments/b.json", R"({"guid":"AT-B","pages":[{"elements":[{"elements":[)"
                             R"({"name":"audio","field_type":"audio","value":"/sdcard/app/temp/evidence/e3.json"},)"
                             R"({"name":"edit_photo_desc","value":"said it"}]}]}]})"},
      {"attachments/a.json", R"({"guid":"AT-A","pages":[{"elements":[{"elements":[)"
                             R"({"name":"photo","field_type":"photo","value":"/sdcard/app/temp/evidence/e1.json"},)"
                             R"({"name":"attachment_class_rel","code":"2","value":""},)"
                             R"({"name":"edit_photo_desc","value":"Looking north <b>"}]}]}]})"},
      {"images/p1.jpg", std::string("\xFF\xD8\xFF", 3), false},
      {"audio/r1.3gp", "#!AMR", false},
  };
}

// The fixture with one entry replaced (or added when it has none of that name); an empty text with
// `remove` drops it.
inline std::vector<ArchiveEntry> WithEntry(std::vector<ArchiveEntry> entries, const std::string& name,
                                           const std::string& data, bool remove = false)
{
  // The name must match exactly, case included, and the first match is the one changed.
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&](const ArchiveEntry& entry) { return entry.name == name; });
  // The data argument is ignored when removing, and a name that is not in the list leaves it
  // unchanged. Without the flag, an empty text keeps the entry in the archive with no content.
  if (remove) {
    if (found != entries.end())
      entries.erase(found);
    return entries;
  }
  // A new entry goes to the end; a replaced one keeps its place and its other settings.
  if (found == entries.end())
    entries.push_back({name, data});
  else
    found->data = data;
  return entries;
}

}  // namespace mobile_test
