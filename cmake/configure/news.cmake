# NEWS is a Debian-format changelog, read and checked whole in this one place.
#
# final_value_read_news(NEWS) checks every entry of NEWS and stops configure, naming the
# line, at one out of the format, a date that does not exist or whose weekday is not its
# own, or a version that is not older than the one above it. It then sets:
#   FINAL_VALUE_NEWS_VERSION (x.y.z), FINAL_VALUE_NEWS_DATE (YYYY-MM-DD),
#   FINAL_VALUE_NEWS_EPOCH (its sign-off's time, in seconds since 1970) and
#   FINAL_VALUE_NEWS_MAINTAINER ("Name <address>"): those of the newest entry;
#   FINAL_VALUE_NEWS_ENTRIES: how many entries there are, and for each, I from 1 (the
#   newest): FINAL_VALUE_NEWS_<I>_VERSION, _WEEKDAY, _DAY, _MONTH, _YEAR, _MAINTAINER and
#   _ITEMS, its item lines with one indent less, each ended by a line feed.
# The lines are cut from the text, never made a CMake list, so an item keeps its '[', ';'
# and '\'. Configure runs again when NEWS changes.
#
# final_value_check_line(TEXT FIELD WHERE) stops configure unless TEXT is one line of
# printable text, which a package field holds as it is; the message names the FIELD that
# TEXT would become and WHERE it came from.
#
# final_value_check_maintainer(TEXT WHERE) stops configure unless TEXT is "Name <address>"
# that every package can carry: one printable line, as the Maintainer and Packager fields
# need; CPack's Debian generator writes a ';' as '\;', and rpm reads a '\' as an escape.
# WHERE says where TEXT came from.

set(final_value_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(final_value_weekdays Sun Mon Tue Wed Thu Fri Sat)
# The control characters, line breaks and tabs among them.
string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30
    31 127 final_value_control_characters)

function(final_value_check_line text field where)
    if(text STREQUAL "" OR text MATCHES "[${final_value_control_characters}]")
        message(FATAL_ERROR "${where}: ${field} is not one line of printable text: '${text}'")
    endif()
endfunction()

function(final_value_check_maintainer text where)
    final_value_check_line("${text}" "the maintainer (Maintainer, Packager)" "${where}")
    if(NOT text MATCHES "^[^<>]*[^ <>] <[^<> ]+@[^<> ]+>$")
        message(FATAL_ERROR "${where}: the maintainer '${text}' is not 'Name <address>'")
    endif()
    if(text MATCHES "[;\\]")
        message(FATAL_ERROR "${where}: the maintainer '${text}' holds a '${CMAKE_MATCH_0}', "
            "which a package cannot carry as it is.")
    endif()
endfunction()

