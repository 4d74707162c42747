# shellcheck shell=bash
# Sourced by the scripts that run sanitized programs (tests, soak, fuzzing): the options they all
# run with. UndefinedBehaviorSanitizer stops at the first error; LeakSanitizer reports every leak
# except the GL driver's and the system libraries' own, listed in tests/sanitize/lsan.supp.
# intercept_tls_get_addr=0: GCC 12's sanitizer runtime records one of the GL driver's
# thread-local blocks on the main thread with a bogus range (from address 0x16b2 on) once the
# driver builds its first shader program in a draw rather than in a mipmap generation, and the
# leak check then crashes as the process ends ("Tracer caught signal 11"). The game keeps nothing
# in thread-local storage, so no leak of its own goes unseen.
sanitize_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitize_root/tests/sanitize/lsan.supp:print_suppressions=0"
