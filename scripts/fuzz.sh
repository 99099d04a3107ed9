#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (default build-fuzz/, made with -DKESTRIN_FUZZ=ON and
# clang) on its seed corpus in fuzz/corpus/, for a bounded time each. New inputs the fuzzer
# finds go to a temporary folder, never into the repository; a crash leaves its input in
# fuzz-findings/ and fails the run.
#   FUZZ_RUNS     inputs per target (default 10000: what CI runs, the same inputs every time)
#   FUZZ_SECONDS  instead, a time per target, for longer runs on demand (e.g. 3600)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
if [ -n "${FUZZ_SECONDS:-}" ]; then
    bound=(-max_total_time="$FUZZ_SECONDS")
else
    bound=(-runs="${FUZZ_RUNS:-10000}")
fi
mkdir -p fuzz-findings
status=0
for target in answer text_helpers schema_file settings_file; do
    corpus_name="${target%%_*}"
    case "$target" in
        text_helpers) corpus_name=text ;;
        schema_file) corpus_name=schema ;;
        settings_file) corpus_name=settings ;;
    esac
    work="$(mktemp -d)"
    cp -r "fuzz/corpus/$corpus_name/." "$work/"
    echo "fuzz_$target: ${bound[*]}"
    if ! "$build/fuzz/fuzz_$target" -seed=1 "${bound[@]}" -timeout=10 \
        -rss_limit_mb=4096 -artifact_prefix="fuzz-findings/$target-" "$work" \
        > "fuzz-findings/$target.log" 2>&1; then
        echo "fuzz_$target found a fault:"
        tail -n 40 "fuzz-findings/$target.log"
        status=1
    else
        grep -E "^Done|#[0-9]+ *DONE" "fuzz-findings/$target.log" | tail -n 1 || true
    fi
    rm -rf "$work"
done
exit $status
