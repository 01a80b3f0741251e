#!/usr/bin/env bash
# The main road, end to end: builds the demo's packs, serves them and the demo game server on loopback
# and runs the client twice against a fresh persistent folder. The first run asks for consent (an input
# script clicks OK), downloads, unpacks and hands over to Lua; the second finds nothing to download. In
# both, the demo's Lua plays a short session on the game server, whose address it reads from
# game_server.json beside the start-up manifest. A third run is the PC edition ("Windows", the app
# package of demo/app with demo/pc over it) against the PC account server kacct: its Lua signs in
# through SDKImpl.Login while an input script types into the login window. Each run prints what
# start-up and the session did; the script fails when a run does not reach Lua `Main`, is not welcomed
# by the game server, or, on PC, does not sign in and go through the user centre; when a run does not exit
# 0 or a server does not stop cleanly on its signal; and when any client or server log holds a sanitizer
# report (so a sanitized build, `scripts/demo.sh build/asan`, checks the whole road). Everything goes to
# <build>/demo-run.
set -euo pipefail
build=${1:-build/dev}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$build"
run="$bin/demo-run"
seconds=${DEMO_SECONDS:-40}

rm -rf "$run"
mkdir -p "$run"
cp -r "$root/demo/app" "$run/app"
# The PC edition's package: the same built-in resources, its own settings, the SDK's windows and
# application parameters.
cp -r "$root/demo/app" "$run/app-pc"
cp -r "$root/demo/pc/." "$run/app-pc/"

# Scripts enciphered under the build's script key, then packs, version file, start-up manifest and the
# app package's built-in packs (scrambled under the pack key).
"$bin/devtools/kscript" --settings "$root/demo/app/settings.json" "$root/demo/content" "$run/staged" >/dev/null
"$bin/devtools/kpack" --platform Android --patch-version "$(date +%s).1" \
    --app-package "$run/app" --builtin assets/audios/ --key "kestro-demo-pack-key" \
    --startup-manifest "$run/server/Ombrel/startup_manifest" --manifest-platform Android_paskin_drevo \
    --main-version 172 --resource-version 1 --define "demo" \
    "$run/staged" "$run/server/Ombrel/1" >"$run/kpack.txt"
echo "demo: $(wc -l <"$run/kpack.txt") packs built into $build/demo-run/server"
# The same content for the PC edition, whose bridge names its platform "EditorTest".
"$bin/devtools/kpack" --platform Windows --patch-version "$(date +%s).1" \
    --app-package "$run/app-pc" --builtin assets/audios/ --key "kestro-demo-pack-key" \
    --startup-manifest "$run/server/Ombrel/startup_manifest" --manifest-platform EditorTest \
    --main-version 172 --resource-version 1 --define "demo" \
    "$run/staged" "$run/server/Ombrel/1" >"$run/kpack-pc.txt"

servers=()
server_names=()  # each server's log is $run/<name>.log
stop_servers() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
    servers=()
    server_names=()
}
trap stop_servers EXIT
await_port() {
    for _ in $(seq 300); do [ -s "$1" ] && return 0; sleep 0.05; done
    return 1
}
# Reports of the sanitizers and of the client's own exit check.
faults='(AddressSanitizer|LeakSanitizer|ThreadSanitizer|UndefinedBehaviorSanitizer|runtime error:|outlived the engine)'
check_log() {
    if grep -qE "$faults" "$1"; then
        echo "demo: $(basename "$1") holds a fault report:"
        grep -E -A 30 "$faults" "$1" | head -n 60
        exit 1
    fi
}

"$bin/devtools/kres" --root "$run/server" --host 127.0.0.1 --port 0 --port-file "$run/port" >"$run/kres.log" 2>&1 &
servers+=($!)
server_names+=(kres)
await_port "$run/port" || { echo "demo: kres did not start"; cat "$run/kres.log"; exit 1; }
host="127.0.0.1:$(cat "$run/port")"
echo "demo: kres serving on $host"

# The game server stops with this script, or on its own well after the runs' time is up.
"$bin/devtools/kgame" --host 127.0.0.1 --port 0 --port-file "$run/game-port" --seconds $((${seconds%.*} * 2 + 60)) \
    >"$run/kgame.log" 2>&1 &
