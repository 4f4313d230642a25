# Plays one scripted run of the game, headless, from a fresh profile, into the folder OUT: the
# state dump (dump.json), the profile (profile.db) and everything the game printed (out.txt).
# Run as `cmake -D GAME=... -D SCENE=... -D SCRIPT=... -D SECONDS=... -D OUT=... -P` by the
# setup test of a scripted run; fails, showing what the game printed, when the game fails.
foreach(var GAME SCENE SCRIPT SECONDS OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "PlayScriptedRun: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
    COMMAND "${GAME}" --headless --scene "${SCENE}" --seconds "${SECONDS}" --script "${SCRIPT}"
            --profile "${OUT}/profile.db" --dump "${OUT}/dump.json"
    OUTPUT_FILE "${OUT}/out.txt" ERROR_FILE "${OUT}/out.txt" RESULT_VARIABLE code)
if(NOT code STREQUAL "0")
    file(READ "${OUT}/out.txt" printed)
    message(FATAL_ERROR "the game's run of ${SCRIPT} in ${SCENE} failed (${code}):\n${printed}")
endif()
