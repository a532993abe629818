// Read by the leak checker of the sanitizer build: memory that libraries below SDL keep to
// the end of the process, which the tests cannot free.
extern "C" const char* __lsan_default_suppressions() {
  // libdbus keeps a read buffer when SDL's video fails to start.
  return "leak:libdbus-1.so\n";
}
