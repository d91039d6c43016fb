#!/usr/bin/env bash
# Installs what every lane, package and the benchmark need on a Debian 12 machine that has what the
# README asks of a fresh one: the packages in scripts/machine-packages. Run it as root; running it
# again changes nothing. Besides installing packages, it changes the machine's settings where it must,
# and says so as it does: it adds the i386 architecture to dpkg, adds the release's backports to apt's
# sources (for QEMU 10), generates the French locale (fr_FR.UTF-8), gives dpkg-shlibdeps the symbols
# of the Debian C libraries that cross-built packages depend on (in /etc/dpkg/symbols), and registers
# QEMU with binfmt_misc for every machine that it emulates, i386 too on a kernel that cannot run i386
# programs; and it makes a root of Debian unstable for the document validators that Debian 12 lacks
# (in /var/cache/newmain).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=scripts/apt-functions.sh
. apt-functions.sh

((EUID == 0)) || fail "run me as root: I install packages and may register an emulator"
. /etc/os-release
wine32_loader=/usr/lib/wine/wine

# QEMU comes from the backports, below.
mapfile -t packages < <(machine_packages | grep -vx qemu-user-static)

# The 32-bit Wine is an i386 package, so dpkg has to accept that architecture first.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup-machine: adding the i386 architecture to dpkg"
    dpkg --add-architecture i386
    apt_updated=false
fi
install_missing "${packages[@]}"

# CI builds a release in French too, so that no check may depend on the builder's language.
if ! locale -a | grep -qx fr_FR.utf8; then
    echo "setup-machine: generating the French locale, fr_FR.UTF-8"
    localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi

# QEMU's user-mode emulator runs the programs built for other Linux machines. Bookworm's QEMU 7.2
# mishandles MAP_FIXED_NOREPLACE for the emulated process, which turns every start of a 32-bit Wine
# program (below) into a minute of mmap calls; the backported 10.x starts one in a fraction of a second.
minimum_qemu=1:10
backports=${VERSION_CODENAME}-backports
qemu_version=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || true)
if [[ -z $qemu_version ]] || dpkg --compare-versions "$qemu_version" lt "$minimum_qemu"; then
    if ! grep -rqs -- "$backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
        apt_update
        # Take the backports from the same mirror as the release itself.
        mirror=$(debian_mirror)
        [[ -n $mirror ]] || fail "no apt source for $VERSION_CODENAME/main found, so no mirror for $backports"
        echo "setup-machine: adding $backports to apt's sources, in /etc/apt/sources.list.d/$backports.sources"
        cat >/etc/apt/sources.list.d/"$backports".sources <<SOURCES
Types: deb
URIs: $mirror
Suites: $backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt_updated=false
    fi
    apt_update
    apt-get "${apt_options[@]}" install -y --no-install-recommends -t "$backports" qemu-user-static ||
        fail "could not install qemu-user-static from $backports"
fi

# A cross-built Debian package depends on the C library that its machine's Debian release has, which
# dpkg-shlibdeps learns from that library's symbols, given to it in place of those of the cross
# compiler's copy (cmake/cpack_project_config.cmake): for each Linux machine of a cross compiler that
# the set-up installs, the symbols of libc6 for it in the oldest release that carries it, from this
# machine's mirror.
declare -A oldest_release=()
while read -r architecture release; do
    oldest_release[$architecture]=$release
done < <(oldest_debian_releases)
for triplet in $(machine_packages | sed -n 's/^g++-\(.*-linux-gnu[a-z0-9]*\)$/\1/p'); do
    architecture=$(dpkg-architecture -t "$triplet" -qDEB_HOST_ARCH)
    release=${oldest_release[$architecture]:-}
    [[ -n $release ]] || continue
    symbols=/etc/dpkg/symbols/libc6-$architecture-cross.symbols.$architecture
    [[ ! -e $symbols ]] || continue
    echo "setup-machine: giving dpkg-shlibdeps the symbols of $release's libc6 for $architecture, in $symbols"
    fetched=$(mktemp -d)
    fetch_debian_package "$release" "$architecture" libc6 "$fetched"
    mkdir -p "$(dirname "$symbols")"
    dpkg-deb --ctrl-tarfile "$fetched"/libc6_*.deb | tar -xO ./symbols >"$symbols.new"
    mv "$symbols.new" "$symbols"
    rm -rf "$fetched"
done

# QEMU runs the programs of other machines wherever the kernel is handed them (binfmt_misc), so that a
# Debian root of another machine (.ci/install-debian-package) runs its own programs: registered as
# systemd-binfmt registers them at boot, from the settings that qemu-user-static installs, where
# nothing has. Flag F opens the emulator now, so that it is found from inside any root later on.
binfmt=/proc/sys/fs/binfmt_misc
if [[ ! -e $binfmt/register ]]; then
    mount -t binfmt_misc binfmt_misc "$binfmt" || fail "cannot mount binfmt_misc at $binfmt"
fi
registered=0
for settings in /usr/lib/binfmt.d/qemu-*.conf; do
    name=$(cut -d : -f 2 "$settings")
    if [[ ! -e $binfmt/$name ]]; then
        cat "$settings" >"$binfmt/register" || fail "cannot register QEMU with binfmt_misc from $settings"
        registered=$((registered + 1))
    fi
done
((registered == 0)) ||
    echo "setup-machine: registered QEMU with binfmt_misc for the programs of $registered machines, until the next boot"

# Wine's 32-bit loader is itself an i386 program. A kernel built without 32-bit support (as some
# virtual machines' are) cannot start it, so there QEMU runs it instead.
runs_i386() {
    "$wine32_loader" --version >/dev/null 2>&1
}
if ! runs_i386; then
    emulator=/usr/bin/qemu-i386-static
    [[ -x $emulator ]] || fail "$emulator is missing although qemu-user-static is installed"
    # Hand i386 ELF executables to the emulator.
    if [[ ! -e $binfmt/qemu-i386 ]]; then
        echo "setup-machine: registering $emulator with binfmt_misc for i386 programs, until the next boot"
        # ELF, 32-bit, little-endian, an executable or shared object, machine i386 (3).
        magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        printf ':qemu-i386:M::%s:%s:%s:F' "$magic" "$mask" "$emulator" >"$binfmt/register" ||
            fail "cannot register $emulator for i386 executables with binfmt_misc"
    fi
    echo 1 >"$binfmt/qemu-i386"
    runs_i386 || fail "$wine32_loader still cannot start, even through $emulator"
fi

# The validators of the packages' SPDX and CycloneDX documents, which Debian 12 lacks, in a root of
# Debian unstable's of their own (made by mmdebstrap, kept with CI's rooms and made again weekly), which
# .ci/validator-root runs them from.
# shellcheck source=.ci/rooms.sh
. ../.ci/rooms.sh
make_room sid python3-spdx-tools,python3-cyclonedx-lib,python3-jsonschema
ln -sfn "$room/root" /var/cache/newmain/validators
