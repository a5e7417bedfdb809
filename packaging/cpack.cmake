# The Debian packages: cpack -G DEB (or cmake --build <dir> --target package) makes
#   tintora_<version>_<arch>.deb         both programs (the component "programs")
#   libtintora-dev_<version>_<arch>.deb  the library, its header, CMake package and pkg-config
#                                        file (the component "development")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs development)
set(CPACK_PACKAGE_NAME tintora)
set(CPACK_PACKAGE_VENDOR "Tintora contributors")
set(CPACK_PACKAGE_CONTACT "Tintora contributors <maintainers@tintora.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME tintora)
string(CONCAT CPACK_DEBIAN_PROGRAMS_DESCRIPTION  # lines of at most 80 characters
    "converts a colour between seven colour systems under D65\n"
    "Tintora converts one colour from one colour system into another under the\n"
    "D65 white point: RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v* and HSV. The desktop\n"
    "program shows both triples, the colour as swatches on white and on black,\n"
    "its hexadecimal text and its CIE dominant wavelength. tintora-convert gives\n"
    "the same results on the command line, for one colour or a whole file of them.")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# Liberation Serif has the metrics of Times New Roman; qt6-wayland lets Qt run natively on a
# Wayland desktop instead of through Xwayland.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtintora-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libstdc++-12-dev | libstdc++-dev")
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "colour conversions of Tintora for C++ programs (static library)\n"
    "The exact conversions of Tintora between RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v*,\n"
    "HSV, LCh(ab) and LCh(uv) under D65, with the sample colour, its hexadecimal\n"
    "text, the CIE dominant wavelength and the excitation purity, and the CIE76,\n"
    "CIE94 and CIEDE2000 colour differences, as a static C++ library with the\n"
    "header tintora/tintora.hpp, a CMake package (find_package(Tintora)) and a\n"
    "pkg-config file (tintora).")
include(CPack)
