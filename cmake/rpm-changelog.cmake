# rpm_changelog_from_news(NEWS RELEASE OUTPUT): writes the entries of NEWS, a Debian-format
# changelog, to OUTPUT as the body of an RPM %changelog, newest first, each entry headed
# with its date, author and VERSION-RELEASE.

function(rpm_changelog_from_news news release output)
    file(STRINGS "${news}" lines)
    set(text "")
    set(body "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^final-value \\(([^)]+)\\) ")
            set(version "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ -- (.+ <.+>)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
            # The Debian sign-off closes an entry; rpm puts the same facts in its first line.
            string(APPEND text "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} "
                "${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${version}-${release}\n${body}\n")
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
