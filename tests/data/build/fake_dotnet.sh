#!/bin/sh
# A stand-in for the .NET command-line tool in tests. It never reads its arguments; the test
# tells it what to do through the environment:
#   FAKE_DOTNET_ARGS_FILE    each run appends its arguments there, one a line, then "--"
#   FAKE_DOTNET_PUBLISH_DIR  folder in which the files below are written
#   FAKE_DOTNET_FILES        paths relative to that folder, one a line; each file holds its path
#   FAKE_DOTNET_OUTPUT_FILE  a file whose bytes are printed as they are
#   FAKE_DOTNET_EXIT         exit code (0 when unset)
#   FAKE_DOTNET_HANG         "1": never ends on its own
if [ -n "$FAKE_DOTNET_ARGS_FILE" ]; then
    printf '%s\n' "$@" -- >> "$FAKE_DOTNET_ARGS_FILE"
fi
if [ -n "$FAKE_DOTNET_PUBLISH_DIR" ] && [ -n "$FAKE_DOTNET_FILES" ]; then
    printf '%s\n' "$FAKE_DOTNET_FILES" | while IFS= read -r relative; do
        [ -n "$relative" ] || continue
        mkdir -p "$(dirname "$FAKE_DOTNET_PUBLISH_DIR/$relative")"
        printf '%s' "$relative" > "$FAKE_DOTNET_PUBLISH_DIR/$relative"
    done
fi
if [ -n "$FAKE_DOTNET_OUTPUT_FILE" ]; then
    cat "$FAKE_DOTNET_OUTPUT_FILE"
fi
if [ "$FAKE_DOTNET_HANG" = "1" ]; then
    exec sleep 3600
fi
exit "${FAKE_DOTNET_EXIT:-0}"
