# Puts the empty database next to the executable unless a database is already there. It holds the office's names and
# hours once used, so it is its builder's alone (0600): the README's recipe gives a copy to the group that keeps the
# hours. One an earlier build delivered readable by everyone loses what other accounts had.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
    file(CHMOD "${TARGET}" PERMISSIONS OWNER_READ OWNER_WRITE)
else()
    execute_process(COMMAND chmod o-rwx "${TARGET}" COMMAND_ERROR_IS_FATAL ANY)
endif()
