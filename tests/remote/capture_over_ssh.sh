#!/usr/bin/env bash
# scripts/capture_on_hosts.sh with this machine as its own remote host: an sshd of the test's own
# on 127.0.0.1 (a free port, throwaway host and client keys in a temporary folder, nothing read
# from or written to ~/.ssh or the system's sshd configuration), GNU parallel running the chunks
# over it, copying the program and data there first (--copy). The joined video's manifest must
# be a one-process capture's, and its two streams as long as the range.
#
#   tests/remote/capture_over_ssh.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: capture_over_ssh.sh BUILD_DIR}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
for program in /usr/sbin/sshd ssh ssh-keygen parallel rsync ffprobe; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed (scripts/setup.sh installs it)"; exit 77; }
done

work=$(mktemp -d)
sshd_pid=
cleanup() {
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
chmod 600 "$work/authorized_keys"
# sshd, run as root, wants its privilege separation folder (Debian's service makes it at start).
[ "$(id -u)" = 0 ] && [ ! -d /run/sshd ] && mkdir -p -m 0755 /run/sshd

started=0
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  cat > "$work/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
AllowUsers $(id -un)
CONFIG
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
  sshd_pid=$!
  cat > "$work/ssh_config" <<CONFIG
Host 127.0.0.1
  Port $port
  User $(id -un)
  IdentityFile $work/client_key
  IdentitiesOnly yes
  UserKnownHostsFile $work/known_hosts
  StrictHostKeyChecking accept-new
  BatchMode yes
  ConnectTimeout 5
CONFIG
  for wait in $(seq 50); do
    ssh -F "$work/ssh_config" 127.0.0.1 true 2>/dev/null && { started=1; break; }
    kill -0 "$sshd_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$started" = 1 ] && break
  kill "$sshd_pid" 2>/dev/null; wait "$sshd_pid" 2>/dev/null || true
  sshd_pid=
done
[ "$started" = 1 ] || { cat "$work/sshd.log"; echo "FAIL: the test's sshd did not start"; exit 1; }

# Two job slots on the one host; the program and data copied to a folder of the test's own.
echo "2/127.0.0.1" > "$work/hosts"
range=(--size 64x48 --fps 10 --from 1 --to 3.5)
HOME=$work "$repo/scripts/capture_on_hosts.sh" --sshloginfile "$work/hosts" --ssh "ssh -F $work/ssh_config" \
  --build "$build" --copy --remote-dir "$work/remote" --chunks 3 --video "$work/joined.mp4" -- "${range[@]}"

"$build/bin/tharnovelle-capture" --data "$build/show" "${range[@]}" --video "$work/one.mp4" --manifest "$work/one.txt"
"$build/bin/tharnovelle-capture" --compare "$work/one.txt" "$work/joined.mp4.manifest.txt"
[ -x "$work/remote/bin/tharnovelle-capture" ] || { echo "FAIL: --copy did not put the program on the host"; exit 1; }
[ ! -e "$work/joined.mp4.parts" ] || { echo "FAIL: the chunks were left after the join"; exit 1; }
[ -z "$(find "$work/remote/work" -type f 2>/dev/null)" ] || { echo "FAIL: chunks left on the host"; exit 1; }
frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$work/joined.mp4")
[ "$frames" = 26 ] || { echo "FAIL: $frames frames in the joined video, not 26"; exit 1; }
for stream in v:0 a:0; do
  seconds=$(ffprobe -v error -select_streams "$stream" -show_entries stream=duration -of csv=p=0 "$work/joined.mp4")
  awk -v s="$seconds" 'BEGIN { exit !(s > 2.6 - 0.1 && s < 2.6 + 0.1) }' ||
    { echo "FAIL: stream $stream lasts $seconds s, not 2.6"; exit 1; }
done

# A bad option is refused here, before any host.
if HOME=$work "$repo/scripts/capture_on_hosts.sh" --sshloginfile "$work/hosts" --build "$build" \
  --video "$work/x.mp4" -- --fps nan 2>"$work/err"; then
  echo "FAIL: a bad option was not refused"; exit 1
fi
grep -q "bad --fps nan" "$work/err" || { cat "$work/err"; echo "FAIL: no word on the bad option"; exit 1; }
echo "ok: 3 chunks over ssh to 127.0.0.1 joined into the one-process capture's frames and sound"
