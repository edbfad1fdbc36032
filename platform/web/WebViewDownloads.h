#pragma once
// Downloads of the module's browsers: the web context's downloads go to the client of the browser that
// started them, which picks the file (or cancels) and hears of every step.

typedef struct _WebKitWebContext WebKitWebContext;

// Listens to the context's downloads; once per context.
void WatchDownloads(WebKitWebContext* context);
