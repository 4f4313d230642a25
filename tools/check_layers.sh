#!/usr/bin/env bash
# The layering of docs/ARCHITECTURE.md, checked on every test run. Fails when the engine layer
# includes game code, when the engine core includes another platform module, when a game folder
# includes a tool (only the program in game/ runs them), or when game folders include each other
# in a circle (each circle found is printed, e.g. "core -> missions -> core").
set -u
src=${1:-$(dirname "$0")/../src}
if [ ! -d "$src/platform" ]; then
    echo "no source tree at $src (it has no platform/)"
    exit 2
fi
status=0
game='game|core|missions|city|combat|vehicles|flight|helicopter|camera|ui|store|minigame|tools'
if hits=$(grep -rnE "#include \"($game)/" "$src/platform"); then
    echo "src/platform includes game code:"
    echo "$hits"
    status=1
fi
if hits=$(grep -rnE '#include "platform/' "$src/platform/engine" | grep -v '#include "platform/engine/'); then
    echo "src/platform/engine includes another platform module:"
    echo "$hits"
    status=1
fi

# Every "folder includes folder" pair among the game folders, one "from to" a line.
edges=$(for folder in ${game//|/ }; do
    [ -d "$src/$folder" ] || continue
    grep -rhoE "^[[:space:]]*#include \"($game)/" --include='*.h' --include='*.cpp' "$src/$folder" |
        sed -E 's/.*"([^/]*)\/.*/\1/' | sort -u | grep -vx "$folder" | sed "s/^/$folder /"
done)

if hits=$(for folder in ${game//|/ }; do
    [ "$folder" != game ] && [ "$folder" != tools ] && [ -d "$src/$folder" ] &&
        grep -rnE '#include "tools/' "$src/$folder"
done); [ -n "$hits" ]; then
    echo "a game folder includes a tool:"
    echo "$hits"
    status=1
fi

# Depth-first search over the pairs; a pair back to a folder still on the path closes a circle.
if circles=$(echo "$edges" | awk '
    function note(folder) { if (!(folder in seen)) { seen[folder]; folders[++count] = folder } }
    NF == 2 { next_of[$1] = next_of[$1] " " $2; note($1); note($2) }
    function visit(folder,    n, targets, i, target, k, circle) {
        state[folder] = 1
        path[++depth] = folder
        n = split(next_of[folder], targets, " ")
        for (i = 1; i <= n; i++) {
            target = targets[i]
            if (state[target] == 1) {
                for (k = depth; path[k] != target; k--)
                    ;
                circle = path[k]
                for (k++; k <= depth; k++)
                    circle = circle " -> " path[k]
                print circle " -> " target
            } else if (state[target] == 0) {
                visit(target)
            }
        }
        depth--
        state[folder] = 2
    }
    END { for (i = 1; i <= count; i++) if (state[folders[i]] == 0) visit(folders[i]) }'); [ -n "$circles" ]; then
    echo "game folders include each other in a circle:"
    echo "$circles"
    status=1
fi
[ $status -eq 0 ] && echo "layering ok"
exit $status
