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
        file(MAKE_DIRECTORY "${root}")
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
