# Reads the newest entry of NEWS, a Debian-format changelog, into
# FINAL_VALUE_NEWS_VERSION (x.y.z), FINAL_VALUE_NEWS_DATE (YYYY-MM-DD) and
# FINAL_VALUE_NEWS_MAINTAINER ("Name <address>").

cmake_path(SET news NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../NEWS")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${news}")
file(STRINGS "${news}" heading LIMIT_COUNT 1 REGEX "^[^ ]")
file(STRINGS "${news}" trailer LIMIT_COUNT 1 REGEX "^ -- ")

if(NOT heading MATCHES "^final-value \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "NEWS: the first line is not 'final-value (x.y.z) ...': '${heading}'")
endif()
set(FINAL_VALUE_NEWS_VERSION "${CMAKE_MATCH_1}")

if(NOT trailer MATCHES "^ -- (.+ <.+>)  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "NEWS: the newest entry's sign-off line is malformed: '${trailer}'")
endif()
set(FINAL_VALUE_NEWS_MAINTAINER "${CMAKE_MATCH_1}")
set(day "${CMAKE_MATCH_2}")
set(month_name "${CMAKE_MATCH_3}")
set(year "${CMAKE_MATCH_4}")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
if(month LESS 0)
    message(FATAL_ERROR "NEWS: '${month_name}' is not a month")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" day_length)
if(day_length EQUAL 1)
    set(day "0${day}")
endif()
if(month LESS 10)
    set(month "0${month}")
endif()
set(FINAL_VALUE_NEWS_DATE "${year}-${month}-${day}")