# The weekday, 0 for Sunday, of a date in the Gregorian calendar (Sakamoto's method).
function(final_value_weekday year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday
        "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(${result} ${weekday} PARENT_SCOPE)
endfunction()

# The seconds since 1970-01-01 00:00:00 UTC of a date, a clock (hours, minutes, seconds)
# and a zone (sign, hours, minutes), by the days-from-civil method.
function(final_value_epoch year month day clock zone result)
    list(GET clock 0 hours)
    list(GET clock 1 minutes)
    list(GET clock 2 seconds)
    list(GET zone 0 sign)
    list(GET zone 1 zone_hours)
    list(GET zone 2 zone_minutes)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year} - 719468")
    # Leading zeros would read as octal in no language here, but strip them for math().
    foreach(part hours minutes seconds zone_hours zone_minutes)
        string(REGEX REPLACE "^0([0-9])" "\\1" ${part} "${${part}}")
    endforeach()
    math(EXPR epoch "${days} * 86400 + ${hours} * 3600 + ${minutes} * 60 + ${seconds} ${sign} -1 * (${zone_hours} * 3600 + ${zone_minutes} * 60)")
    set(${result} ${epoch} PARENT_SCOPE)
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
        string(FIND "${text}" "\n" end)
        if(end LESS 0)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()
        math(EXPR number "${number} + 1")
        set(where "NEWS, line ${number}")

        if(line STREQUAL "")
            continue()
        elseif(expect STREQUAL "heading")
            if(NOT line MATCHES "^final-value \\((${d}+\\.${d}+\\.${d}+)\\) [a-z][a-z0-9 -]*; urgency=[a-z]+$")
                message(FATAL_ERROR "${where}: not an entry's first line, "
                    "'final-value (x.y.z) unstable; urgency=medium': '${line}'")
            endif()
            set(version "${CMAKE_MATCH_1}")
            if(entries GREATER 0 AND NOT version VERSION_LESS FINAL_VALUE_NEWS_${entries}_VERSION)
                message(FATAL_ERROR "${where}: version ${version} is not older than "
                    "${FINAL_VALUE_NEWS_${entries}_VERSION}, the entry above it")
            endif()
            math(EXPR entries "${entries} + 1")
            set(FINAL_VALUE_NEWS_${entries}_VERSION "${version}")
            set(FINAL_VALUE_NEWS_${entries}_ITEMS "")
            set(expect item)
        elseif(line MATCHES "^  (.*)")
            string(APPEND FINAL_VALUE_NEWS_${entries}_ITEMS "${CMAKE_MATCH_1}\n")
            set(expect item-or-signoff)
        elseif(expect STREQUAL "item-or-signoff" AND line MATCHES "${signoff_format}")
            set(maintainer "${CMAKE_MATCH_1}")
            set(weekday "${CMAKE_MATCH_2}")
            set(day "${CMAKE_MATCH_3}")
            set(month_name "${CMAKE_MATCH_4}")
            set(year "${CMAKE_MATCH_5}")
            string(REPLACE ":" ";" clock "${CMAKE_MATCH_6}")
            string(REGEX REPLACE "^(.)(..)(..)$" "\\1;\\2;\\3" zone "${CMAKE_MATCH_7}")
            final_value_check_maintainer("${maintainer}" "${where}")
            set(FINAL_VALUE_NEWS_${entries}_MAINTAINER "${maintainer}")
            set(FINAL_VALUE_NEWS_${entries}_WEEKDAY "${weekday}")
            set(FINAL_VALUE_NEWS_${entries}_DAY "${day}")
            set(FINAL_VALUE_NEWS_${entries}_MONTH "${month_name}")
            set(FINAL_VALUE_NEWS_${entries}_YEAR "${year}")
            list(FIND final_value_months "${month_name}" month)
            math(EXPR month "${month} + 1")
            set(days 31 28 31 30 31 30 31 31 30 31 30 31)
            math(EXPR by4 "${year} % 4")
            math(EXPR by100 "${year} % 100")
            math(EXPR by400 "${year} % 400")
            if(month EQUAL 2 AND by4 EQUAL 0 AND (NOT by100 EQUAL 0 OR by400 EQUAL 0))
                set(last 29)
            elseif(month GREATER 0)
                math(EXPR index "${month} - 1")
                list(GET days ${index} last)
            endif()
            if(month EQUAL 0 OR day LESS 1 OR day GREATER last)
                message(FATAL_ERROR "${where}: ${day} ${month_name} ${year} is not a date")
            endif()
            final_value_weekday(${year} ${month} ${day} real_weekday)
            list(GET final_value_weekdays ${real_weekday} real_weekday)
            if(NOT weekday STREQUAL real_weekday)
                message(FATAL_ERROR "${where}: ${day} ${month_name} ${year} is a "
                    "${real_weekday}, not a ${weekday}")
            endif()
            if(entries EQUAL 1)
                if(month LESS 10)
                    set(month "0${month}")
                endif()
                if(day LESS 10)
                    set(day "0${day}")
                endif()
                set(FINAL_VALUE_NEWS_DATE "${year}-${month}-${day}" PARENT_SCOPE)
                final_value_epoch(${year} ${month} ${day} "${clock}" "${zone}" epoch)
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
