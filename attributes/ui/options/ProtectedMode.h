#pragma once
// Whether this process shows untrusted content in a sandbox, where the folder settings must not be
// edited. No host of this module runs one; a host that does changes the answer here.

bool IsProtectedModeProcess();
