// The sanitizer build of the game reads the project's one leak suppression file on every run,
// wherever it is started from: leaks inside system libraries the game does not own (the desktop
// bus SDL talks to, the GL driver) are not ours to mend. Thread-local storage is not scanned, as
// in the tests (tests/CMakeLists.txt).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" FD_LSAN_SUPPRESSIONS ":use_tls=0";
}
