# wex_area(<library> [TESTS <area>] [TEST_LIBRARIES <libs...>])
#
# Declares the calling folder as one area of <library>: every .cpp file in it is compiled
# into the library. With TESTS, the area's tests are wex_tests(<area> <library> <libs...>).
# An area without sources yet adds nothing, so an empty room configures and builds.
function(wex_area library)
  cmake_parse_arguments(ARG "" "TESTS" "TEST_LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(${library} PRIVATE ${sources})
  if(ARG_TESTS)
    wex_tests(${ARG_TESTS} ${library} ${ARG_TEST_LIBRARIES})
  endif()
endfunction()

# wex_tests(<area> <libraries...>)
#
# Every .cpp file of tests/<area> becomes one GoogleTest executable, build/tests/<area>_tests,
# linked with <libraries>; CTest sees each test case on its own, so `ctest -j` runs them in
# parallel. Without test files (yet) there is no executable.
function(wex_tests area)
  if(NOT WEX_BUILD_TESTS)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT tests)
    return()
  endif()
  set(target ${area}_tests)
  add_executable(${target} ${tests})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN} wex_test_support
                        GTest::gmock GTest::gtest GTest::gtest_main)
  wex_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${area}."
                       PROPERTIES TIMEOUT 300)
endfunction()
