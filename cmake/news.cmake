# NEWS is a Debian-format changelog. Its format, read in one place:
#
# final_value_news_signoff(LINE PREFIX): where LINE is an entry's sign-off line
# (" -- Name <address>  Tue, 5 Jan 2027 12:00:00 +0000"), sets PREFIX_MAINTAINER,
# PREFIX_WEEKDAY, PREFIX_DAY, PREFIX_MONTH and PREFIX_YEAR, and PREFIX_MATCHED to TRUE;
# elsewhere PREFIX_MATCHED to FALSE.
#
# final_value_read_news(NEWS): reads the newest entry of NEWS into
# FINAL_VALUE_NEWS_VERSION (x.y.z), FINAL_VALUE_NEWS_DATE (YYYY-MM-DD) and
# FINAL_VALUE_NEWS_MAINTAINER ("Name <address>"), and reconfigures when NEWS changes.

function(final_value_news_signoff line prefix)
    set(matched FALSE)
    if(line MATCHES "^ -- (.+ <.+>)  ([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(matched TRUE)
        set(${prefix}_MAINTAINER "${CMAKE_MATCH_1}" PARENT_SCOPE)
        set(${prefix}_WEEKDAY "${CMAKE_MATCH_2}" PARENT_SCOPE)
        set(${prefix}_DAY "${CMAKE_MATCH_3}" PARENT_SCOPE)
        set(${prefix}_MONTH "${CMAKE_MATCH_4}" PARENT_SCOPE)
        set(${prefix}_YEAR "${CMAKE_MATCH_5}" PARENT_SCOPE)
    endif()
    set(${prefix}_MATCHED ${matched} PARENT_SCOPE)
endfunction()

function(final_value_read_news news)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${news}")
    file(STRINGS "${news}" heading LIMIT_COUNT 1 REGEX "^[^ ]")
    file(STRINGS "${news}" trailer LIMIT_COUNT 1 REGEX "^ -- ")

    if(NOT heading MATCHES "^final-value \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
        message(FATAL_ERROR "NEWS: the first line is not 'final-value (x.y.z) ...': '${heading}'")
    endif()
    set(FINAL_VALUE_NEWS_VERSION "${CMAKE_MATCH_1}" PARENT_SCOPE)

    final_value_news_signoff("${trailer}" newest)
    if(NOT newest_MATCHED)
        message(FATAL_ERROR "NEWS: the newest entry's sign-off line is malformed: '${trailer}'")
    endif()
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${newest_MONTH}" month)
    if(month LESS 0)
        message(FATAL_ERROR "NEWS: '${newest_MONTH}' is not a month")
    endif()
    math(EXPR month "${month} + 1")
    string(LENGTH "${newest_DAY}" day_length)
    set(day "${newest_DAY}")
    if(day_length EQUAL 1)
        set(day "0${day}")
    endif()
    if(month LESS 10)
        set(month "0${month}")
    endif()
    set(FINAL_VALUE_NEWS_DATE "${newest_YEAR}-${month}-${day}" PARENT_SCOPE)
    set(FINAL_VALUE_NEWS_MAINTAINER "${newest_MAINTAINER}" PARENT_SCOPE)
endfunction()
