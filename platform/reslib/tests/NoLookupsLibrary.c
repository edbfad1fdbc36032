/* A shared library that is not a resource library. */
__attribute__((visibility("default"))) int Unrelated(void)
{
  return 0;
}
