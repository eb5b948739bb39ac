// Sanitizer builds only: libraries are never unloaded. SDL unloads the X and GL libraries it
// opened at its end, and the leak checker then cannot name them, so the suppressions of their
// process-wide caches (tools/lsan.supp) no longer match and the program fails on leaks not ours.
extern "C" int dlclose(void*) {
    return 0;
}
