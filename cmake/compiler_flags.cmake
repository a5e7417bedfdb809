# Flags every target of the project is built with, as the usage requirements of one interface
# target. The colorimetry layer, which every library, program, test and benchmark links,
# passes them on (PUBLIC), so that no target can be built without them;
# tests/compile_flags_test.py checks the compile commands for it.
#
# -ffp-contract=off: a fused multiply-add rounds once where the formulas round twice, which
# moves the last bit of some results; several displayed values sit on a rounding edge
# (40.63 against 40.62, 0.00 against -0.00), so every product and sum must round on its own.
# Never -ffast-math, for the same reason and because nan and inf must flow through.
add_library(tintora_options INTERFACE)
add_library(tintora::options ALIAS tintora_options)
target_compile_options(tintora_options INTERFACE
    -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)

if(TINTORA_SANITIZE)
    set(tintora_sanitizers -fsanitize=address,undefined,float-cast-overflow
                           -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)
    target_compile_options(tintora_options INTERFACE ${tintora_sanitizers})
    target_link_options(tintora_options INTERFACE ${tintora_sanitizers})
endif()

if(TINTORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TINTORA_FUZZ needs clang (libFuzzer); use the fuzz preset")
    endif()
    # Coverage instrumentation in every target, so that libFuzzer sees the branches of the
    # libraries under test; only the fuzz targets link the fuzzer's main.
    target_compile_options(tintora_options INTERFACE -fsanitize=fuzzer-no-link)
    target_link_options(tintora_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The code every converted colour goes through (colorimetry, text, conversion and the batch
# converter) is optimised further where the build optimises at all, as a private compile option
# of those targets: -O3 inlines the row writer's number formatting and the cycle's small steps,
# about 5% fewer instructions a batch line. Like -O2, -O3 keeps IEEE arithmetic as written, so no
# result moves. The windows stay at -O2.
set(tintora_hot_code_options $<$<CONFIG:Release,RelWithDebInfo>:-O3>)

# Debian's hardening flags, as dpkg-buildflags gives them for Debian 12 (stack protector,
# fortified C library calls, format checks; read-only relocations bound at start), for every
# target of an optimised build: the packages' programs and libraries are built as Debian builds
# its own. _FORTIFY_SOURCE needs the optimiser, so a build without it goes without. The
# WebAssembly has neither: emscripten's C library keeps no stack guard, and a module has no
# relocations to make read-only.
if(NOT EMSCRIPTEN)
    target_compile_options(tintora_options INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-fstack-protector-strong -Wformat
                                                      -Werror=format-security -D_FORTIFY_SOURCE=2>)
    target_link_options(tintora_options INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wl,-z,relro -Wl,-z,now>)
endif()

# tintora_without_stack_protector(<source>...): sources of pure arithmetic on doubles, whose
# functions hold nothing but small arrays of numbers at fixed indices (no text, no bytes from
# outside, no buffer filled from input), built without the stack protector: its check on the
# arrays of the conversion cycle and the colorimetry, which run for every line of a batch,
# cost about 2% of a batch line. Every source that reads text, bytes or files keeps it.
function(tintora_without_stack_protector)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-fno-stack-protector>")
endfunction()

