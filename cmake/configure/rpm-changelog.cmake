# rpm_changelog_from_news(NEWS RELEASE OUTPUT): writes the entries of NEWS, a Debian-format
# changelog, to OUTPUT as the body of an RPM %changelog, newest first, each entry headed
# with its date, author and VERSION-RELEASE.
#
# rpm reads a changelog line as a section when it starts with a section's name ("%post"),
# runs a directive ("%include", "%if") that follows blanks, drops a comment ('#') that
# follows blanks, and starts a new entry at a '*'; and it does so after expanding macros,
# so doubling '%' alone does not keep "%%post" text. So every line written here starts with
# "- ": each item of NEWS (a line that starts with '*', or any unindented line) becomes one
# line, its indented continuation lines joined to it by a blank. Every '%' is doubled, for
# the macros that rpm expands in the text.

include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

function(rpm_changelog_from_news news release output)
    final_value_read_news("${news}")
    set(text "")
    foreach(entry RANGE 1 ${FINAL_VALUE_NEWS_ENTRIES})
        set(prefix FINAL_VALUE_NEWS_${entry})
        string(APPEND text "* ${${prefix}_WEEKDAY} ${${prefix}_MONTH} ${${prefix}_DAY} "
            "${${prefix}_YEAR} ${${prefix}_MAINTAINER} - ${${prefix}_VERSION}-${release}")
        # Cut from the text, never made a CMake list, so that '[', ';' and '\' stay.
        set(items "${${prefix}_ITEMS}")
        set(started FALSE)
        while(NOT items STREQUAL "")
            string(FIND "${items}" "\n" end)
            string(SUBSTRING "${items}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${items}" ${end} -1 items)
            string(REGEX REPLACE "[ \t]+$" "" line "${line}")
            if(line STREQUAL "")
                continue()
            elseif(line MATCHES "^[ \t]+(.*)$" AND started)
                string(APPEND text " ${CMAKE_MATCH_1}")
            else()
                string(REGEX MATCH "^[ \t]*\\*?[ \t]*(.*)$" line "${line}")
                string(APPEND text "\n- ${CMAKE_MATCH_1}")
                set(started TRUE)
            endif()
        endwhile()
        string(APPEND text "\n\n")
    endforeach()
    string(REPLACE "%" "%%" text "${text}")
    file(WRITE "${output}" "${text}")
endfunction()
