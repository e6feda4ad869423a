# What scripts/build-qt-mingw and scripts/build-qt-wasm share, sourced by both: the
# machine's cache of static Qts built from Debian's own qt6-base source, of the version
# of the build machine's qt6-base-dev (whose moc and rcc the cross builds run). The cache
# is ${CALC_CACHE:-/var/cache/calcul-composants}, shared by the machine's trees and the
# roots of scripts/in-root (bound into them).

# qt_cache_open KIND ARGUMENT RECIPE...: the entry qt6-KIND-VERSION-HASH, HASH a short
# hash of the RECIPE files (the build script, this file, and whatever else decides what
# is built), so that a Qt is built again only when its source's version or its recipe
# changes. With ARGUMENT --print, prints the entry's folder if it is built and exits; else
# exits printing the folder when it is built. Otherwise takes the entry's lock (one tree
# or root builds a given Qt; any other asking for it meanwhile waits and takes the
# result), and returns with qt_version, qt_prefix (where to install) and qt_work (an
# empty folder to build in) set.
qt_cache_open() {
  local kind=$1 argument=$2
  shift 2
  local cache="${CALC_CACHE:-/var/cache/calcul-composants}" recipe name
  qt_version="$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")"
  recipe="$(cat "$@" | sha256sum | cut -c1-12)"
  name="qt6-$kind-$qt_version-$recipe"
  qt_prefix="$cache/$name"
  qt_work="$cache/$name.build"
  if [ "$argument" = --print ]; then
    [ -f "$qt_prefix/.complete" ] && echo "$qt_prefix"
    exit 0
  fi
  [ -f "$qt_prefix/.complete" ] && { echo "$qt_prefix"; exit 0; }
  mkdir -p "$cache"
  exec 8>"$cache/$name.lock"
  flock 8
  [ -f "$qt_prefix/.complete" ] && { echo "$qt_prefix"; exit 0; }
  rm -rf "$qt_work" "$qt_prefix"
  mkdir -p "$qt_work"
  qt_started=$SECONDS
}

# qt_cache_close WHAT: marks the entry built, removes what building it left, and prints
# the time it took (WHAT names it) and the entry's folder.
qt_cache_close() {
  touch "$qt_prefix/.complete"
  rm -rf "$qt_work" "$qt_prefix.lock"
  echo "$(basename "$0"): Qt $qt_version for $1 built in $((SECONDS - qt_started)) s" >&2
  echo "$qt_prefix"
}

# qt_fetch_source: fetches and unpacks Debian's qt6-base source of qt_version into
# qt_work and prints the source folder. It comes through a private apt state in
# qt_work/apt (its own deb-src list made from the system's archives), so the system's apt
# sources and lists stay as they are.
qt_fetch_source() {
  local apt="$qt_work/apt" f
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  # The system's own archives, as source archives, in the private state only.
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  local private=(
    -o Dir::Etc::SourceList="$apt/sources.list"
    -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists"
    -o Dir::Cache="$apt/cache"
    -o Debug::NoLocking=1
  )
  apt-get "${private[@]}" update -q >&2
  (cd "$qt_work" && apt-get "${private[@]}" source -q "qt6-base=$qt_version" >&2)
  find "$qt_work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*'
}
