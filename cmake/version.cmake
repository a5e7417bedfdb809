# The project's version for the code, from project(VERSION) only: a header generated into the
# build tree, with a target that puts it on the include path.
configure_file("${PROJECT_SOURCE_DIR}/cmake/version.hpp.in"
               "${PROJECT_BINARY_DIR}/generated/tintora/version.hpp" @ONLY)
add_library(tintora_version INTERFACE)
add_library(tintora::version ALIAS tintora_version)
target_include_directories(tintora_version INTERFACE "${PROJECT_BINARY_DIR}/generated")
