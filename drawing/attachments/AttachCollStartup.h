#pragma once
// Makes casebook documents keep their attachments in the workbook model's collection.

void InstallAttachColl();
