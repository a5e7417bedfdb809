# tintora_install_manual_page(<program.N> <component>): installs the manual page of the calling
# folder's program <program> (a target made before the call), compressed without a time stamp in
# the gzip header, into man/manN. The page is made whenever the program is, so that the
# component installs after a build of the program alone.
function(tintora_install_manual_page page component)
    include(GNUInstallDirs)
    string(REGEX MATCH "[0-9]$" section "${page}")
    string(REGEX REPLACE "\\.[0-9]$" "" program "${page}")
    set(gz "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz")
    add_custom_command(
        OUTPUT "${gz}"
        COMMAND gzip -9 -n -c "${CMAKE_CURRENT_SOURCE_DIR}/${page}" > "${gz}"
        DEPENDS "${page}"
        COMMENT "Compressing ${page}")
    string(MAKE_C_IDENTIFIER "${page}" name)
    add_custom_target(tintora_manual_${name} ALL DEPENDS "${gz}")
    add_dependencies(${program} tintora_manual_${name})
    install(FILES "${gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}"
            COMPONENT ${component})
endfunction()
