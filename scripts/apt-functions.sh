# Shell functions for the scripts that install Debian packages with apt, or read Debian's archive:
# sourced, not run. Those that install expect root; while another program holds apt's or dpkg's lock (as
# a fresh cloud machine's own updates do at boot), they wait for it, for at most NEWMAIN_LOCK_WAIT
# seconds (600).
# shellcheck shell=bash

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

export DEBIAN_FRONTEND=noninteractive
lock_wait=${NEWMAIN_LOCK_WAIT:-600}
apt_options=(-q -o "DPkg::Lock::Timeout=$lock_wait")

# apt-get update is held back while another program holds the package lists' lock, which apt's own
# timeout does not cover (it is dpkg's).
apt_updated=false
apt_update() {
    local waited=0
    $apt_updated && return
    while lslocks --noheadings --output PATH | grep -qx /var/lib/apt/lists/lock; do
        ((waited < lock_wait)) || fail "another program still holds apt's package lists; let it finish, then run me again"
        ((waited % 60 != 0)) || echo "${0##*/}: another program holds apt's package lists; waiting for it" >&2
        sleep 5
        waited=$((waited + 5))
    done
    apt-get "${apt_options[@]}" update || fail "apt-get update failed: are Debian's package servers reachable?"
    apt_updated=true
}

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Installs those of the given packages that are missing, without what they merely recommend.
install_missing() {
    local missing=() package
    for package in "$@"; do
        installed "$package" || missing+=("$package")
    done
    if ((${#missing[@]} > 0)); then
        apt_update
        apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}" ||
            fail "could not install: ${missing[*]}"
    fi
}

# What the README asks of a fresh machine, and all that the clean rooms hold.
# shellcheck disable=SC2034 # for the scripts that source this
readme_packages=(build-essential cmake libgtest-dev git file)

# The packages that the machine set-up adds to a fresh machine (machine-packages), one per line.
machine_packages() {
    sed 's/#.*//' "$(dirname "${BASH_SOURCE[0]}")/machine-packages" | tr -s ' \t' '\n' | grep -v '^$'
}

# The Debian releases that newmain is built and proven for, oldest first: the clean rooms prove the
# README's commands in each, and a machine that one of them carries gets a Debian package.
# shellcheck disable=SC2034 # for the scripts that source this
debian_releases=(bookworm trixie sid)

# The architectures that RELEASE carries, one per line, from its Release file on this machine's mirror,
# checked against Debian's archive keys.
release_architectures() {
    local release=$1 mirror file
    mirror=$(debian_mirror)
    [[ -n $mirror ]] || fail "no apt source for this release found, so no mirror to read $release's Release file from"
    file=$(mktemp)
    if ! /usr/lib/apt/apt-helper download-file "$mirror/dists/$release/InRelease" "$file" >/dev/null ||
        ! gpgv --keyring /usr/share/keyrings/debian-archive-keyring.gpg "$file" 2>/dev/null; then
        rm -f "$file"
        fail "could not read $release's Release file from $mirror"
    fi
    sed -n 's/^Architectures: //p' "$file" | tr ' ' '\n' | grep -vx all
    rm -f "$file"
}

# The oldest of newmain's Debian releases that carries each architecture, as "ARCHITECTURE RELEASE"
# lines, from the releases' own Release files: what a Debian package for the machine is made for.
oldest_debian_releases() {
    local release architecture
    local -A seen=()
    for release in "${debian_releases[@]}"; do
        while read -r architecture; do
            if [[ -z ${seen[$architecture]:-} ]]; then
                seen[$architecture]=1
                echo "$architecture $release"
            fi
        done < <(release_architectures "$release")
    done
}

# The mirror that this machine takes the release's own packages from: find_debian_mirror asks apt
# (which takes seconds) and keeps the answer in debian_mirror_found, for this shell and those it
# starts; debian_mirror says it, asking apt unless a shell has already.
find_debian_mirror() {
    local codename
    if [[ -z ${debian_mirror_found:-} ]]; then
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        debian_mirror_found=$(LC_ALL=C apt-cache policy |
            sed -n "s|^ *[0-9]\+ \([^ ]\+\) $codename/main amd64 Packages\$|\1|p" | head -n 1)
    fi
}
debian_mirror() {
    find_debian_mirror
    echo "$debian_mirror_found"
}

# Downloads the Debian package PACKAGE of RELEASE for ARCHITECTURE from this machine's mirror into the
# folder DIR, checked against Debian's archive keys as apt checks any, without adding the release or the
# architecture to this machine's own apt: apt works for it in a folder of its own, which then goes.
#   fetch_debian_package RELEASE ARCHITECTURE PACKAGE DIR
fetch_debian_package() {
    local release=$1 architecture=$2 package=$3 dir=$4 state mirror options
    mirror=$(debian_mirror)
    [[ -n $mirror ]] || fail "no apt source for this release found, so no mirror to fetch $package from"
    state=$(mktemp -d)
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $release main" >"$state/sources.list"
    options=(-q -o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o Dir::State::Status=/dev/null
             -o "APT::Architecture=$architecture" -o "APT::Architectures::=$architecture")
    # apt's own user fetches into the folder, as into its cache.
    chmod 755 "$state"
    chown _apt "$state" 2>/dev/null || true
    if ! apt-get "${options[@]}" update >/dev/null ||
        ! (cd "$state" && apt-get "${options[@]}" download "$package" >/dev/null); then
        rm -rf "$state"
        fail "could not fetch $package for $architecture from $release"
    fi
    mv "$state"/"${package}"_*.deb "$dir"/
    rm -rf "$state"
}
