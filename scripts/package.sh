#!/usr/bin/env bash
# Builds the three things a teacher installs, into dist/:
#   kalvora2_<version>_amd64.deb     Debian/Ubuntu package (dependencies from
#                                    dpkg-shlibdeps, checked by lintian)
#   kalvora2-<version>-win64.zip     the Windows exe, cross-compiled with mingw-w64
#                                    against SDL2 built from Debian's own source
#   kalvora2-<version>-web.zip       the browser version's static site
#   kalvora2-<version>-scorm12.zip   the browser version as a learning platform's
#                                    package (SCORM 1.2), imsmanifest.xml at its root
# Installs what it needs, as the other scripts do. With --no-web the two browser zips
# are left out (they need emscripten).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

with_web=1
[ "${1:-}" = "--no-web" ] && with_web=0

ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev lintian zip g++-mingw-w64-x86-64
dist="$KALVORA_ROOT/dist"
mkdir -p "$dist"

# ---- Debian package ------------------------------------------------------------------
# The release build for /usr (the package preset), installed into a staging root; the
# program in /usr/games as Debian keeps games (its font still lies in ../share/kalvora2).
# Every hardening flag of Debian's: dpkg-buildflags with hardening=+all (which adds
# -z now), and the two that newer dpkg versions add to +all where this one lacks them
# (stack clash protection, and the control-flow marks of the "branch" feature).
# dpkg-buildflags maps the folder it runs in out of the debug information.
cd "$KALVORA_ROOT" || exit 1
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
for flag in -fstack-clash-protection -fcf-protection; do
  case " $cxxflags " in
    *" $flag"[=\ ]*) ;;
    *) cxxflags="$cxxflags $flag" ;;
  esac
done
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset package -j "$(nproc)"
build="$KALVORA_ROOT/build/package"
version="$(project_version "$build")"
release_date="$(sed -n 's/^set(KALVORA_RELEASE_DATE \(.*\))$/\1/p' "$KALVORA_ROOT/CMakeLists.txt")"
[ -n "$release_date" ] || { echo "no release date in CMakeLists.txt" >&2; exit 1; }

work="$build/deb"
root="$work/root"
rm -rf "$work"
DESTDIR="$root" cmake --install "$build" >/dev/null
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/games/kalvora2"
gzip -9n "$root/usr/share/man/man6/kalvora2.6"
doc="$root/usr/share/doc/kalvora2"
install -m 644 "$KALVORA_ROOT/packaging/debian/copyright" "$doc/copyright"
{
  echo "kalvora2 ($version) stable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- ${KALVORA_MAINTAINER:-Kalvora 2 developers <kalvora2@example.org>}  $(date -R -d "$release_date 12:00 UTC")"
} | gzip -9n >"$doc/changelog.gz"  # a native package
if [ -f "$KALVORA_ROOT/packaging/debian/lintian-overrides" ]; then
  install -D -m 644 "$KALVORA_ROOT/packaging/debian/lintian-overrides" \
    "$root/usr/share/lintian/overrides/kalvora2"
fi
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/games/kalvora2"

# dpkg-shlibdeps reads a source package's control file from the folder it runs in.
mkdir -p "$work/src/debian"
printf 'Source: kalvora2\n\nPackage: kalvora2\nArchitecture: amd64\n' >"$work/src/debian/control"
depends="$(cd "$work/src" && dpkg-shlibdeps -O "$root/usr/games/kalvora2" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/md5sums"
sed -e "s|@VERSION@|$version|" \
    -e "s|@MAINTAINER@|${KALVORA_MAINTAINER:-Kalvora 2 developers <kalvora2@example.org>}|" \
    -e "s|@INSTALLED_SIZE@|$(du -sk --exclude=DEBIAN "$root" | cut -f1)|" \
    -e "s|@DEPENDS@|$depends|" \
    -e "s|@HOMEPAGE@|${KALVORA_HOMEPAGE:-https://kalvora2.hu/}|" \
    "$KALVORA_ROOT/packaging/debian/control.in" >"$root/DEBIAN/control"
deb="$dist/kalvora2_${version}_amd64.deb"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "lintian:"
lint="$(lintian --display-info "$deb" 2>/dev/null || true)"
echo "${lint:-(no tags)}"
if lintian --fail-on error,warning "$deb" >/dev/null; then :; else
  echo "lintian found errors or warnings in $deb" >&2
  exit 1
fi
if grep -q 'hardening-' <<<"$lint"; then
  echo "lintian finds the program not fully hardened" >&2
  exit 1
fi

# ---- Windows zip -----------------------------------------------------------------------
sdl_prefix="$("$KALVORA_ROOT/scripts/sdl2-mingw.sh")"
cmake --preset win64 -S "$KALVORA_ROOT" -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" \
  -DKALVORA_HOST_ICONS="$build/icons" >/dev/null
cmake --build --preset win64 -j "$(nproc)"
winroot="$KALVORA_ROOT/build/win64/zip"
rm -rf "$winroot"
cmake --install "$KALVORA_ROOT/build/win64" --strip --prefix "$winroot/kalvora2-$version" >/dev/null
winzip="$dist/kalvora2-$version-win64.zip"
rm -f "$winzip"
(cd "$winroot" && zip -q -X -r "$winzip" "kalvora2-$version")

# ---- Web zip -------------------------------------------------------------------------
if [ "$with_web" = 1 ]; then
  source "$KALVORA_ROOT/scripts/web.sh"
  build_web >/dev/null
  webroot="$KALVORA_ROOT/build/web/zip"
  rm -rf "$webroot"
  mkdir -p "$webroot"
  cp -r "$WEB_SITE" "$webroot/kalvora2-$version-web"
  webzip="$dist/kalvora2-$version-web.zip"
  rm -f "$webzip"
  (cd "$webroot" && zip -q -X -r "$webzip" "kalvora2-$version-web")
  # The platform unpacks the package into a folder of its own: the files at the root.
  scormzip="$dist/kalvora2-$version-scorm12.zip"
  rm -f "$scormzip"
  (cd "$WEB_SCORM" && printf '%s\n' * | LC_ALL=C sort | zip -q -X "$scormzip" -@)
fi

ls -l "$dist"
