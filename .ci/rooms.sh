# Shell functions that make Debian roots with mmdebstrap and keep them in NEWMAIN_ROOM_CACHE
# (/var/cache/newmain/clean-room), run commands in them, and check what those show: sourced, not run,
# as root.
#   make_room RELEASE PACKAGES [ARCHITECTURE]    sets room to the root's folder ($room/root), made if need
#                                               be, of this machine's architecture unless given another
#                                               (whose programs QEMU then runs, through binfmt_misc)
#   in_room COMMAND [ARGUMENT...], check_room NAME PACKAGE..., check_output FILE NAME   (below)
# A root is made again when its packages or sources change, and when it is a week old, so that it
# keeps up with Debian's updates.
# shellcheck shell=bash

# shellcheck source=scripts/apt-functions.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/apt-functions.sh"
((EUID == 0)) || fail "run me as root: I make Debian roots with mmdebstrap"
room_cache=${NEWMAIN_ROOM_CACHE:-/var/cache/newmain/clean-room}
install_missing mmdebstrap bubblewrap
room_mirror=$(debian_mirror)
[[ -n $room_mirror ]] || fail "no apt source for this release found, so no mirror to make Debian roots from"

make_room() {
    local release=$1 packages=$2 architecture=${3:-$(dpkg --print-architecture)} key
    local sources=("deb $room_mirror $1 main")
    local options=(--variant=apt --dpkgopt=force-unsafe-io --include="$packages" --architectures="$architecture")
    if [[ $release == sid ]]; then
        # Unstable has no updates suite, and the mirror may serve it with a Release file past its
        # Valid-Until date between two of its runs.
        options+=(--aptopt='Acquire::Check-Valid-Until "false"')
    else
        sources+=("deb $room_mirror $release-updates main")
    fi
    key=$(printf '%s\n' "${sources[@]}" "${options[@]}" | sha256sum | cut -c1-16)
    room=$room_cache/$release-$architecture-$key
    # A week-old root goes, this one or any other left from other packages or sources.
    mkdir -p "$room_cache"
    find "$room_cache" -mindepth 2 -maxdepth 2 -name made -mtime +6 -printf '%h\0' | xargs -0r rm -rf
    if [[ ! -e $room/made ]]; then
        mkdir -p "$room"
        mmdebstrap "${options[@]}" "$release" "$room/root" "${sources[@]}" </dev/null
        # Where the builder's files are mounted.
        mkdir "$room/root/work"
        touch "$room/made"
    fi
}

# Runs a command (bash -c's arguments) in a room, the root ROOM or else $room/root: as $builder (the user
# account newmain-builder, unless the caller names another), with the room read-only and only the
# folder $work (the caller's) writable, at /work; or with ROOT=1 as root in a room of its own (a copy).
# No network in either. bwrap is given room_options too, the known-bad rooms' of .ci/prove-checks.
builder=newmain-builder
room_options=()
in_room() {
    local root=${ROOM:-$room/root}
    local sandbox=(bwrap --bind "$work" /work --proc /proc --dev /dev --tmpfs /tmp --unshare-all
                   --die-with-parent --clearenv --setenv PATH /usr/local/bin:/usr/bin:/bin
                   --setenv LANG C.UTF-8 --setenv HOME /work/home --chdir "/work/${TREE:-}"
                   "${room_options[@]}")
    if [[ ${ROOT:-} == 1 ]]; then
        # As sudo would run it: root's own PATH.
        "${sandbox[0]}" --bind "$root" / "${sandbox[@]:1}" \
            --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$@"
    else
        runuser -u "$builder" -- "${sandbox[0]}" --ro-bind "$root" / "${sandbox[@]:1}" bash -c "$@"
    fi
}


# Fails, saying why, unless the room (as in_room runs in it, named by $1) can prove what the README
# asks of a fresh machine: it holds none of the packages given (the set-up's), no sudo, and no way to
# the network.
check_room() {
    local name=$1 lacks=() mirror_host=${room_mirror#*://}
    mirror_host=${mirror_host%%/*}
    shift
    # shellcheck disable=SC2016 # for the room's shell to expand
    in_room '! dpkg-query -W -f="\${Package}:\${Architecture} \${Status}\n" "$@" 2>/dev/null | grep -q " installed$"' \
        -- "$@" || lacks+=("holds packages of the machine set-up's")
    in_room '! command -v sudo >/dev/null' || lacks+=("holds sudo")
    in_room '! (exec 3<>/dev/tcp/'"$mirror_host"'/80) 2>/dev/null' || lacks+=("reaches the network")
    ((${#lacks[@]} == 0)) || fail "$name $(printf '%s, ' "${lacks[@]}")so it proves nothing"
}

# What a command in a room leaves in the room's temporary folder or the builder's home, each file, folder
# or dot-file a line "left behind: PATH": for the room's shell to run after the command.
# shellcheck disable=SC2016,SC2034 # for the room's shell to expand, in the scripts that source this
left_behind='for left in /tmp/* /tmp/.[!.]* /work/home/* /work/home/.[!.]*; do
    [ ! -e "$left" ] || echo "left behind: $left"
done'

# Fails unless a command's output in a room, kept in the file $1, shows nothing left in the room's
# temporary folder or the builder's home (left_behind's lines) and no warning of CMake's or a
# compiler's; $2 names the command.
check_output() {
    ! grep -q '^left behind: ' "$1" || fail "$2 left files outside the build tree"
    ! grep -E '^CMake [A-Za-z() ]*Warning|: warning: ' "$1" || fail "$2 printed a warning"
}
