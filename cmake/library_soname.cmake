# The name the loader knows a shared library by (its SONAME, "libcups.so.2"), read from the library the build found
# through its development package: the program opens such a library only when it first needs it, by that name, so
# it opens the version it was built against, and a machine without the development package fails the build.
function(library_soname out library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
    string(REGEX MATCH "SONAME +([^ \n]+)" found "${headers}")
    if(failed OR NOT found)
        message(FATAL_ERROR "No SONAME could be read from ${library}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
