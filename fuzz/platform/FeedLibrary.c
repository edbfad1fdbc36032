/* A resource library for the resource harness: whatever resource or string is asked for, it answers
   the bytes the harness fed it last (QuendaFuzzFeed), so every lookup parses the fuzz input. The
   harness feeds the input with a NUL after it, which no size counts. */
#include <stddef.h>
#include <stdint.h>

#define EXPORTED __attribute__((visibility("default")))

static const unsigned char* fed;
static size_t fedSize;

EXPORTED void QuendaFuzzFeed(const unsigned char* data, size_t size)
{
  fed = data;
  fedSize = size;
}

EXPORTED const unsigned char* QuendaFindResource(uint32_t kind, uint32_t number, size_t* size)
{
  (void)kind;
  (void)number;
  *size = fedSize == 0 ? 0 : fedSize - 1;
  return fed;
}

EXPORTED const char* QuendaLoadString(uint32_t number, size_t* length)
{
  (void)number;
  *length = fedSize == 0 ? 0 : fedSize - 1;
  return (const char*)fed;
}
