#!/usr/bin/env bash
# The tests of the dialogs that the dialog manager builds from the
# templates, on a private X server (Wine makes no window without one):
#   dialogs.sh TESTS_EXE PREFIX
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
start_wine "$2"
status=0
run_wine "$1" || status=$?
[ "$status" -eq 0 ] || fail "$(basename "$1") failed (exit code $status)"
