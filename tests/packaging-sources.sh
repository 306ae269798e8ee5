#!/usr/bin/env bash
# The packaging directory that distributions copy (packaging/debian) must say what CPack's
# packages say: the same summary and description as packaging/description, the maintainer
# who signed the newest NEWS entry, the changelog that NEWS is, the copyright file that the
# build starts from. The RPM spec is made from the same sources as the tarball is made, so
# it cannot differ.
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
[[ $packaging/debian/changelog -ef $1/NEWS ]] || fail "debian/changelog is not NEWS"
[[ $packaging/debian/copyright -ef $packaging/copyright ]] ||
    fail "debian/copyright is not packaging/copyright"
# The maintainer: who signed the newest NEWS entry, as CPack's packages name by default.
signed=$(sed -n '0,/^ -- /s/^ -- \(.*>\)  .*/\1/p' "$1/NEWS")
[[ $(sed -n 's/^Maintainer: //p' "$packaging/debian/control") == "$signed" ]] ||
    fail "debian/control's Maintainer is not '$signed', who signed the newest NEWS entry"
for field in Source Package; do
    [[ $(sed -n "s/^$field: //p" "$packaging/debian/control") == final-value ]] ||
        fail "debian/control's $field is not final-value"
done

passed
echo "ok: packaging/debian describes, maintains, dates and licenses the package as CPack's packages do"
