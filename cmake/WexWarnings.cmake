# wex_warnings(<target>): the warning set every Wexbase target builds with, g++ and clang alike.
function(wex_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough)
  # g++ 12 reports -Wrestrict falsely for std::string concatenation at -O3 (fixed in 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # Under the sanitizers' instrumentation g++ reports its own temporaries (iftmp) as maybe
  # uninitialized; the plain build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND WEX_SANITIZE)
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(WEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
