#!/usr/bin/env bash
# The executable loads no shell or COM library at start: they cost about a
# fifth of the start-up time, and only the help (loaded on demand) needs them.
# Nor the network and XML libraries: only the reference rates need them; nor
# the file dialogs' library: only a list's conversion needs it.
#   imports.sh RUVALO_EXE
set -euo pipefail
imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p')
if grep -qiE '^(shell32|ole32|combase|winhttp|xmllite|comdlg32)\.dll$' <<<"$imports"; then
    echo "FAIL: imported at start: $(tr '\n' ' ' <<<"$imports")" >&2
    exit 1
fi
echo "imports ($(tr '\n' ' ' <<<"$imports")): passed"
