#!/usr/bin/env bash
# run_fuzzer.sh BINARY SECONDS CORPUS_DIR SOURCE_ROOT JOBS [LIBFUZZER_OPTIONS...]: runs one fuzz
# target for SECONDS on JOBS processes sharing CORPUS_DIR, seeded from the shipped files;
# prints the executions made, and the end of a failing run's log.
set -euo pipefail
binary=$1 seconds=$2 corpus=$3 root=$4 jobs=$5
shift 5
mkdir -p "$corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seeds=$work/seeds
mkdir "$seeds"
case "$(basename "$binary")" in
    tobrin_reply_fuzz)
        # Settings bytes, then everyday lines.
        head -n 200 "$root/data/corpus/zdania.txt" | iconv -f UTF-8 -t CP1250 | split -l 8 - "$seeds/lines-"
        for f in "$seeds"/lines-*; do { printf '\x5d\x07\x01\x00\x02'; cat "$f"; } > "$f.seed"; rm "$f"; done
        ;;
    tobrin_knowledge_fuzz)
        i=0
        for name in dict.ai generate.ai themes.ai imiona.ai; do
            { printf "\\x0$i"; head -c 20000 "$root/data/$name"; } > "$seeds/$name"
            i=$((i + 1))
        done
        ;;
    tobrin_save_fuzz)
        printf '\x00kot=pies;\xff\x01ala ma\xfe\x01\x02\xff\x01kota\xfe\x00\xff\x02Ty: hej' > "$seeds/small"
        ;;
esac
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=4}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
status=0
# Independent processes (not fork mode, whose restarts cost more than they give here), each
# with its own log in the work folder.
(cd "$work" && "$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$(cd "$corpus/.." && pwd)/" -jobs="$jobs" -workers="$jobs" "$@" "$corpus" "$seeds" \
    >"$work/main.log" 2>&1) || status=$?
total=0
for log in "$work"/fuzz-*.log "$work/main.log"; do
    [ -f "$log" ] || continue
    runs=$(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}')
    total=$((total + ${runs:-0}))
    if grep -qE '^==[0-9]+==|finding:|deadly signal' "$log"; then
        status=1
        tail -n 60 "$log"
    fi
done
echo "$(basename "$binary"): $total executions in $seconds s on $jobs processes"
exit "$status"
