#pragma once
// Puts the add-attachments dialog behind the frame's command, at start-up.

// Installs CDlgAttachmentsAdd as the frame's add-attachments dialog.
void InstallAttachmentsAddDialog();
// Whether the frame's add-attachments dialog is this one.
bool IsAttachmentsAddDialogInstalled();
