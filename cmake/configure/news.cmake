# NEWS is a Debian-format changelog, read and checked whole in this one place.
#
# final_value_read_news(NEWS) stops configure, naming the line, at a line out of the format,
# a date that does not exist or whose weekday is not its own (as GNU date reads them), or a
# version not older than the one above it. It sets, for the newest entry,
# FINAL_VALUE_NEWS_VERSION, _DATE (YYYY-MM-DD), _EPOCH (its sign-off's time) and
# _MAINTAINER; FINAL_VALUE_NEWS_ENTRIES; and for each entry I from 1, the newest,
# FINAL_VALUE_NEWS_<I>_VERSION, _WEEKDAY, _DAY, _MONTH, _YEAR, _MAINTAINER and _ITEMS (its
# item lines with one indent less, each ended by a line feed).
#
# final_value_check_maintainer(TEXT WHERE) stops configure unless TEXT can become the
# packages' Maintainer and Packager as it is: "Name <address>" on one line of printable
# text, without a ';' (CPack's Debian generator writes '\;') or a '\' (rpm reads an escape).
# The message names WHERE TEXT came from.

include(${CMAKE_CURRENT_LIST_DIR}/cut-text.cmake)

set(final_value_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
# The control characters, line breaks and tabs among them.
string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30
    31 127 final_value_control_characters)

function(final_value_check_maintainer text where)
    if(text STREQUAL "" OR text MATCHES "[${final_value_control_characters}]")
        message(FATAL_ERROR "${where}: the maintainer (Maintainer, Packager) is not one line "
            "of printable text: '${text}'")
    endif()
    if(NOT text MATCHES "^[^<>]*[^ <>] <[^<> ]+@[^<> ]+>$")
        message(FATAL_ERROR "${where}: the maintainer '${text}' is not 'Name <address>'")
    endif()
    if(text MATCHES "[;\\]")
        message(FATAL_ERROR "${where}: the maintainer '${text}' holds a '${CMAKE_MATCH_0}', "
            "which a package cannot carry as it is.")
    endif()
endfunction()

# final_value_date(TEXT FORMAT RESULT): what GNU date prints of TEXT in FORMAT, in UTC and
# the C locale's names, or "" where TEXT is no date.
function(final_value_date text format result)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C date -u -d "${text}" "+${format}"
        OUTPUT_VARIABLE printed RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(NOT status EQUAL 0)
        set(printed "")
    endif()
    set(${result} "${printed}" PARENT_SCOPE)
endfunction()

function(final_value_read_news news)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${news}")
    file(READ "${news}" text)
    set(d "[0-9]")
    set(signoff_format "^ -- (.+)  ([A-Z][a-z][a-z]), (${d}${d}?) ([A-Z][a-z][a-z]) (${d}${d}${d}${d}) (${d}${d}:${d}${d}:${d}${d}) ([+-]${d}${d}${d}${d})$")
    set(entries 0)
    set(number 0)
    set(expect heading)
    while(NOT text STREQUAL "")
        final_value_cut("${text}" "\n" line text)
        math(EXPR number "${number} + 1")
        set(where "NEWS, line ${number}")
        set(entry FINAL_VALUE_NEWS_${entries})

        if(line STREQUAL "")
            continue()
        elseif(expect STREQUAL "heading")
            if(NOT line MATCHES "^final-value \\((${d}+\\.${d}+\\.${d}+)\\) [a-z][a-z0-9 -]*; urgency=[a-z]+$")
                message(FATAL_ERROR "${where}: not an entry's first line, "
                    "'final-value (x.y.z) unstable; urgency=medium': '${line}'")
            endif()
            if(entries GREATER 0 AND NOT CMAKE_MATCH_1 VERSION_LESS ${entry}_VERSION)
                message(FATAL_ERROR "${where}: version ${CMAKE_MATCH_1} is not older than "
                    "${${entry}_VERSION}, the entry above it")
            endif()
            math(EXPR entries "${entries} + 1")
            set(FINAL_VALUE_NEWS_${entries}_VERSION "${CMAKE_MATCH_1}")
            set(FINAL_VALUE_NEWS_${entries}_ITEMS "")
            set(expect item)
        elseif(line MATCHES "^  (.*)")
            string(APPEND ${entry}_ITEMS "${CMAKE_MATCH_1}\n")
            set(expect item-or-signoff)
        elseif(expect STREQUAL "item-or-signoff" AND line MATCHES "${signoff_format}")
            set(${entry}_MAINTAINER "${CMAKE_MATCH_1}")
            set(${entry}_WEEKDAY "${CMAKE_MATCH_2}")
            set(day "${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}")
            set(${entry}_DAY "${CMAKE_MATCH_3}")
            set(${entry}_MONTH "${CMAKE_MATCH_4}")
            set(${entry}_YEAR "${CMAKE_MATCH_5}")
            set(time "${CMAKE_MATCH_6} ${CMAKE_MATCH_7}")
            final_value_check_maintainer("${${entry}_MAINTAINER}" "${where}")
            # date would take some other words for a month, a weekday's among them.
            set(real "")
            list(FIND final_value_months "${${entry}_MONTH}" known)
            if(known GREATER_EQUAL 0)
                final_value_date("${day}" "%a;%F" real)
            endif()
            if(real STREQUAL "")
                message(FATAL_ERROR "${where}: ${day} is not a date")
            endif()
            list(GET real 0 real_weekday)
            if(NOT ${entry}_WEEKDAY STREQUAL real_weekday)
                message(FATAL_ERROR "${where}: ${day} is a ${real_weekday}, not a "
                    "${${entry}_WEEKDAY}")
            endif()
            final_value_date("${day} ${time}" "%s" epoch)
            if(epoch STREQUAL "")
                message(FATAL_ERROR "${where}: ${time} is not a time of day and a zone")
            endif()
            if(entries EQUAL 1)
                list(GET real 1 date)
                set(FINAL_VALUE_NEWS_DATE "${date}" PARENT_SCOPE)
                set(FINAL_VALUE_NEWS_EPOCH ${epoch} PARENT_SCOPE)
            endif()
            set(expect heading)
        else()
            message(FATAL_ERROR "${where}: not in the Debian changelog format that NEWS "
                "is in (an item is indented by two spaces; the sign-off is "
                "' -- Name <address>  Sun, 20 Dec 2026 00:00:00 +0000'): '${line}'")
        endif()
    endwhile()
    if(entries EQUAL 0 OR NOT expect STREQUAL "heading")
        message(FATAL_ERROR "NEWS: the last entry has no sign-off line")
    endif()

    set(FINAL_VALUE_NEWS_ENTRIES ${entries} PARENT_SCOPE)
    set(FINAL_VALUE_NEWS_VERSION "${FINAL_VALUE_NEWS_1_VERSION}" PARENT_SCOPE)
    set(FINAL_VALUE_NEWS_MAINTAINER "${FINAL_VALUE_NEWS_1_MAINTAINER}" PARENT_SCOPE)
    foreach(entry RANGE 1 ${entries})
        foreach(field VERSION ITEMS MAINTAINER WEEKDAY DAY MONTH YEAR)
            set(FINAL_VALUE_NEWS_${entry}_${field} "${FINAL_VALUE_NEWS_${entry}_${field}}"
                PARENT_SCOPE)
        endforeach()
    endforeach()
endfunction()
