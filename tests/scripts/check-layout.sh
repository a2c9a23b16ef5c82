#!/usr/bin/env bash
# scripts/check-layout on a small tree of its own: it takes a tree and a
# link graph that keep the table, and refuses each kind of fault.
#   check-layout.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts"
cp "$source_dir/scripts/check-layout" "$tree/scripts/"
cd "$tree"

cat >README.md <<'EOF'
# A tree for the check

## Layout

| folder | what it holds | its neighbours |
|---|---|---|
| `base/` | strings | none |
| `core/` | numbers | `base/` |
| `system/` | the seams | `base/` |
| `system/qt/` | Qt's side of them | `base/`, `system/`, Qt |
| `framework/` | dialogs | `base/`, `system/` |
| `rates/` | rates | `base/`, `core/`, `framework/Chart.h` |
| `app/` | the program | `base/`, `core/`, `system/`, `framework/`, `rates/` |
| `packaging/` | the package | |
| `tests/` | the tests | any |

## After the table
EOF

# The folder's file with its lines.
write() {
    mkdir -p "$(dirname "$1")"
    printf '%s\n' "${@:2}" >"$1"
}
write base/String.h '#pragma once' '#include <string>'
write core/Number.cpp '#include "base/String.h"' '#include "core/Number.h"'
write core/Number.h '#pragma once'
write system/Download.h '#pragma once' '#include "base/String.h"'
write system/qt/Download.cpp '#include "system/Download.h"' '#include <QNetworkReply>' \
    '#ifdef Q_OS_LINUX' '#endif'
write framework/Chart.h '#pragma once'
write framework/Dialog.h '#pragma once'
write rates/Chart.cpp '#include "framework/Chart.h"' '#include "core/Number.h"'
write app/main.cpp '#include "rates/Chart.h"' '#include "framework/Dialog.h"'
write tests/core/NumberTest.cpp '#include "app/main.h"' '#include <QTest>'
for library in base core system framework rates app; do
    write "$library/CMakeLists.txt" "add_library($library STATIC x.cpp)"
done
write app/CMakeLists.txt 'add_library(app STATIC x.cpp)' 'add_executable(Program main.cpp)'
write tests/CMakeLists.txt 'add_executable(core_tests NumberTest.cpp)'

# A link graph in CMake's form: "name -> name" lines.
graph() {
    local file=$1 number=0
    shift
    declare -A nodes=()
    {
        echo 'digraph "Tree" {'
        for edge in "$@"; do
            for name in ${edge/->/ }; do
                if [ -z "${nodes[$name]:-}" ]; then
                    nodes[$name]=node$number
                    number=$((number + 1))
                    shape=octagon
                    [ "$name" = Program ] && shape=egg
                    echo "    \"${nodes[$name]}\" [ label = \"$name\", shape = $shape ];"
                fi
            done
            read -r from to <<<"${edge/->/ }"
            echo "    \"${nodes[$from]}\" -> \"${nodes[$to]}\""
        done
        echo '}'
    } >"$file"
}
good_links=("core -> base" "system -> base" "system -> Qt6::Core" "framework -> system"
    "rates -> core" "app -> rates" "app -> framework" "Program -> app" "core_tests -> app"
    "core_tests -> Qt6::Test" "Qt6::Core -> Threads::Threads")
graph good.dot "${good_links[@]}"

failures=0
scripts/check-layout good.dot || {
    echo "check-layout.sh: the tree that keeps the table was refused" >&2
    failures=$((failures + 1))
}

# Runs the check after a change and undoes it: it must fail, naming the fault.
refused() {
    local what=$1 expected=$2 change=$3 undo=$4 graph=${5:-good.dot}
    eval "$change"
    local said
    if said=$(scripts/check-layout "$graph" 2>&1); then
        echo "check-layout.sh: $what passed the check" >&2
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" <<<"$said"; then
        echo "check-layout.sh: $what: the check said \"$said\", not \"$expected\"" >&2
        failures=$((failures + 1))
    fi
    eval "$undo"
}

refused "an include of a folder below" "core/Number.cpp:3: #include \"rates/Chart.h\"" \
    'echo "#include \"rates/Chart.h\"" >>core/Number.cpp' \
    'write core/Number.cpp "#include \"base/String.h\"" "#include \"core/Number.h\""'
refused "a header the row does not name" "rates/Chart.cpp:3: #include \"framework/Dialog.h\"" \
    'echo "#include \"framework/Dialog.h\"" >>rates/Chart.cpp' \
    'write rates/Chart.cpp "#include \"framework/Chart.h\"" "#include \"core/Number.h\""'
refused "Qt outside its port" "framework/Window.cpp:1: #include <QWidget>: Qt only" \
    'write framework/Window.cpp "#include <QWidget>"' 'rm framework/Window.cpp'
refused "the Windows API outside its port" "core/Number.h:2: #include <windows.h>" \
    'echo "#include <windows.h>" >>core/Number.h' 'write core/Number.h "#pragma once"'
refused "a switch on the system in portable code" "portable code switches on the system" \
    'echo "#ifdef _WIN32" >>core/Number.h' 'write core/Number.h "#pragma once"'
refused "source in a folder without a row" "list/Convert.cpp lies in a folder without a row" \
    'write list/Convert.cpp "#include \"base/String.h\""' 'rm -r list'
refused "source in a row without code" "packaging/Tool.cpp lies in a folder without a row" \
    'write packaging/Tool.cpp ""' 'rm -r packaging'
refused "a row that names one below it" "the row of core/ names app/, which stands below it" \
    "sed -i 's/^| \`core\/\` | numbers | \`base\/\` |/| \`core\/\` | numbers | \`base\/\`, \`app\/\` |/' README.md" \
    "sed -i 's/, \`app\/\` |$/ |/' README.md"

graph upward.dot "${good_links[@]}" "core -> app"
refused "a link upward" "core (core/) links app (app/)" : : upward.dot
graph toolkit.dot "${good_links[@]}" "framework -> Qt6::Widgets"
refused "a link of Qt outside its port" "framework links Qt6::Widgets: Qt only" : : toolkit.dot
graph system.dot "${good_links[@]}" "rates -> advapi32"
refused "a link of the Windows API outside its port" "rates links the system's advapi32" : : \
    system.dot
graph unlisted.dot "${good_links[@]}" "list -> core"
refused "a library in a folder without a row" "list lies in list/, a folder without a row" \
    'write list/CMakeLists.txt "add_library(list STATIC x.cpp)"' 'rm -r list' unlisted.dot

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "check-layout.sh: the check keeps the table and refuses every fault"
