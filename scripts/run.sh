#!/usr/bin/env bash
# Builds tamberly and starts it. Where no SDK is named (ANDROID_SDK_HOME, ANDROID_HOME,
# ANDROID_SDK_ROOT) and none is in ~/Android/Sdk, it starts on a demo SDK whose sdkmanager is
# the test suite's stand-in, so that there is a real tree to look at.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools
cmake --preset release >/dev/null
cmake --build --preset release --target tamberly sdkmanager-standin

if [ -z "${ANDROID_SDK_HOME:-}${ANDROID_HOME:-}${ANDROID_SDK_ROOT:-}" ] \
    && [ ! -e "$HOME/Android/Sdk/cmdline-tools" ] && [ ! -e "$HOME/Android/Sdk/tools" ]; then
    demo="$PWD/build/release/demo-sdk"
    if [ ! -f "$demo/.standin/catalogue" ]; then
        mkdir -p "$demo/cmdline-tools/latest/bin" "$demo/.standin"
        cp tests/standin/demo-catalogue.tsv "$demo/.standin/catalogue"
        for text in tests/standin/demo-licences/*; do
            cp "$text" "$demo/.standin/licence-$(basename "$text")"
        done
        # Slow enough to watch the progress of an install; licences asked for until accepted.
        printf 'step-ms=250\ndelay-ms=400\nlicences=1\n' > "$demo/.standin/control"
    fi
    install -m 755 build/release/bin/sdkmanager-standin "$demo/cmdline-tools/latest/bin/sdkmanager"
    echo "No SDK named: using the demo SDK in $demo"
    export ANDROID_SDK_HOME="$demo"
fi
exec build/release/bin/tamberly "$@"
