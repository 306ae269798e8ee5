# Converts a Debian-format changelog with what NEWS does not hold yet (two entries, a
# one-digit day, a '%', which rpm would expand, a one-line item) and fails unless the RPM
# changelog is exactly the expected one.
# usage: cmake -D WORK=<folder> -P rpm-changelog.cmake

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/rpm-changelog.cmake")

file(WRITE "${WORK}/NEWS" [[
final-value (1.1.0) unstable; urgency=medium

  * Second release, 100% compatible with the first: the same line, and
    the same exit status.
  * Faster start.

 -- A. Maintainer <a@example.org>  Tue, 5 Jan 2027 12:00:00 +0000

final-value (1.0.0) unstable; urgency=medium

  * First release.

 -- The final-value authors <final-value@example.org>  Sun, 20 Dec 2026 00:00:00 +0000
]])
set(expected [[
* Tue Jan 5 2027 A. Maintainer <a@example.org> - 1.1.0-3
- Second release, 100%% compatible with the first: the same line, and
  the same exit status.
- Faster start.

* Sun Dec 20 2026 The final-value authors <final-value@example.org> - 1.0.0-3
- First release.

]])

rpm_changelog_from_news("${WORK}/NEWS" 3 "${WORK}/changelog")
file(READ "${WORK}/changelog" actual)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "FAIL: the RPM changelog\n--- expected\n${expected}--- actual\n${actual}")
endif()
message(STATUS "ok: the RPM changelog is exactly the expected one")
