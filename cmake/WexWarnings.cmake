# wex_warnings(<target>): the warning set every Wexbase target builds with, g++ and clang alike.
function(wex_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wnull-dereference -Wimplicit-fallthrough)
  if(WEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
