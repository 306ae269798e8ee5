# Reads NEWS files as configure does. A good one, with what NEWS does not hold yet (two
# entries, a one-digit day, a leap day, text that CMake, rpm or a shell would read as code,
# long items that are wrapped before a letter or digit only),
# must give exactly the expected RPM changelog; each bad one must stop the read with a
# message that names its fault.
# usage: cmake -D WORK=<folder> -P news.cmake
#        cmake -D NEWS=<file> -P news.cmake    (reads NEWS alone, as configure does)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/configure/rpm-changelog.cmake")

if(DEFINED NEWS)
    final_value_read_news("${NEWS}")
    return()
endif()

set(signoff " -- The final-value authors <final-value@example.org>  Sun, 20 Dec 2026 00:00:00 +0000")
set(first "final-value (1.0.0) unstable; urgency=medium\n\n  * First release.\n\n${signoff}\n")

file(WRITE "${WORK}/NEWS" [[
final-value (1.1.0) unstable; urgency=medium

  * Second release, 100% compatible with the first: the same line, and
    the same exit status. %(touch marker) %{_bindir} $(id) `id` "q" [ ; \n
  * [unbalanced
  * Faster start.
  * An item that rpm must read as text, wrapped before no %(touch marker) #comment *entry %{_bindir} but a word.
  *no space after the star
  %check
  %post
    %include marker
    # not a comment \
    * not an entry
  unindented text

 -- A. Maintainer %{lua:x} "q" $HOME <a@example.org>  Tue, 29 Feb 2028 12:00:00 +0100

]] "${first}")
set(expected [[
* Tue Feb 29 2028 A. Maintainer %%{lua:x} "q" $HOME <a@example.org> - 1.1.0-3
- Second release, 100%% compatible with the first: the same line, and the same
  exit status. %%(touch marker) %%{_bindir} $(id) `id` "q" [ ; \n
- [unbalanced
- Faster start.
- An item that rpm must read as text, wrapped before no %%(touch
  marker) #comment *entry %%{_bindir} but a word.
- no space after the star
- %%check
- %%post %%include marker # not a comment \ * not an entry
- unindented text

* Sun Dec 20 2026 The final-value authors <final-value@example.org> - 1.0.0-3
- First release.

]])
rpm_changelog_from_news("${WORK}/NEWS" 3 "${WORK}/changelog")
file(READ "${WORK}/changelog" actual)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "FAIL: the RPM changelog\n--- expected\n${expected}--- actual\n${actual}")
endif()
final_value_read_news("${WORK}/NEWS")
# 2028-02-29 12:00:00 +0100, as `date -d '2028-02-29 12:00:00 +0100' +%s` gives it.
if(NOT FINAL_VALUE_NEWS_DATE STREQUAL "2028-02-29" OR NOT FINAL_VALUE_NEWS_VERSION STREQUAL "1.1.0"
    OR NOT FINAL_VALUE_NEWS_EPOCH EQUAL 1835434800)
    message(FATAL_ERROR "FAIL: the newest entry read as ${FINAL_VALUE_NEWS_VERSION} of "
        "${FINAL_VALUE_NEWS_DATE} (${FINAL_VALUE_NEWS_EPOCH}), not 1.1.0 of 2028-02-29 "
        "(1835434800)")
endif()

# read_as(TEXT SAYS): NEWS holding TEXT is read, if SAYS is OK, or refused with a message
# that holds SAYS.
set(failures 0)
function(read_as text says)
    file(WRITE "${WORK}/NEWS" "${text}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -D "NEWS=${WORK}/NEWS" -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        RESULT_VARIABLE status ERROR_VARIABLE error TIMEOUT 60)
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    string(FIND "${error}" "${says}" found)
    if(says STREQUAL "OK" AND NOT status EQUAL 0)
        set(fault "refused a good NEWS: ${error}")
    elseif(NOT says STREQUAL "OK" AND (status EQUAL 0 OR found LESS 0))
        set(fault "read a bad NEWS, or refused it without saying '${says}': ${error}")
    else()
        return()
    endif()
    message(SEND_ERROR "FAIL: ${fault}\n--- NEWS\n${text}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
endfunction()

set(heading "final-value (1.1.0) unstable; urgency=medium\n\n  * Next.\n\n")
set(date "Tue, 5 Jan 2027 00:00:00 +0000\n\n${first}")
read_as("${heading} -- A <a@example.org>  ${date}" "OK")
read_as("${heading} -- A <a@example.org>  Fri, 32 Dec 2026 00:00:00 +0000\n\n${first}"
    "NEWS, line 5: 32 Dec 2026 is not a date")
read_as("${heading} -- A <a@example.org>  Sun, 29 Feb 2027 00:00:00 +0000\n\n${first}"
    "NEWS, line 5: 29 Feb 2027 is not a date")
read_as("${heading} -- A <a@example.org>  Tue, 5 Foo 2027 00:00:00 +0000\n\n${first}"
    "NEWS, line 5: 5 Foo 2027 is not a date")
read_as("${heading} -- A <a@example.org>  Mon, 5 Jan 2027 00:00:00 +0000\n\n${first}"
    "NEWS, line 5: 5 Jan 2027 is a Tue, not a Mon")
read_as("${heading} -- A <a@example.org>  Mon, 5 Mon 2027 00:00:00 +0000\n\n${first}"
    "NEWS, line 5: 5 Mon 2027 is not a date")
read_as("${heading} -- A <a@example.org>  Tue, 5 Jan 2027 24:30:00 +0000\n\n${first}"
    "NEWS, line 5: 24:30:00 +0000 is not a time of day and a zone")
read_as("${heading} -- Eve\\nRequires: evilpkg <e@example.org>  ${date}" "holds a '\\'")
read_as("${heading} -- Eve a;b <e@example.org>  ${date}" "holds a ';'")
string(ASCII 27 escape)
read_as("${heading} -- Eve\t${escape}[2J <e@example.org>  ${date}"
    "NEWS, line 5: the maintainer (Maintainer, Packager) is not one line of printable text")
read_as("${heading} -- Eve  ${date}" "is not 'Name <address>'")
read_as("${first}\nfinal-value (%{lua:os.execute('touch marker')}) unstable; urgency=medium\n\n  * Older.\n\n${signoff}\n"
    "NEWS, line 7: not an entry's first line")
read_as("${first}\n${heading}${signoff}\n" "NEWS, line 7: version 1.1.0 is not older than 1.0.0")
read_as("${heading}" "the last entry has no sign-off line")
read_as("${heading}not indented\n${signoff}\n" "NEWS, line 5: not in the Debian changelog format")
if(EXISTS "${WORK}/marker" OR failures GREATER 0)
    message(FATAL_ERROR "FAIL: ${failures} cases failed; marker made: ${WORK}/marker")
endif()
message(STATUS "ok: the RPM changelog is exactly the expected one, and every bad NEWS is refused, saying why")
