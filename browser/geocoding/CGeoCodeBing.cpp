/*
 * Joins the shared template request to the reader of Bing's answers; GetLocation needs the file
 * that a successful PrepareRequest left.
 */
#include "browser/geocoding/CGeoCodeBing.h"

#include "browser/geocoding/GeoCodeAnswers.h"

int CGeoCodeBing::PrepareRequest(const std::string& address, const std::string& provider, std::string& error)
{
  return PrepareTemplateRequest(address, provider, error);
}

int CGeoCodeBing::GetLocation(std::string& latitude, std::string& longitude, std::string& error)
{
  return ReadBingLocation(m_responseFile, latitude, longitude, error);
}
