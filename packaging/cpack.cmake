# The Debian package: cpack -G DEB (or cmake --build <dir> --target package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintora)
set(CPACK_PACKAGE_VENDOR "Tintora contributors")
set(CPACK_PACKAGE_CONTACT "Tintora contributors <maintainers@tintora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts a colour between seven colour systems under D65")
string(CONCAT CPACK_PACKAGE_DESCRIPTION  # lines of at most 80 characters in the control file
    "Tintora converts one colour from one colour system into another under the\n"
    "D65 white point: RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v* and HSV. The desktop\n"
    "program shows both triples, the colour as swatches on white and on black,\n"
    "its hexadecimal text and its CIE dominant wavelength. tintora-convert gives\n"
    "the same results on the command line, for one colour or a whole file of them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Serif has the metrics of Times New Roman; qt6-wayland lets Qt run natively on a
# Wayland desktop instead of through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
include(CPack)
