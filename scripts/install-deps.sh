#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, and any named as arguments (the
# browser build's); does nothing when all are present.
# When another package manager holds apt's or dpkg's lock it waits for it, up to
# COMMANDO_APT_WAIT seconds (default 600), then gives up with a message.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git clang-14
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  libbullet-dev librecast-dev libglm-dev libstb-dev libpng-dev libjpeg62-turbo-dev
  libsdl2-dev libimgui-dev libgl-dev libgl1-mesa-dri xvfb xauth xdotool fonts-dejavu-core
  python3 clang-14 libclang-rt-14-dev "$@"
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

# apt and dpkg take fcntl locks on these files; /proc/locks names the process that holds one.
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock)
lock_holder() {
  local f inode pid
  for f in "${locks[@]}"; do
    [[ -e $f ]] || continue
    inode=$(stat -c %i "$f")
    pid=$(awk -v inode="$inode" '$2 != "->" && $6 ~ (":" inode "$") { print $5; exit }' /proc/locks)
    if [[ -n $pid ]]; then
      echo "$pid $f"
      return 0
    fi
  done
  return 1
}
wait_for_apt() {
  local limit=${COMMANDO_APT_WAIT:-600} waited=0 holder told=0
  while holder=$(lock_holder); do
    if ((waited >= limit)); then
      echo "install-deps: gave up after ${limit} s: process ${holder% *} still holds ${holder#* }." >&2
      echo "install-deps: run this again once that package manager has finished (or set COMMANDO_APT_WAIT)." >&2
      exit 1
    fi
    if ((!told)); then
      echo "install-deps: another package manager ($(ps -o comm= -p "${holder% *}" 2>/dev/null || echo "process ${holder% *}")) holds ${holder#* }; waiting up to ${limit} s"
      told=1
    fi
    sleep 2
    waited=$((waited + 2))
  done
  if ((told)); then echo "install-deps: the lock is free after ${waited} s"; fi
}

echo "installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
wait_for_apt
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="${COMMANDO_APT_WAIT:-600}" update
wait_for_apt
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="${COMMANDO_APT_WAIT:-600}" \
  install -y --no-install-recommends "${missing[@]}"
