# Builds one test program in the dev preset (no sanitizers; quick when it is up to date) and
# runs it on the offscreen platform. For tests that limit the address space, which cannot
# work under AddressSanitizer: it reserves terabytes of address space at start.
# Usage: cmake -DSOURCE_DIR=<tree> -DFOLDER=<tests folder> -DTARGET=<test program>
#        -P RunUnsanitized.cmake
set(build ${SOURCE_DIR}/build/dev)

find_program(ccache ccache)
set(launcher "")
if(ccache)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ccache})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --preset dev ${launcher}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the dev preset failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset dev --target ${TARGET}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building ${TARGET} in the dev preset failed")
endif()

set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${build}/tests/${FOLDER}/${TARGET} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} failed")
endif()
