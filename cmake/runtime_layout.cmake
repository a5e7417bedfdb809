# Every executable lands in <build>/bin, with LICENSE.txt beside it: the desktop program reads
# the licence text from the folder that holds its real executable.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
configure_file("${PROJECT_SOURCE_DIR}/LICENSE.txt" "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/LICENSE.txt"
               COPYONLY)
