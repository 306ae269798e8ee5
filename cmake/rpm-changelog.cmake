# rpm_changelog_from_news(NEWS RELEASE OUTPUT): writes the entries of NEWS, a Debian-format
# changelog, to OUTPUT as the body of an RPM %changelog, newest first, each entry headed
# with its date, author and VERSION-RELEASE. rpm expands macros there, so every '%' from
# NEWS is doubled, and a line that starts with '*' would start a new entry, so it starts
# with '-' instead.

include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

function(rpm_changelog_from_news news release output)
    final_value_read_news("${news}")
    set(text "")
    foreach(entry RANGE 1 ${FINAL_VALUE_NEWS_ENTRIES})
        set(prefix FINAL_VALUE_NEWS_${entry})
        string(REPLACE "\n*" "\n-" items "\n${${prefix}_ITEMS}")
        string(SUBSTRING "${items}" 1 -1 items)
        string(APPEND text "* ${${prefix}_WEEKDAY} ${${prefix}_MONTH} ${${prefix}_DAY} "
            "${${prefix}_YEAR} ${${prefix}_MAINTAINER} - ${${prefix}_VERSION}-${release}\n"
            "${items}\n")
    endforeach()
    string(REPLACE "%" "%%" text "${text}")
    file(WRITE "${output}" "${text}")
endfunction()