servers+=($!)
server_names+=(kgame)
await_port "$run/game-port" || { echo "demo: kgame did not start"; cat "$run/kgame.log"; exit 1; }
printf '{"host":"127.0.0.1","port":%d}\n' "$(cat "$run/game-port")" >"$run/server/Ombrel/game_server.json"
echo "demo: kgame serving on 127.0.0.1:$(cat "$run/game-port")"

# The PC account server, pointing the PC package at itself (its certificate and address).
"$bin/devtools/kacct" --settings "$run/app-pc/settings.json" --app-package "$run/app-pc" --host 127.0.0.1 \
    --port 0 --port-file "$run/account-port" >"$run/kacct.log" 2>&1 &
servers+=($!)
server_names+=(kacct)
await_port "$run/account-port" || { echo "demo: kacct did not start"; cat "$run/kacct.log"; exit 1; }
echo "demo: kacct serving the PC account API on 127.0.0.1:$(cat "$run/account-port")"

# One client run: its name, the app package, the persistent folder, then client options.
run_client() {
    local name=$1 app=$2 data=$3
    shift 3
    echo "demo: $name run"
    "$bin/app/kestro_client" --app-package "$app" --persistent "$data" --cache "$data.cache" \
        --resource-host "$host" --seconds "$seconds" --expect-lua "$@" >"$run/$name.log" 2>&1 || {
        echo "demo: the $name run failed; its log:"
        tail -n 40 "$run/$name.log"
        exit 1
    }
    check_log "$run/$name.log"
    grep -E '^(kestro_client|demo):' "$run/$name.log" | sed 's/^/  /'
}

client() {
    local name=$1
    shift
    run_client "$name" "$run/app" "$run/data" "$@"
    grep -q '^demo: game server welcome' "$run/$name.log" || {
        echo "demo: the $name run was not welcomed by the game server; its log:"
        tail -n 40 "$run/$name.log"
        echo "demo: kgame's log:"
        tail -n 20 "$run/kgame.log"
        exit 1
    }
}

# Each pattern must appear in the named run's log.
expect() {
    local name=$1
    shift
    for pattern in "$@"; do
        grep -Eq -- "$pattern" "$run/$name.log" || {
            echo "demo: the $name run never logged '$pattern'; its log:"
            tail -n 40 "$run/$name.log"
            exit 1
        }
    done
}

client first --input-script "$root/demo/input/player.txt"
# The first run's player (its input script) reached the input window, paused and resumed the app, and
# left with the back key through the native SDK.
expect first "^demo: list scrolled to" "^demo: Field echoes 'hello from the input script'" \
    "^demo: Field2 echoes 'and a second line'" "^demo: map zoomed to 3\." "^demo: held: [1-9][0-9]* repeat" \
    "^demo: Drag dropped on Drop" "^demo: the app went to the background" "^demo: the app is back" \
    "^demo: photo picked: 512x384" "^demo: voice message .* says 'see you at the gate'" \
    "^demo: location: 48\.2082, 16\.3738" "^demo: engine: font DemoProbe rebuilt its texture 1 time" \
    "DesktopActivity: the native SDK quits the app"
client second
grep -q "0 pack(s) downloaded" "$run/second.log" || { echo "demo: the second run downloaded packs"; exit 1; }

run_client pc "$run/app-pc" "$run/data-pc" --input-script "$root/demo/input/pc-login.txt"
grep -q '^demo: PC edition: user centre closed' "$run/pc.log" || {
    echo "demo: the PC run did not sign in and go through the user centre; its log:"
    tail -n 40 "$run/pc.log"
    echo "demo: kacct's log:"
    tail -n 20 "$run/kacct.log"
    exit 1
}

# The servers stop on their signal, each with exit status 0 and a clean log, and give their own account
# of the runs.
for i in "${!servers[@]}"; do
    name=${server_names[$i]}
    kill "${servers[$i]}" 2>/dev/null || true
    status=0
    wait "${servers[$i]}" || status=$?
    [ "$status" -eq 0 ] || { echo "demo: $name ended with status $status; its log:"; tail -n 40 "$run/$name.log"; exit 1; }
    check_log "$run/$name.log"
done
servers=()
server_names=()
grep -E '^kacct:' "$run/kacct.log" | sed 's/^/  /'
echo "demo: ok"
