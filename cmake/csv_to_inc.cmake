# Turns the CIE colour-matching-function CSV into C++ initialiser rows.
#   cmake -DCSV=<in.csv> -DINC=<out.inc> -P csv_to_inc.cmake
# Each data line "nm,xbar,ybar,zbar" becomes "{nm, xbar, ybar, zbar},"; the numbers are copied
# as text, so the table holds exactly the digits the CSV holds.
file(STRINGS "${CSV}" lines)
list(POP_FRONT lines header)
if(NOT header STREQUAL "wavelength_nm,xbar,ybar,zbar")
    message(FATAL_ERROR "${CSV}: unexpected header '${header}'")
endif()
set(out "// Generated from ${CSV} by csv_to_inc.cmake. Do not edit.\n")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES "^([0-9]+),([0-9.eE+-]+),([0-9.eE+-]+),([0-9.eE+-]+)$")
        message(FATAL_ERROR "${CSV}: malformed line '${line}'")
    endif()
    string(APPEND out "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}},\n")
endforeach()
file(WRITE "${INC}.tmp" "${out}")
file(COPY_FILE "${INC}.tmp" "${INC}" ONLY_IF_DIFFERENT)
file(REMOVE "${INC}.tmp")
