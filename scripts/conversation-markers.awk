# Reads one run of tobrin-console (transcript, --explain and --agent-trace in one stream) and
# prints the conversation's markers; used by scripts/conversation-check.
# Variables: name (the conversation), seed, show (1: print the transcript too), inserted (the
# turns, blank-separated, where conversation-check put in the user's answer to a name question).

function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }

function flag(kind, text) {
    count[kind]++
    notes = notes sprintf("    turn %2d %-9s %s\n", turn, kind, text)
}

# A thought is known only once the next line has been seen (a balloon, or no question gesture).
function settle_pending() {
    if (pending != "") { thought(pending); pending = "" }
}

function thought(text,    t) {
    count["thoughts"]++
    t = trim(text)
    # "..." lines are counted where they are said, thoughts or not. A thought without a blank
    # is one key of the network: one word, or words the corpus tied with no-break spaces.
    if (t != "..." && t !~ / /) flag("one-word", "\"" text "\"")
}

BEGIN {
    turn = 0
    split("thoughts one-word dots no-name number random-letters repeated echoed fallback markup", kinds, " ")
    for (i in kinds) count[kinds[i]] = 0
    # Alternations rather than bracket sets: the Polish letters are two bytes each.
    greeting = "^(cze(s|ś)(c|ć)|hej|hejka|hejo|heja|siema|witaj|witam|dzie(n|ń) dobry|dobry wiecz(o|ó)r|do widzenia|do zobaczenia|do us(l|ł)yszenia|pa|papa|nara|na razie|dobranoc|(z|ż)egnaj|trzymaj si(e|ę))([ ,!.]|$)"
}

/^\[wyjaśnienie\] linia / { settle_pending(); stage = ""; fallback = 0; after = 0; half = ""; next }
/^\[wyjaśnienie\]   etap: / {
    stage = $0
    sub(/^\[wyjaśnienie\]   etap: /, "", stage)
    if (stage ~ /^odpowiedź zastępcza/) { if (!fallback) { count["fallback"]++ }; fallback = 1; after = 0 }
    else if (stage ~ /^liczby/) flag("number", "")
    # Screening names itself after its reply: the reply is the last bot line of this half.
    else if (stage ~ /^przesiew/ && half ~ /^[a-y]+$/ && length(half) >= 5) flag("random-letters", half)
    else if (stage ~ /^pytanie bez odpowiedzi/) flag("echoed", "")
    else if (stage ~ /^temat/) fallback = 0
    else if (stage ~ /^"cos ciekawego"/) ciekawe = 1
    next
}
/^\[wyjaśnienie\]/ { next }

/^Ty: / {
    settle_pending()
    turn++
    if (index(inserted, " " turn " ")) { answers++; flag("name-answer", "") }
    if (show) transcript = transcript $0 "\n"
    next
}

/^Tobrin: / {
    settle_pending()
    text = substr($0, 9)
    if (show) transcript = transcript $0 "\n"
    lower = tolower(text)
    if (index(text, "nie podales mi swojego imienia")) {
        flag("no-name", "\"" text "\"" (lower ~ greeting ? "  <- in a greeting or farewell" : ""))
    }
    if (text ~ /[{}#@]/) flag("markup", "\"" text "\"")
    if (trim(text) == "..." || trim(text) == "") flag("dots", "\"" text "\"")
    if (said[text]++) flag("repeated", "\"" text "\"")
    last = text
    half = text
    if (ciekawe) { thought(text); ciekawe = 0 }
    else if (fallback && ++after == 2) pending = text
    next
}

/^Think / { if (substr($0, 7) == last) { pending = ""; thought(last) } next }
/^Play Uncertain/ { pending = ""; next }
/^$/ { settle_pending(); if (show) transcript = transcript "\n"; next }

END {
    settle_pending()
    # The set is the folder the conversation lies in.
    set = name; if (!sub(/\/[^\/]*$/, "", set)) set = "."; sub(/.*\//, "", set)
    printf "== %s (seed %s): %d turns%s\n", name, seed, turn - answers,
           answers ? sprintf(" and %d answer%s to a name question", answers, answers > 1 ? "s" : "") : ""
    printf "   thoughts %d, one-word %d, \"...\" %d; unknown-name text %d; number talk %d; random letters %d;\n",
           count["thoughts"], count["one-word"], count["dots"], count["no-name"], count["number"], count["random-letters"]
    printf "   repeated bot lines %d; questions only repeated %d; fallbacks %d; leftover markup %d\n",
           count["repeated"], count["echoed"], count["fallback"], count["markup"]
    printf "%s", notes
    if (show) printf "%s", transcript
    line = "TOTAL " set " turns=" turn - answers " name-answers=" answers + 0
    for (i = 1; i <= 10; i++) line = line " " kinds[i] "=" count[kinds[i]]
    print line
}
