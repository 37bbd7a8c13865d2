# The folders in their dependency order, the one place the build takes it from. A folder's sources include
# only their own folder and the folders on earlier lines; folders on one line stand side by side and include
# neither each other. A folder listed here that is not in the tree yet is passed over.
set(horalis_folder_order
    "resources platform"
    controls
    core
    grid
    document
    printing
    export
    forms
    main
    "entries reports"
    app
)

# Folders whose targets see the whole tree: the tests, the benchmarks and the build's own tools.
set(horalis_unordered_folders tests bench tools)

# Every folder's targets get an include root of their own in the build tree, holding links to exactly the folders
# they may include (and to those folders' generated headers), in place of the source root. An include against
# the order then finds no file, and the build stops there.
set(horalis_include_roots ${CMAKE_BINARY_DIR}/include_roots)

function(horalis_folders_allowed_to folder out)
    set(allowed)
    foreach(level ${horalis_folder_order})
        string(REPLACE " " ";" level_folders "${level}")
        if(folder IN_LIST level_folders)
            list(APPEND allowed ${folder})
            set(${out} ${allowed} PARENT_SCOPE)
            return()
        endif()
        list(APPEND allowed ${level_folders})
    endforeach()
    message(FATAL_ERROR "${folder}/ has no place in the folder order (cmake/folder_order.cmake)")
endfunction()

# Builds <root>/sources and <root>/generated for one folder and returns both directories.
function(horalis_make_include_root folder out)
    horalis_folders_allowed_to(${folder} allowed)
    set(root ${horalis_include_roots}/${folder})
    file(MAKE_DIRECTORY ${root}/sources ${root}/generated)
    foreach(allowed_folder ${allowed})
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${allowed_folder})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${allowed_folder} ${root}/sources/${allowed_folder} SYMBOLIC)
        endif()
        if(IS_DIRECTORY ${CMAKE_BINARY_DIR}/generated/${allowed_folder})
            file(CREATE_LINK ${CMAKE_BINARY_DIR}/generated/${allowed_folder} ${root}/generated/${allowed_folder}
                 SYMBOLIC)
        endif()
    endforeach()
    set(${out} ${root}/sources ${root}/generated PARENT_SCOPE)
endfunction()

function(horalis_compiled_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    set(compiled)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            list(APPEND compiled ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        horalis_compiled_targets(${subdirectory} nested)
        list(APPEND compiled ${nested})
    endforeach()
    set(${out} ${compiled} PARENT_SCOPE)
endfunction()

# Called once every folder has been added: gives each target the include directories its folder allows.
function(horalis_apply_folder_order)
    # Links of an earlier configure may name folders the order no longer allows.
    file(REMOVE_RECURSE ${horalis_include_roots})
    get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    foreach(directory ${folders})
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${directory})
        if(folder IN_LIST horalis_unordered_folders)
            set(include_directories ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
        else()
            horalis_make_include_root(${folder} include_directories)
        endif()
        horalis_compiled_targets(${directory} targets)
        foreach(target ${targets})
            target_include_directories(${target} PRIVATE ${include_directories})
        endforeach()
    endforeach()
endfunction()

# The include check (tools/check_include_order.sh) as a step of building `target`. The include roots refuse an
# include only where the compiler meets it (in a source of the folder, or a header such a source includes) and looks
# for it on them. They miss a header that only later folders include (it is compiled with their roots); a quoted path
# the compiler finds beside the including file first ("../reports/x.h"); a path that climbs out through a root's link,
# which leads into the source tree ("core/../reports/x.h"); a path from "/"; a symbolic link among the sources
# ("core/x.h" leading to "../reports/x.h"); and printing/'s inner layers, which share one root. The check reads every
# file of the ordered folders, whatever its ending, and every form of include, refuses a symbolic link among them and a
# path that climbs with ".." or starts at "/"; the build stops where it fails.
# It runs again whenever a file, folder or link of the ordered folders appears, goes or changes, and when the check or
# the order changes. A list of sources, even one CMake globs again at every build, cannot say so: a link that takes a
# file's place keeps the file's name, and a dangling link has no time a build could compare. So every build lists the
# ordered folders first (tools/list_ordered_folders.sh: names, kinds, link targets, inode change times), a few
# milliseconds, and the check depends on that listing, which is rewritten only when it differs.
function(horalis_check_include_order_before target)
    set(folders)
    foreach(level ${horalis_folder_order})
        string(REPLACE " " ";" level_folders "${level}")
        list(APPEND folders ${level_folders})
    endforeach()
    set(tools ${CMAKE_SOURCE_DIR}/tools)
    set(listing ${CMAKE_BINARY_DIR}/include_order.listing)
    set(stamp ${CMAKE_BINARY_DIR}/include_order.checked)
    # Its only product is the listing, rewritten only on a change, so Ninja looks at the listing's time again after it
    # ran (restat) and passes over the check when the listing stayed as it was.
    add_custom_target(include_order_listing
        COMMAND bash ${tools}/list_ordered_folders.sh ${CMAKE_SOURCE_DIR} ${listing} ${folders}
        BYPRODUCTS ${listing}
        COMMENT "Listing the ordered folders for the include check"
        VERBATIM)
    add_custom_command(OUTPUT ${stamp}
        COMMAND bash ${tools}/check_include_order.sh ${CMAKE_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${listing} ${tools}/check_include_order.sh ${tools}/folder_order.sh ${tools}/table_sql.pl
                ${tools}/list_ordered_folders.sh ${CMAKE_SOURCE_DIR}/cmake/folder_order.cmake
        COMMENT "Checking every include against the folder order"
        VERBATIM)
    add_custom_target(include_order DEPENDS ${stamp})
    add_dependencies(include_order include_order_listing)
    add_dependencies(${target} include_order)
endfunction()
