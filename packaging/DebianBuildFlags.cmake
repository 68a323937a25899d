# With GRALON_DEB_BUILDFLAGS (the package preset), every target builds with the flags that
# Debian builds its packages with, hardening included, as dpkg-buildflags gives them: a
# binary in a .deb is expected to carry them, and lintian checks for them.
option(GRALON_DEB_BUILDFLAGS "Build with the flags of dpkg-buildflags, all hardening on" OFF)
if(NOT GRALON_DEB_BUILDFLAGS)
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# bindnow is not among Debian's defaults; asked here, as the whole of the hardening is, and
# not left to the environment, so that a rerun of CMake by the build gives the same flags.
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
# Run from the source tree, so that -ffile-prefix-map writes its paths as relative ones.
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${deb_CPPFLAGS} ${deb_CXXFLAGS}")
foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${deb_LDFLAGS}")
endforeach()
# A position-independent executable, which the Debian compiler also makes by default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
message(STATUS "Debian build flags: ${deb_CPPFLAGS} ${deb_CXXFLAGS} / ${deb_LDFLAGS}")
