#pragma once
// Readers of the geocode services' answers as the services left them in files. Each answers nonzero
// with the coordinate texts, or zero with the user's text in `error`; a failure leaves `latitude` and
// `longitude` as they were. A location counts only when both of its coordinates were read.

#include <string>

// Bing's XML: Response/ResourceSets/ResourceSet/Resources/Location/Point with Latitude and Longitude.
int ReadBingLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error);

// MapQuest's XML: response/results/result/locations/location/latLng with lat and lng; without them the
// first response/info/messages/message is the error.
int ReadMapQuestLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error);

// The ESRI geocode service's description (JSON): the name of the parameter that takes a one-line
// address, "singleLineAddressField"/"name". Only a plain name (letters, digits, "_", "-", ".") is
// taken: it goes into a request URL as it stands.
bool ReadEsriAddressField(const std::string& file, std::string& name, std::string& error);

// The ESRI candidates (JSON): the location of the first candidate with the highest score above 0, its
// "x" the longitude and "y" the latitude, written with 17 significant digits.
int ReadEsriLocation(const std::string& file, std::string& latitude, std::string& longitude, std::string& error);
