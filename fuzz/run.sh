#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays each target's seed corpus,
# then fuzzes each for FUZZ_SECONDS (default 30) seconds; 0 only replays.
# Usage: fuzz/run.sh [build-dir] [target...]   (default: every target)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/fuzz}
shift || true
seconds=${FUZZ_SECONDS:-30}

# target  seed corpus (relative to fuzz/, - for none)  largest input
table="
fuzz_afs_table loader/corpus/afs_table 65536
fuzz_block     loader/corpus/block     65536
fuzz_reloc     loader/corpus/reloc     65536
fuzz_font      text/corpus/font        65536
fuzz_msg       text/corpus/msg         65536
fuzz_decode    text/corpus/decode      65536
fuzz_layout    lay_corpus              4096
fuzz_save      -                       4096
fuzz_tex_image -                       70000
"
wanted=" ${*:-} "

# Quiet unless something fails to configure or build.
quiet() { local out; out=$("$@" 2>&1) || { echo "$out" | tail -40; exit 1; }; }
quiet cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
quiet cmake --build "$build"
while read -r t corpus maxlen; do
  [ -n "$t" ] || continue
  [ "$wanted" = "  " ] || [[ "$wanted" == *" $t "* ]] || continue
  work=$(mktemp -d)
  if [ "$corpus" != - ]; then
    echo "$t: replaying the corpus"
    "$build/$t" -runs=0 "$here/$corpus" 2>&1 | tail -1
    cp "$here/$corpus/"* "$work/"
  fi
  if [ "$seconds" -gt 0 ]; then
    echo "$t: fuzzing for ${seconds}s"
    "$build/$t" -max_total_time="$seconds" -max_len="$maxlen" -artifact_prefix="$build/" "$work" 2>&1 | tail -1
  fi
  rm -rf "$work"
done <<<"$table"
