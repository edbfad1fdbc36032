/*
 * Hands the request to PrepareTemplateRequest and reads the location out of m_responseFile, so
 * PrepareRequest has to succeed before GetLocation is called.
 */
#include "browser/geocoding/CGeoCodeMapQuest.h"

#include "browser/geocoding/GeoCodeAnswers.h"

int CGeoCodeMapQuest::PrepareRequest(const std::string& address, const std::string& provider, std::string& error)
{
  return PrepareTemplateRequest(address, provider, error);
}

int CGeoCodeMapQuest::GetLocation(std::string& latitude, std::string& longitude, std::string& error)
{
  return ReadMapQuestLocation(m_responseFile, latitude, longitude, error);
}
