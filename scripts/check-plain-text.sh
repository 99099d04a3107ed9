#!/usr/bin/env bash
# Fails when a window shows text in a way that guesses rich text: a QLabel made directly, a
# QMessageBox through its static functions, an input dialog, or a tooltip set from a text that
# is neither a translated text of the program nor passed through PlainToolTip (or TrayText). Guests' fields
# and the booking engine's texts are the outside world's; gui/PlainText.h shows them as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
    local why="$1"
    shift
    if [ -n "$*" ]; then
        echo "$*" | sed "s/\$/: $why (use gui\/PlainText.h)/" >&2
        status=1
    fi
}
# Every source of the program (the folders of the layer table), but the helpers themselves.
files=$(bash scripts/layer-folders.sh | while read -r folder _; do git ls-files "$folder/*.cpp"; done |
        grep -v '/PlainText.cpp$')
# shellcheck disable=SC2086
report "a label that guesses rich text" "$(grep -n -E 'new QLabel\(' $files || true)"
# shellcheck disable=SC2086
report "a message box that guesses rich text" \
    "$(grep -n -E 'QMessageBox::(information|warning|critical|question|about)\(' $files || true)"
# shellcheck disable=SC2086
report "an input dialog that guesses rich text" "$(grep -n -E 'QInputDialog::' $files || true)"
# shellcheck disable=SC2086
report "a tooltip that guesses rich text" \
    "$(grep -n -E 'setToolTip\(' $files |
       grep -v -E 'setToolTip\(((\w+::)?tr|QCoreApplication::translate|PlainToolTip|TrayText)\(' || true)"
exit $status
