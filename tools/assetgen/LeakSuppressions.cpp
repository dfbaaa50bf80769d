// Read by LeakSanitizer in sanitizer builds. fontconfig keeps the configuration it parses for the
// whole life of the process, on purpose. The library has no frame pointers, so the leak checker's
// fast stack walk cannot see which fontconfig call made an allocation: the whole library is exempt.
// pango's per-thread font maps, which do hold fontconfig data, are freed by releaseThreadFonts().
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
