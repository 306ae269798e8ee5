#!/usr/bin/env bash
# Upstream's Debian directory (packaging/debian) must say what CPack's packages say: the
# summary and description of packaging/description, the maintainer who signed the newest
# NEWS entry, and a changelog entry for the newest NEWS version. The RPM spec is made from
# the same sources as the tarball is made, so it cannot differ. Run in a git checkout only:
# a distribution's maintainer changes these as they see fit.
# usage: packaging-sources.sh SOURCE_DIR
# shellcheck source=SCRIPTDIR/preamble.sh
. "$(dirname "${BASH_SOURCE[0]}")/preamble.sh"

packaging=$1/packaging

# The Description field: its first line, then the indented lines after it, unindented.
described=$(sed -n '/^Description: /{s/^Description: //;p;:more;n;/^ /{s/^ //;p;b more};q}' \
    "$packaging/debian/control")
[[ $described == "$(<"$packaging/description")" ]] ||
    fail "$(printf 'debian/control describes the package otherwise than packaging/description:\n%s' \
        "$(diff <(echo "$described") "$packaging/description")")"
# The version without its Debian revision, as the first line of each gives it.
version=$(sed -n '1s/^final-value (\(.*\)) .*/\1/p' "$1/NEWS")
[[ $(sed -n '1s/^final-value (\(.*\)-[^-]*) .*/\1/p' "$packaging/debian/changelog") == "$version" ]] ||
    fail "debian/changelog's newest entry is not for $version, NEWS's newest"
# The maintainer: who signed the newest NEWS entry, as CPack's packages name by default.
signed=$(sed -n '0,/^ -- /s/^ -- \(.*>\)  .*/\1/p' "$1/NEWS")
[[ $(sed -n 's/^Maintainer: //p' "$packaging/debian/control") == "$signed" ]] ||
    fail "debian/control's Maintainer is not '$signed', who signed the newest NEWS entry"
for field in Source Package; do
    [[ $(sed -n "s/^$field: //p" "$packaging/debian/control") == final-value ]] ||
        fail "debian/control's $field is not final-value"
done

passed
echo "ok: packaging/debian describes, maintains and versions the package as CPack's packages do"
