/*
 * Decides by a fixed table whether one product may read another's files: Plenwick, Nuvax and
 * Quarnell accept whatever the file names, even an empty or unknown name, while the other four
 * form a ladder.
 */
#include "casebook/CCasebookDocTemplate.h"

#include <algorithm>
#include <initializer_list>

bool CCasebookDocTemplate::IsProductReadable(std::string_view fileProduct, std::string_view runningProduct)
{
  const auto among = [fileProduct](std::initializer_list<std::string_view> products) {
    return std::find(products.begin(), products.end(), fileProduct) != products.end();
  };
  if (runningProduct == "Plenwick" || runningProduct == "Nuvax" || runningProduct == "Quarnell")
    return true;
  // Each rung reads itself and the rungs below, so Brantis reads a Moravel file but Moravel
  // refuses a Brantis one.
  if (runningProduct == "Brantis")
    return among({"Talmuir", "Colvane", "Moravel", "Brantis"});
  if (runningProduct == "Moravel")
    return among({"Talmuir", "Colvane", "Moravel"});
  if (runningProduct == "Colvane")
    return among({"Talmuir", "Colvane"});
  if (runningProduct == "Talmuir")
    return among({"Talmuir"});
  return false;
}
