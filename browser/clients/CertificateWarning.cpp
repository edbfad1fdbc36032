#include "browser/clients/CertificateWarning.h"

#include "afx/MessageBox.h"
#include "core/base/Log.h"

std::string CertificateWarningText(std::string_view requestUrl)
{
  std::string text = "The site's security certificate is not trusted!";
  text += "\n\n";
  text += " You attempted to reach ";
  text += '"';
  text += requestUrl;
  text += '"';
  text +=
      "but the server presented a certificate issued by an entity that is not trusted by your computer's "
      "operating system.";
  text += "This may mean that the server has generated its own security credentials, ";
  text += "which the browser cannot rely on for identity information, or an attacker may be ";
  text += "trying to intercept your communications.";
  text += "\n\n";
  text += "You should not proceed, especially if you have never seen this warning before for this site.";
  return text;
}

void ShowCertificateWarning(std::string_view requestUrl)
{
  QLOG(kLogWarning) << "Refused a request with an untrusted certificate: " << requestUrl;
  AfxMessageBox(CertificateWarningText(requestUrl), MB_OK | MB_ICONWARNING, std::string(kCertificateWarningCaption));
}
