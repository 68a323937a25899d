# Builds the object-file fuzzer in the fuzz preset (quick when it is up to date) and runs
# it for SECONDS seconds over the sample objects, the Wavefront seeds and the kept
# regression inputs.
# Usage: cmake -DSOURCE_DIR=<tree> -DSECONDS=60 -P RunFuzz.cmake
set(build ${SOURCE_DIR}/build/fuzz)
set(fuzzer ${build}/fuzz/ObjectFileFuzz)

execute_process(COMMAND ${CMAKE_COMMAND} --preset fuzz
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the fuzz preset failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset fuzz --target ObjectFileFuzz
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fuzzer failed")
endif()

# New inputs go to a corpus in the build tree, never into the source tree.
file(MAKE_DIRECTORY ${build}/corpus ${build}/artifacts)
execute_process(
    COMMAND ${fuzzer} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
        -artifact_prefix=${build}/artifacts/ -print_final_stats=1
        ${build}/corpus ${SOURCE_DIR}/examples ${SOURCE_DIR}/fuzz/wavefront-seeds
        ${SOURCE_DIR}/tests/formats/fuzz-regressions
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer failed; the input is in ${build}/artifacts: keep it in "
        "tests/formats/fuzz-regressions")
endif()
