#!/usr/bin/env bash
# Fails when the engine layer includes game code, or when the engine core includes another
# platform module: the layering of docs/ARCHITECTURE.md, checked on every test run.
set -u
src=${1:-$(dirname "$0")/../src}
status=0
game='game|core|missions|city|combat|vehicles|flight|helicopter|camera|ui|store|minigame'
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
[ $status -eq 0 ] && echo "layering ok"
exit $status
