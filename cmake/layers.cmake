# Each folder of the source tree is one layer, and its headers are included as
# "<folder>/<name>.hpp". No target sees the whole source tree: each exposes its own folder
# through an include root of its own in the build tree, a folder that holds a single link,
# <folder> -> the source folder. A target can therefore include the folders of what it links,
# and no other; tests/layering_test.py checks the same rule on the sources themselves.

# tintora_expose_folder(<target> <folder>): <target> offers "<folder>/..." to itself and to
# whatever links it.
function(tintora_expose_folder target folder)
    set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
    if(NOT EXISTS "${root}/${folder}")
        get_filename_component(parent "${root}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "$<BUILD_INTERFACE:${root}>")
    else()
        target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
    endif()
endfunction()

# tintora_expose_file(<target> <folder> <file>): <target> offers only "<folder>/<file>".
function(tintora_expose_file target folder file)
    set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}-${file}")
    if(NOT EXISTS "${root}/${folder}/${file}")
        file(MAKE_DIRECTORY "${root}/${folder}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}/${file}" "${root}/${folder}/${file}"
             SYMBOLIC)
    endif()
    target_include_directories(${target} INTERFACE "$<BUILD_INTERFACE:${root}>")
endfunction()

# tintora_write_layers(<file> <folder>...): writes, when the build system is generated, one line
# for each target that the folders' CMakeLists.txt define and that compiles sources: its name,
# its source folder, its sources and every include folder its compiler sees (its own and those
# its links give it), tab-separated, the lists separated by ";". tests/layering_test.py reads
# the sources' includes against it: the rule of what a folder may include is CMake's own.
function(tintora_write_layers file)
    set(lines "")
    foreach(folder IN LISTS ARGN)
        get_property(targets DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}"
                     PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "UTILITY")
                continue()
            endif()
            # What an interface library's headers see is what it offers its users.
            set(includes INCLUDE_DIRECTORIES)
            if(type STREQUAL "INTERFACE_LIBRARY")
                set(includes INTERFACE_INCLUDE_DIRECTORIES)
            endif()
            get_target_property(source_dir ${target} SOURCE_DIR)
            string(APPEND lines "${target}\t${source_dir}\t"
                   "$<TARGET_PROPERTY:${target},SOURCES>\t"
                   "$<TARGET_PROPERTY:${target},${includes}>\n")
        endforeach()
    endforeach()
    file(GENERATE OUTPUT "${file}" CONTENT "${lines}")
endfunction()
