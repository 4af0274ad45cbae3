#!/usr/bin/env bash
# Configures scratch trees of the sources with TL_MKDATA_TREE naming another
# tree whose mkdata makes the data set: a folder that is no build tree and a
# tree of another checkout must stop the configure (either would make a data
# set that does not come from these sources); a tree of these sources must
# give a data step that runs that tree's mkdata and remakes the set when it
# changes.
set -uo pipefail
src=${1:?usage: mkdata_tree_test.sh SOURCE_ROOT [CMAKE]}
cmake=${2:-cmake}
tmp=$(mktemp -d /tmp/tl_mkdata_tree_XXXXXX)
trap 'rm -rf "$tmp"' EXIT

failures=0
configure() {   # name, expected status, what the output must hold, the other tree
    local name=$1 want=$2 needle=$3 other=$4 out status
    rm -rf "$tmp/build"
    out=$("$cmake" -S "$src" -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_TESTS=OFF \
          -DTL_MKDATA_TREE="$other" 2>&1)
    status=$?
    # CMake wraps its messages: the needle is looked for in the joined lines.
    if [ "$status" -ne "$want" ] || [[ "$(echo "$out" | tr -s ' \n' ' ')" != *"$needle"* ]]; then
        echo "FAIL $name: status $status (want $want), expected output to hold: $needle"
        echo "$out" | tail -20 | sed 's/^/  | /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
fake_tree() {   # folder, the source folder its cache names
    mkdir -p "$1"
    echo "CMAKE_HOME_DIRECTORY:INTERNAL=$2" >"$1/CMakeCache.txt"
}

mkdir -p "$tmp/empty"
configure "no build tree" 1 "is not a configured build tree" "$tmp/empty"
mkdir -p "$tmp/checkout"
fake_tree "$tmp/other" "$tmp/checkout"
configure "another checkout's tree" 1 "is a build tree of" "$tmp/other"
fake_tree "$tmp/same" "$src"
configure "a tree of these sources" 0 "Generating done" "$tmp/same"

# The data step runs the other tree's mkdata and depends on it; that tool is
# the by-product of the target that brings it up to date.
ninja_file=$tmp/build/build.ninja
if [ -f "$ninja_file" ]; then
    tool="$tmp/same/tools/mkdata/mkdata"
    if grep -q "^build tools/mkdata/data.stamp.*: CUSTOM_COMMAND $tool" "$ninja_file" &&
        grep -q "&& $tool --out" "$ninja_file" &&
        grep -q "^build tools/mkdata/CMakeFiles/mkdata_other_tree $tool " "$ninja_file"; then
        echo "ok   data step on the other tree's mkdata"
    else
        echo "FAIL data step on the other tree's mkdata: build.ninja does not run and depend on $tool"
        grep -n "data.stamp\|mkdata_other_tree" "$ninja_file" | head -10 | sed 's/^/  | /'
        failures=$((failures + 1))
    fi
fi

[ "$failures" -eq 0 ]
