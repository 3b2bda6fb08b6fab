#!/usr/bin/env bash
# Checks the C++ sources against .clang-format. With a git revision, only the files changed or
# added since it; without one, every tracked source. Prints each file that differs and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
    mapfile -t files < <(git diff --name-only --diff-filter=AMR "$1" -- '*.cpp' '*.h')
else
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi

differing=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        differing+=("$file")
    fi
done

if [ ${#differing[@]} -gt 0 ]; then
    echo "not formatted as .clang-format says (run clang-format -i on them):" >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
fi
echo "formatting: ${#files[@]} files as .clang-format says"
