# rpm_changelog_from_news(NEWS RELEASE OUTPUT): writes the entries of NEWS to OUTPUT as the
# body of an RPM %changelog, newest first, each headed with its date, author and
# VERSION-RELEASE.
#
# rpm expands macros in the text, so every '%' is doubled; after that it reads a line that
# starts with a section's name ("%post", and so "%%post" too) as a section, a directive
# ("%if") or a comment ('#') after blanks as one, and a '*' as a new entry. So each item
# starts with "- " and is wrapped at blanks into lines of at most 80 characters, a wrapped
# line going on with two blanks and a letter or digit.

include(${CMAKE_CURRENT_LIST_DIR}/cut-text.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

# rpm_changelog_item(ITEM TEXT): appends ITEM, wrapped as above, to the variable TEXT.
function(rpm_changelog_item item text_variable)
    string(REPLACE "%" "%%" rest "${item}")
    set(text "${${text_variable}}\n-")
    string(LENGTH "${rest}" length)
    # The last run of blanks before a letter or digit that leaves at most 78 characters.
    while(length GREATER 78)
        string(SUBSTRING "${rest}" 0 79 head)
        if(NOT head MATCHES "^(.*[^ ]) +[A-Za-z0-9]")
            break()
        endif()
        string(APPEND text " ${CMAKE_MATCH_1}\n ")
        string(LENGTH "${CMAKE_MATCH_1}" cut)
        string(SUBSTRING "${rest}" ${cut} -1 rest)
        string(STRIP "${rest}" rest)
        string(LENGTH "${rest}" length)
    endwhile()
    set(${text_variable} "${text} ${rest}" PARENT_SCOPE)
endfunction()

function(rpm_changelog_from_news news release output)
    final_value_read_news("${news}")
    set(text "")
    foreach(entry RANGE 1 ${FINAL_VALUE_NEWS_ENTRIES})
        set(prefix FINAL_VALUE_NEWS_${entry})
        string(CONCAT heading "* ${${prefix}_WEEKDAY} ${${prefix}_MONTH} ${${prefix}_DAY} "
            "${${prefix}_YEAR} ${${prefix}_MAINTAINER} - ${${prefix}_VERSION}-${release}")
        string(REPLACE "%" "%%" heading "${heading}")
        string(APPEND text "${heading}")
        set(items "${${prefix}_ITEMS}")
        set(item "")
        set(started FALSE)
        while(NOT items STREQUAL "")
            final_value_cut("${items}" "\n" line items)
            string(REGEX REPLACE "[ \t]+$" "" line "${line}")
            if(line STREQUAL "")
                continue()
            elseif(line MATCHES "^[ \t]+(.*)$" AND started)
                string(APPEND item " ${CMAKE_MATCH_1}")
            else()
                if(started)
                    rpm_changelog_item("${item}" text)
                endif()
                string(REGEX MATCH "^[ \t]*\\*?[ \t]*(.*)$" line "${line}")
                set(item "${CMAKE_MATCH_1}")
                set(started TRUE)
            endif()
        endwhile()
        if(started)
            rpm_changelog_item("${item}" text)
        endif()
        string(APPEND text "\n\n")
    endforeach()
    file(WRITE "${output}" "${text}")
endfunction()
