#!/usr/bin/env bash
# The show captured on several machines: the range split into chunks (tharnovelle-capture --plan),
# each chunk captured on whichever host has a free job slot (GNU parallel over SSH, with
# --sshloginfile; parallel does the scheduling, the copying there and back, and the clean-up),
# every chunk's manifest and sound checked and the chunks joined into one video here
# (tharnovelle-capture --join), the video copied as it is and the sound encoded once.
#
#   scripts/capture_on_hosts.sh --sshloginfile FILE --video OUT.mp4 [--chunks N] [--build DIR]
#                               [--remote-dir DIR] [--copy] [--ssh COMMAND] [--manifest FILE]
#                               [-- CAPTURE OPTIONS…]
#
#   --sshloginfile FILE  GNU parallel's list of hosts, one a line: [JOBS/][USER@]HOST (":" is this
#                        machine); JOBS is how many chunks a host takes at once (default: its cores)
#   --video OUT          the joined video (.mp4, .mkv or .mov, as for tharnovelle-capture)
#   --chunks N           how many chunks (default: 4 a host); more chunks spread better, each one
#                        replays the show from its start until the seeking capture lands
#   --build DIR          the build here (default: build): bin/tharnovelle-capture and show/
#   --remote-dir DIR     where each host holds bin/tharnovelle-capture and show/ (default: the
#                        build's own absolute path, as when every host mounts or rsyncs the same
#                        tree; with --copy: .tharnovelle-capture in the remote home)
#   --copy               first copy the program and the show's data to --remote-dir on every host
#                        (once, by parallel --nonall --basefile); the hosts need Debian 12 with the
#                        libraries of scripts/setup.sh and ffmpeg
#   --ssh COMMAND        the ssh command parallel runs (default: ssh), e.g. "ssh -F my_config"
#   --manifest FILE      the joined manifest (default: OUT.manifest.txt)
#   CAPTURE OPTIONS      --size, --fps, --from, --to, --supersample, --codec, --crf, --preset
#
# Each host needs SSH login without a password (keys), ffmpeg, rsync, and the program and data at
# --remote-dir. The chunks come back into OUT.parts here, which is removed once the video is
# joined; a run stopped part way leaves it, and the next run makes only the chunks it lacks.
set -euo pipefail

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 2; }
die() { echo "capture_on_hosts: $*" >&2; exit 2; }

sshloginfile= video= chunks= build=build remote_dir= copy=0 ssh_command=ssh manifest=
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sshloginfile) sshloginfile=${2:?}; shift 2 ;;
    --video) video=${2:?}; shift 2 ;;
    --chunks) chunks=${2:?}; shift 2 ;;
    --build) build=${2:?}; shift 2 ;;
    --remote-dir) remote_dir=${2:?}; shift 2 ;;
    --copy) copy=1; shift ;;
    --ssh) ssh_command=${2:?}; shift 2 ;;
    --manifest) manifest=${2:?}; shift 2 ;;
    --) shift; options=("$@"); break ;;
    -h|--help) usage ;;
    *) die "unknown option $1 (see --help)" ;;
  esac
done
[ -n "$sshloginfile" ] && [ -n "$video" ] || die "--sshloginfile and --video are needed (see --help)"
[ -r "$sshloginfile" ] || die "cannot read $sshloginfile"
command -v parallel >/dev/null || die "needs GNU parallel (on Debian: apt-get install parallel)"
case "${chunks:-4}" in ''|*[!0-9]*|0) die "--chunks takes a number above 0, not $chunks" ;; esac
for option in "${options[@]}"; do
  case "$option" in
    --out|--wav|--manifest|--video|--jobs|--log|--data|--chunk|--join|--plan|--progress-fd|--segment|--png)
      die "$option is this script's to set, or does not go with a capture on hosts" ;;
  esac
done

build=$(cd "$build" && pwd)
capture=$build/bin/tharnovelle-capture
[ -x "$capture" ] && [ -d "$build/show" ] || die "no build with show data in $build (run scripts/setup.sh)"
hosts=$(grep -cv '^[[:space:]]*\(#\|$\)' "$sshloginfile" || true)
[ "$hosts" -gt 0 ] || die "$sshloginfile lists no host"
chunks=${chunks:-$((4 * hosts))}
video=$(realpath -m -- "$video")
manifest=$(realpath -m -- "${manifest:-$video.manifest.txt}")
extension=.${video##*.}
if [ -z "$remote_dir" ]; then
  if [ "$copy" = 1 ]; then remote_dir=.tharnovelle-capture; else remote_dir=$build; fi
fi
parts=$video.parts
mkdir -p "$parts"
cd "$parts"

# The plan: one line a chunk, NAME FROM TO; the capture checks the options here, before any host.
"$capture" --data "$build/show" "${options[@]}" --plan "$chunks" > plan.txt

parallel_common=(--will-cite --sshloginfile "$sshloginfile" --ssh "$ssh_command")
if [ "$copy" = 1 ]; then
  # Once a host: the program and the data, as one archive that parallel sends and removes.
  tar -cf tharnovelle-bundle.tar -C "$build" bin/tharnovelle-capture show
  parallel "${parallel_common[@]}" --nonall --basefile tharnovelle-bundle.tar --cleanup \
    "mkdir -p $(printf '%q' "$remote_dir") && tar -xf tharnovelle-bundle.tar -C $(printf '%q' "$remote_dir")"
  rm -f tharnovelle-bundle.tar
fi

# Each chunk not yet here, where a job slot is free, run in DIR/work beside the program and data;
# its files come back here. -q passes every argument to the remote shell quoted, so no option or
# name is read as shell syntax there.
missing=()
while read -r name from to; do
  [ -f "$name.txt" ] && grep -q '^frames ' "$name.txt" && [ -f "$name.wav" ] && [ -f "$name$extension" ] && continue
  missing+=("$name $from $to")
done < plan.txt
if [ ${#missing[@]} -gt 0 ]; then
  printf '%s\n' "${missing[@]}" |
    parallel "${parallel_common[@]}" --colsep ' ' --wd "$remote_dir/work" --cleanup \
      --return '{1}.txt' --return '{1}.wav' --return "{1}$extension" --halt now,fail=1 -q \
      ../bin/tharnovelle-capture --data ../show "${options[@]}" --from '{2}' --to '{3}' \
      --chunk --manifest '{1}.txt' --wav '{1}.wav' --video "{1}$extension"
fi

# Every chunk's manifest, sound and video checked, then joined.
"$capture" --data "$build/show" "${options[@]}" --join "$parts" --video "$video" --manifest "$manifest"
cd /
rm -rf -- "$parts"
echo "capture_on_hosts: $video ($(grep -c '^frame ' "$manifest") frames from $chunks chunks on $hosts hosts)"
