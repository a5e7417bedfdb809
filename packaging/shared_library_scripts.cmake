# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS). CPack gives a package
# that holds a shared library in /usr/lib maintainer scripts that call ldconfig; Debian runs
# ldconfig from the package's trigger instead (packaging/triggers), so libtintora1 is made again
# without those scripts, its files and control data otherwise as CPack made them.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name "${deb}" NAME)
    if(NOT name MATCHES "^libtintora[0-9]+_")
        continue()
    endif()
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
