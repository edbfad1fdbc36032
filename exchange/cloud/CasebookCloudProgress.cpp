// The progress dialog of the client's file transfers: opened when a transfer first learns a total,
// advanced one step per whole percent, consulted for Cancel at every report.

#include "core/seams/desktop/IProgressDialog.h"
#include "exchange/cloud/CCasebookCloud.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kStrProcessingCaption = 5450;  // "Processing..."

}  // namespace

void CCasebookCloud::OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal, double uploaded)
{
  // A total that has just become known opens the dialog, once per transfer.
  const bool totalLearnt = (m_downloadTotal == 0 && downloadTotal != 0) || (m_uploadTotal == 0 && uploadTotal != 0);
  if (!m_progressDialog && totalLearnt) {
    if (const OwnerlessProgressDialogMaker make = g_ownerlessProgressDialog.Get())
      m_progressDialog = make(kStrProcessingCaption);
    if (m_progressDialog) {
      m_progressDialog->SetRange(1, 100);
      m_progressDialog->SetStep(1);
    }
  }
  m_downloadTotal = downloadTotal;
  m_downloaded = downloaded;
  m_uploadTotal = uploadTotal;
  m_uploaded = uploaded;
  if (!m_progressDialog)
    return;
  // A download reports through its own pair; an upload's received bytes stay 0.
  const double done = downloaded != 0 ? downloaded : uploaded;
  const double total = downloaded != 0 ? downloadTotal : uploadTotal;
  if (total == 0)
    return;
  // A count past the total (a server's size may be wrong) is complete, so the steps stay bounded.
  const double percentage = std::min(done / total * 100, 100.0);
  // Whole steps only: a rise below one percent waits until it adds up, and the fraction left over
  // at a step is dropped.
  const double steps = std::floor(percentage - m_lastPercentage);
  if (steps < 1)
    return;
  for (double step = 0; step < steps; ++step)
    m_progressDialog->StepIt();
  m_lastPercentage = percentage;
}

bool CCasebookCloud::IsTransferCancelled()
{
  return m_progressDialog && m_progressDialog->CheckCancelButton();
}
