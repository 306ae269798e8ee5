# final_value_cut(TEXT SEPARATOR HEAD REST) sets HEAD to TEXT up to its first SEPARATOR (all
# of TEXT if none) and REST to what follows. Cut so, never made a CMake list, text keeps its
# '[', ';' and '\'.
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
