#!/usr/bin/env bash
# run_fuzzer.sh BINARY SECONDS CORPUS_DIR SOURCE_ROOT [LIBFUZZER_OPTIONS...]: runs one fuzz
# target for SECONDS with the corpus kept in CORPUS_DIR, seeded from the shipped files;
# prints the executions it made.
set -euo pipefail
binary=$1 seconds=$2 corpus=$3 root=$4
shift 4
mkdir -p "$corpus"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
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
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
log=$(mktemp)
status=0
"$binary" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$corpus/../" "$@" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
grep -E '^stat::number_of_executed_units|^==|finding:|ERROR|SUMMARY|^Done' "$log" || true
# In fork mode the parent counts the executions of all its jobs on its progress lines.
grep -E '^#[0-9]+: ' "$log" | tail -n 1 || true
if [ "$status" -ne 0 ]; then tail -n 60 "$log"; fi
rm -f "$log"
exit "$status"
