#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays each target's seed corpus,
# then fuzzes each for FUZZ_SECONDS (default 30) seconds; 0 only replays.
# FUZZ_RUNS=N fuzzes N inputs from a fixed seed instead (the same inputs
# on every run of one build: CI's choice).  FUZZ_JOBS (default 3) bounds
# the build's jobs.  Any crash, leak or timeout fails the script, with
# the fuzzer's report.
# Usage: fuzz/run.sh [build-dir] [target...]   (default: every target)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/fuzz}
shift || true
seconds=${FUZZ_SECONDS:-30}
runs=${FUZZ_RUNS:-}
jobs=${FUZZ_JOBS:-3}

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
fuzz_ini       ini/corpus              4096
fuzz_png       png/corpus              16384
fuzz_runner    runner/corpus           4096
fuzz_settings  settings/corpus         1024
fuzz_sound     sound/corpus            4096
fuzz_db        db/corpus               37384
fuzz_motion    motion/corpus           65536
fuzz_model     model/corpus            8192
fuzz_movie     movie/corpus            8192
fuzz_option    option/corpus           4096
fuzz_runner_cache runner/cache_corpus  4096
fuzz_net       net/corpus              2049
fuzz_match_wire -                      953
"
wanted=" ${*:-} "
# The readers' own messages on stderr (a line per refused input) are shut
# out while fuzzing; the fuzzer's and the sanitizers' reports still show.
mute=-close_fd_mask=2

# Quiet unless something fails to configure or build.
quiet() { local out; out=$("$@" 2>&1) || { echo "$out" | tail -40; exit 1; }; }
# A fuzzer's last line when it passes, its report when it fails.
quiet_last() { local out; out=$("$@" 2>&1) || { echo "$out" | tail -60; exit 1; }; echo "$out" | tail -1; }
quiet cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
quiet cmake --build "$build" -j "$jobs"
while read -r t corpus maxlen; do
  [ -n "$t" ] || continue
  [ "$wanted" = "  " ] || [[ "$wanted" == *" $t "* ]] || continue
  work=$(mktemp -d)
  if [ "$corpus" != - ]; then
    echo "$t: replaying the corpus"
    quiet_last "$build/$t" -runs=0 "$here/$corpus"
    cp "$here/$corpus/"* "$work/"
  fi
  if [ -n "$runs" ]; then
    echo "$t: fuzzing $runs inputs"
    quiet_last "$build/$t" -runs="$runs" -seed=1 -max_len="$maxlen" $mute -artifact_prefix="$build/" "$work"
  elif [ "$seconds" -gt 0 ]; then
    echo "$t: fuzzing for ${seconds}s"
    quiet_last "$build/$t" -max_total_time="$seconds" -max_len="$maxlen" $mute -artifact_prefix="$build/" "$work"
  fi
  rm -rf "$work"
done <<<"$table"
