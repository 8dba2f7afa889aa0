#!/usr/bin/env bash
# Every relative link in README.md and docs/*.md points at something that exists: the file or
# picture it names and, for a link into a Markdown file with #anchor, a heading of that file
# (anchors made as GitHub makes them: lower case, punctuation dropped, spaces turned to hyphens).
# Lists every broken link and fails when there is one.
set -euo pipefail
root=${1:?repository root}
cd "$root"

# The anchors of a Markdown file's headings, one a line.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' | sed -E 's/[`*_]//g; s/[^[:alnum:] -]//g; s/ /-/g'
}

status=0
for doc in README.md docs/*.md; do
  dir=$(dirname "$doc")
  # ](target) of every link and picture; targets with a scheme are not ours to check.
  while IFS= read -r target; do
    [[ -z "$target" || "$target" =~ ^[a-z]+: ]] && continue
    path=${target%%#*}
    anchor=""
    [[ "$target" == *"#"* ]] && anchor=${target#*#}
    file=$doc
    if [[ -n "$path" ]]; then
      file="$dir/$path"
      if [[ ! -e "$file" ]]; then
        echo "$doc: broken link: $target"
        status=1
        continue
      fi
    fi
    if [[ -n "$anchor" && "$file" == *.md ]] && ! anchors "$file" | grep -qxF -- "$anchor"; then
      echo "$doc: no heading for #$anchor in $file"
      status=1
    fi
  done < <(grep -oE '\]\([^) ]+\)' "$doc" | sed -E 's/^\]\(//; s/\)$//' || true)
done
[ $status -eq 0 ] && echo "doc links: ok"
exit $status
