# wex_area(<library> [TESTS <area>] [TEST_LIBRARIES <libs...>])
#
# Declares the calling folder as one area of <library>: every .cpp file in it is compiled
# into the library. With TESTS, every .cpp file of tests/<area> becomes one GoogleTest
# executable, build/tests/<area>_tests, linked with <library> and TEST_LIBRARIES; CTest sees each test case
# on its own, so `ctest -j` runs them in parallel.
function(wex_area library)
  cmake_parse_arguments(ARG "" "TESTS" "TEST_LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(${library} PRIVATE ${sources})

  if(WEX_BUILD_TESTS AND ARG_TESTS)
    set(target ${ARG_TESTS}_tests)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_TESTS}/*.cpp)
    if(NOT tests)
      return()
    endif()
    add_executable(${target} ${tests})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${library} ${ARG_TEST_LIBRARIES} wex_test_support
                          GTest::gmock GTest::gtest GTest::gtest_main)
    wex_warnings(${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${ARG_TESTS}."
                         PROPERTIES TIMEOUT 300)
  endif()
endfunction()
