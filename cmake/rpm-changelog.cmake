# rpm_changelog_from_news(NEWS RELEASE OUTPUT): writes the entries of NEWS, a Debian-format
# changelog, to OUTPUT as the body of an RPM %changelog, newest first, each entry headed
# with its date, author and VERSION-RELEASE.

include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

function(rpm_changelog_from_news news release output)
    file(STRINGS "${news}" lines)
    set(text "")
    set(body "")
    foreach(line IN LISTS lines)
        final_value_news_signoff("${line}" signoff)
        if(line MATCHES "^final-value \\(([^)]+)\\) ")
            set(version "${CMAKE_MATCH_1}")
        elseif(signoff_MATCHED)
            # The Debian sign-off closes an entry; rpm puts the same facts in its first line.
            string(APPEND text "* ${signoff_WEEKDAY} ${signoff_MONTH} ${signoff_DAY} "
                "${signoff_YEAR} ${signoff_MAINTAINER} - ${version}-${release}\n${body}\n")
            set(body "")
        elseif(line MATCHES "^  (.*)")
            # One indent less; an item's '*' would start a new entry in rpm, so it becomes '-'.
            string(REGEX REPLACE "^\\* " "- " item "${CMAKE_MATCH_1}")
            # rpm expands macros in the changelog.
            string(REPLACE "%" "%%" item "${item}")
            string(APPEND body "${item}\n")
        elseif(NOT line STREQUAL "")
            message(FATAL_ERROR "NEWS: a line that is not in the Debian changelog format: '${line}'")
        endif()
    endforeach()
    file(WRITE "${output}" "${text}")
endfunction()
