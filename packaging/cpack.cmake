# The Debian packages: cpack -G DEB (or cmake --build <dir> --target package) makes
#   tintora_<version>_<arch>.deb         both programs (the component "programs")
#   libtintora1_<version>_<arch>.deb     the shared library libtintora.so.1 (the component
#                                        "runtime"), named after its SONAME as Debian's are
#   libtintora-dev_<version>_<arch>.deb  the header, the .so link, the static library, the CMake
#                                        package and the pkg-config file (the component
#                                        "development")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs runtime development)
if(TINTORA_PYTHON_MODULE)
    list(APPEND CPACK_COMPONENTS_ALL python)
endif()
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

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtintora1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The shlibs file (for every package with a shared library: libtintora1 alone), and the trigger
# that runs ldconfig when the library comes or goes, in place of the maintainer scripts that
# CPack would write for it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_LIST_DIR}/triggers")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/shared_library_scripts.cmake")
string(CONCAT CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "colour conversions of Tintora for C++ programs (shared library)\n"
    "The exact conversions of Tintora between RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v*,\n"
    "HSV, LCh(ab) and LCh(uv) under D65, with the sample colour, its hexadecimal\n"
    "text, the CIE dominant wavelength and the excitation purity, and the CIE76,\n"
    "CIE94 and CIEDE2000 colour differences, one colour at a time or over arrays.\n"
    "This package holds the shared library that programs built with\n"
    "libtintora-dev run with.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtintora-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libtintora1 (= ${PROJECT_VERSION}), libstdc++-12-dev | libstdc++-dev")
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "colour conversions of Tintora for C++ programs (development files)\n"
    "The exact conversions of Tintora between RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v*,\n"
    "HSV, LCh(ab) and LCh(uv) under D65, with the sample colour, its hexadecimal\n"
    "text, the CIE dominant wavelength and the excitation purity, and the CIE76,\n"
    "CIE94 and CIEDE2000 colour differences. This package holds the header\n"
    "tintora/tintora.hpp (C++20), the link to the shared library, the static\n"
    "library, a CMake package (find_package(Tintora)) and a pkg-config file\n"
    "(tintora).")
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-tintora)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
# The extension links libtintora.so.1, which libtintora1 (named below) holds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${PROJECT_BINARY_DIR}/library")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "libtintora1 (= ${PROJECT_VERSION}), python3-numpy, python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${tintora_next_python_minor})")
string(CONCAT CPACK_DEBIAN_PYTHON_DESCRIPTION
    "colour conversions of Tintora for Python, on numpy arrays\n"
    "The exact conversions of Tintora between RGB, CMY, XYZ, Yxy, L*a*b*, L*u*v*,\n"
    "HSV, LCh(ab) and LCh(uv) under D65, the CIE dominant wavelength and purity,\n"
    "the sample colour and its hexadecimal text, and the CIE76, CIE94 and CIEDE2000\n"
    "colour differences, over numpy arrays of any shape, on threads with the GIL\n"
    "released: the module tintora.")

include(CPack)
