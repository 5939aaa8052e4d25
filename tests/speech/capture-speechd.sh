#!/usr/bin/env bash
# Starts a speech-dispatcher of its own that writes down what it is asked to say, for
# tests without a sound card. Everything lives in FOLDER: a fresh HOME and XDG folders
# (nothing of the machine's configuration is used), the socket
# FOLDER/run/speech-dispatcher/speechd.sock, the daemon's pid in FOLDER/daemon.pid, and
# FOLDER/said.txt, where each message adds "LANGUAGE|TEXT" when it starts and
# "end|TEXT" when it has been spoken SECONDS later (a cancelled one never ends).
#
#   tests/speech/capture-speechd.sh FOLDER [SECONDS]
#
# Exit status 77 when speech-dispatcher is not installed, 1 when it did not start.
set -euo pipefail

dir=$(realpath "${1:?usage: capture-speechd.sh FOLDER [SECONDS]}")
seconds=${2:-0.2}
command -v speech-dispatcher >/dev/null || exit 77
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || exit 77

mkdir -p "$dir/home" "$dir/config/speech-dispatcher/modules" "$dir/run" "$dir/log"
chmod 700 "$dir/run"
: >"$dir/said.txt"
conf="$dir/config/speech-dispatcher"
# The generic module needs an audio method that can start without a sound server.
cat >"$conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$dir/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "en"
CONF
# One message is one command: split only at "^", which no sentence holds (the module
# takes its delimiters literally), and UTF-8 kept for Hungarian.
cat >"$conf/modules/capture.conf" <<CONF
GenericExecuteSynth "D=\"\$DATA\"; printf '%s|%s\\\\n' \"\$LANGUAGE\" \"\$D\" >> $dir/said.txt; sleep $seconds; printf 'end|%s\\\\n' \"\$D\" >> $dir/said.txt"
GenericLanguage "hu" "hu" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericDelimiters "^"
GenericMaxChunkLength 100000
AddVoice "hu" "MALE1" "hu"
AddVoice "en" "MALE1" "en"
CONF

env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" \
  XDG_RUNTIME_DIR="$dir/run" setsid speech-dispatcher -s -t 0 -C "$conf" \
  >"$dir/daemon.out" 2>&1 </dev/null &
echo $! >"$dir/daemon.pid"
for _ in $(seq 100); do
  [ -S "$dir/run/speech-dispatcher/speechd.sock" ] && exit 0
  kill -0 "$(cat "$dir/daemon.pid")" 2>/dev/null || break
  sleep 0.05
done
cat "$dir/daemon.out" "$dir/log/speech-dispatcher.log" >&2 2>/dev/null || true
echo "speech-dispatcher did not start" >&2
exit 1
