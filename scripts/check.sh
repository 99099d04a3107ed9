#!/usr/bin/env bash
# Runs, here and now, every check CI runs besides the main build and its tests
# (scripts/test.sh), in the order CI runs them; stops at the first that fails. It installs
# nothing (scripts/install-deps.sh does) and behaves the same in and out of CI.
#
#   bash scripts/check.sh                      every step
#   bash scripts/check.sh --only format,layers  the steps named, in the order below
#   bash scripts/check.sh --skip core,fuzz      every step but those
#   bash scripts/check.sh --list                the steps and what each checks
#
# The core build (build-core/) is clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# without the windows and with the fuzz targets; "tidy" checks the main build (build/, made or
# brought up to date with scripts/build.sh). JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

all_steps=(format layers plain-text translations core fuzz tidy)
declare -A about=(
    [format]="every C++ file is as clang-format makes it (scripts/check-format.sh)"
    [layers]="no folder includes a folder of its own layer or above (scripts/check-layers.sh)"
    [plain-text]="windows show outside text as plain text (scripts/check-plain-text.sh)"
    [translations]="translations/*.ts hold every staff text of the sources, none obsolete"
    [core]="the core without windows builds with clang under ASan+UBSan and passes its tests"
    [fuzz]="every fuzz target on its seed corpus (scripts/fuzz.sh build-core)"
    [tidy]="the main build's sources pass the clang-tidy checks (scripts/check-tidy.sh)"
)
jobs="${JOBS:-$(nproc)}"

usage() {
    sed -n '2,/^set -euo/p' "$0" | sed -n 's/^# \{0,1\}//p'
}

# A comma-separated list of steps, each checked against the known ones.
parse_steps() {
    local list="$1" step known
    IFS=',' read -r -a parsed <<<"$list"
    for step in "${parsed[@]}"; do
        known=no
        for candidate in "${all_steps[@]}"; do
            [ "$candidate" = "$step" ] && known=yes
        done
        if [ "$known" = no ]; then
            echo "check: unknown step \"$step\" (steps: ${all_steps[*]})" >&2
            exit 2
        fi
    done
}

only=""
skip=""
while [ $# -gt 0 ]; do
    case "$1" in
        --only) [ $# -ge 2 ] || { usage >&2; exit 2; }; only="$2"; shift 2 ;;
        --only=*) only="${1#--only=}"; shift ;;
        --skip) [ $# -ge 2 ] || { usage >&2; exit 2; }; skip="$2"; shift 2 ;;
        --skip=*) skip="${1#--skip=}"; shift ;;
        --list)
            for step in "${all_steps[@]}"; do printf '%-13s %s\n' "$step" "${about[$step]}"; done
            exit 0 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "check: unknown argument \"$1\"" >&2; usage >&2; exit 2 ;;
    esac
done
parsed=()
[ -n "$only" ] && parse_steps "$only"
chosen=("${parsed[@]}")
parsed=()
[ -n "$skip" ] && parse_steps "$skip"
skipped=("${parsed[@]}")

wanted() {
    local step="$1" s
    for s in "${skipped[@]}"; do [ "$s" = "$step" ] && return 1; done
    [ -z "$only" ] && return 0
    for s in "${chosen[@]}"; do [ "$s" = "$step" ] && return 0; done
    return 1
}

configure_core() {
    cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_WERROR=ON \
        -DKESTRIN_WIDGETS=OFF -DKESTRIN_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
        -DKESTRIN_SANITIZE=ON -DKESTRIN_FUZZ=ON
}

step_format() { bash scripts/check-format.sh; }
step_layers() { bash scripts/check-layers.sh; }
step_plain_text() { bash scripts/check-plain-text.sh; }

# lupdate, as the target update_translations runs it, into a copy of each translation file; the
# copy may not hold more unfinished (new, untranslated) or obsolete messages than the file.
step_translations() {
    local build=build-translations work
    # A configure without tests or windows is enough: the list of translated sources covers
    # every layer whatever the build has.
    mkdir -p "$build"
    cmake -S . -B "$build" -G Ninja -DKESTRIN_WIDGETS=OFF -DKESTRIN_TESTS=OFF \
        -DKESTRIN_BENCH=OFF >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log" >&2; return 1; }
    local linguist lupdate
    linguist="$(sed -n 's/^Qt6LinguistTools_DIR:PATH=//p' "$build/CMakeCache.txt")"
    lupdate="$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)/lupdate"
    work="$(mktemp -d)"
    local status=0 project
    for project in "$build"/.lupdate/*_project.cmake; do
        cmake -DIN_FILE="$project" -DOUT_FILE="$work/project.json" \
            -P "$linguist/GenerateLUpdateProject.cmake"
        local ts
        for ts in $(sed -n 's/^set(lupdate_translations "\(.*\)")$/\1/p' "$project" | tr ';' ' '); do
            cp "$ts" "$work/$(basename "$ts")"
            if ! "$lupdate" -project "$work/project.json" -locations none -silent \
                -ts "$work/$(basename "$ts")" 2>"$work/lupdate.log"; then
                cat "$work/lupdate.log" >&2
                return 1
            fi
            # lupdate says that -ts overrides the project's own file, as meant here.
            grep -v 'will override TRANSLATIONS' "$work/lupdate.log" >&2 || true
            local before after
            before=$(grep -c -E 'type="(unfinished|obsolete|vanished)"' "$ts" || true)
            after=$(grep -c -E 'type="(unfinished|obsolete|vanished)"' "$work/$(basename "$ts")" || true)
            if [ "$after" -gt "$before" ]; then
                echo "check: ${ts#"$PWD/"} is not up to date with the sources:" >&2
                awk '/<name>/ { gsub(/ *<\/?name>/, ""); context = $0 }
                     /<source>/ { source = $0; gsub(/^ *<source>|<\/source>$/, "", source) }
                     /type="(unfinished|obsolete|vanished)"/ {
                         kind = $0; sub(/.*type="/, "", kind); sub(/".*/, "", kind)
                         printf "  %s %s: %s\n", kind, context, source }' \
                    "$work/$(basename "$ts")" >&2
                echo "  run: cmake --build build --target update_translations, and translate" >&2
                status=1
            else
                echo "${ts#"$PWD/"}: up to date"
            fi
        done
    done
    rm -rf "$work"
    return $status
}

step_core() {
    configure_core
    cmake --build build-core --parallel "$jobs"
    # Leaks are not checked: Qt keeps some of its objects until the process ends.
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-core --output-on-failure --timeout 600 -j "$jobs" \
        -E '\.pg$|^package$'
}

step_fuzz() {
    [ -f build-core/build.ninja ] || configure_core
    cmake --build build-core --parallel "$jobs" --target fuzz_answer fuzz_text_helpers \
        fuzz_schema_file fuzz_settings_file
    ASAN_OPTIONS=detect_leaks=0 bash scripts/fuzz.sh build-core
}

step_tidy() {
    bash scripts/build.sh
    bash scripts/check-tidy.sh build
}

for step in "${all_steps[@]}"; do
    wanted "$step" || continue
    echo "== check: $step — ${about[$step]}"
    started=$SECONDS
    # In a subshell of its own, outside any "if": there "set -e" stops the step at its first
    # failing command (inside an "if" condition bash would ignore it and carry on).
    set +e
    (
        set -e
        "step_${step//-/_}"
    )
    status=$?
    set -e
    if [ "$status" -ne 0 ]; then
        echo "== check: $step FAILED" >&2
        exit 1
    fi
    echo "== check: $step passed ($((SECONDS - started)) s)"
done
echo "== check: all chosen steps passed"
