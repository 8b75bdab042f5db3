#!/bin/sh
# scripts/conversation-check puts a conversation's "# name-answer:" line in right after the bot's
# name question, so the scripted line that follows is answered as a line and not taken as a name.
#   conversation_check_test.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The second line matches no key, so the bot falls back, and asks the name on the third.
cat > "$work/fixture.txt" <<'LINES'
# seed: 3
# name-answer: kuba
czesc
zupelnie nowe slowa tutaj
kolejna linia
ktora jest dalej
LINES

"$source_dir/scripts/conversation-check" --show --build "$build_dir" \
    --data "$source_dir/tests/data/engine" "$work/fixture.txt" > "$work/out"

fail() { echo "conversation-check: $1" >&2; cat "$work/out" >&2; exit 1; }
grep -q ': 4 turns and 1 answer to a name question$' "$work/out" || fail "no name answer counted"
grep -q 'turns=4 name-answers=1 ' "$work/out" || fail "totals count the answer as a turn"
# The answer follows the question, and the next scripted line is not taken as a name.
awk '/^Tobrin: (jak sie nazywasz\?|jak masz na imie\?|podaj mi swoje imie|przedstaw sie)$/ { asked = NR }
     asked && NR == asked + 2 { print; exit }' "$work/out" | grep -qx 'Ty: kuba' ||
    fail "the answer does not follow the name question"
grep -A1 -x 'Ty: kuba' "$work/out" | grep -q 'kuba' || fail "the answer was not taken as the name"
! grep -Eq 'nie znam takiego imienia|nietypowe imie|o takim imieniu|nie tak z tym imieniem' "$work/out" ||
    fail "a scripted line was taken as the name"
