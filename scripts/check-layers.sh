#!/usr/bin/env bash
# check-layers.sh [SOURCE_DIR]: fails when a file under SOURCE_DIR (src/ of
# the repository by default) includes a header across an edge that
# scripts/layers.txt forbids.  Only project includes ("folder/file.h") are
# looked at; system headers (<...>) are not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$here/../src}
shown=${1:-src}  # how paths are named in the messages
rules=$here/layers.txt
cd "$src"

# Rules as lines "FOLDER VERB TARGET", longest folder first.
mapfile -t rule_lines < <(
    grep -v '^[[:space:]]*\(#\|$\)' "$rules" |
        awk '{ for (i = 3; i <= NF; ++i) print length($1), $1, $2, $i }' |
        sort -k1,1nr -k2,2 | cut -d' ' -f2-
)

# The longest folder of the rules that holds the file, or nothing.
folder_of() {
    local file=$1 line folder
    for line in "${rule_lines[@]}"; do
        folder=${line%% *}
        if [[ $file == "$folder"/* ]]; then
            echo "$folder"
            return
        fi
    done
}

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r -d '' file; do
    file=${file#./}
    folder=$(folder_of "$file")
    number=0
    while IFS= read -r text; do
        number=$((number + 1))
        [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        target=${BASH_REMATCH[1]}
        if [[ $target == *..* || $target == ./* ]]; then
            echo "$shown/$file:$number: includes \"$target\" (a path relative to the file)" >&2
            faults=$((faults + 1))
            continue
        fi
        target_folder=$(dirname "$target")
        file_folder=$(dirname "$file")
        [[ $target_folder != "$file_folder" && $target_folder != . ]] &&
            echo "$file_folder $target_folder" >>"$edges"
        [[ -z $folder ]] && continue
        only_targets=() forbidden=""
        for line in "${rule_lines[@]}"; do
            read -r f verb t <<<"$line"
            [[ $f == "$folder" ]] || continue
            if [[ $verb == never && $target == "$t"/* ]]; then forbidden="never $t"; fi
            if [[ $verb == only ]]; then only_targets+=("$t"); fi
        done
        if ((${#only_targets[@]} > 0)); then
            allowed=false
            for t in "${only_targets[@]}"; do [[ $target == "$t"/* ]] && allowed=true; done
            $allowed || forbidden="only ${only_targets[*]}"
        fi
        if [[ -n $forbidden ]]; then
            echo "$shown/$file:$number: includes \"$target\" ($folder $forbidden)" >&2
            faults=$((faults + 1))
        fi
    done <"$file"
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# No two folders include each other, directly or through others.
if ! loop=$(sort -u "$edges" | tsort 2>&1 >/dev/null); then
    echo "folders include each other in a cycle:" >&2
    grep -v 'input contains a loop' <<<"$loop" | sed 's/^tsort: /  /' >&2
    faults=$((faults + 1))
fi

if ((faults > 0)); then
    echo "check-layers: $faults forbidden include(s); the rules are in scripts/layers.txt" >&2
    exit 1
fi
echo "check-layers: every include keeps to scripts/layers.txt"
