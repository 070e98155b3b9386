#!/usr/bin/env bash
# Fails when a source file is not formatted as .clang-format says, or breaks an include rule the
# compiler cannot see.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
                                          'tools/*.h' 'tools/*.cpp' 'bench/*.h' 'bench/*.cpp')
else
    mapfile -t files < <(find src tests tools bench -name '*.h' -o -name '*.cpp')
fi
status=0
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Not formatted: run clang-format -i on the files above." >&2
    status=1
fi
# A relative path out of a folder would get past the per-folder include roots.
if grep -n '#include *"\.\./' "${files[@]}"; then
    echo "Include through the folder's library (\"folder/File.h\"), not a relative path." >&2
    status=1
fi
# Qt Core's include root also holds the widget modules' folders.
if grep -nE '#include *<Qt(Gui|Widgets|PrintSupport)/' src/data -r; then
    echo "The data layer uses Qt Core only." >&2
    status=1
fi
exit $status
