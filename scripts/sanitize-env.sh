# shellcheck shell=bash
# Sourced by the scripts that run sanitized programs (tests, soak, fuzzing): the options they all
# run with. UndefinedBehaviorSanitizer stops at the first error; LeakSanitizer reports every leak
# except the GL driver's and the system libraries' own, listed in tests/sanitize/lsan.supp.
sanitize_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$sanitize_root/tests/sanitize/lsan.supp:print_suppressions=0"
