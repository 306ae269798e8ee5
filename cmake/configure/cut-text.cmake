# final_value_cut(TEXT SEPARATOR HEAD REST) sets HEAD to TEXT up to its first SEPARATOR and
# REST to what follows that; where TEXT holds no SEPARATOR, HEAD is all of TEXT and REST is
# empty. Text is cut this way, never made a CMake list, so that it keeps its '[', ';' and
# '\'. A loop over lines: while(NOT text STREQUAL "") final_value_cut("${text}" "\n" line
# text) ... endwhile().
function(final_value_cut text separator head rest)
    string(FIND "${text}" "${separator}" end)
    if(end LESS 0)
        set(${head} "${text}" PARENT_SCOPE)
        set(${rest} "" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${text}" 0 ${end} before)
    string(LENGTH "${separator}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${text}" ${end} -1 after)
    set(${head} "${before}" PARENT_SCOPE)
    set(${rest} "${after}" PARENT_SCOPE)
endfunction()
