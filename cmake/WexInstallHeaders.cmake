# wex_install_headers(<source root> <destination>)
#
# Runs at install time. Copies the public headers of the libraries' folders (rtl, core,
# testing; qt when the Qt library is built) to <destination>/<folder>/..., with every include of one of them rewritten from
# "rtl/x.h" to "wexbase/rtl/x.h". A public header is every header but those ending in
# _internal.h; an internal header goes too when an installed header includes it, since the
# public one does not compile without it. So a new header needs no edit here.
cmake_policy(VERSION 3.25)

function(wex_install_headers root destination)
  # FOLDERS names the folders to copy (default: rtl, core, testing); includes of any library
  # folder are rewritten, so that the Qt library's headers (qt) can be copied on their own.
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  set(folders rtl core testing)
  if(ARG_FOLDERS)
    set(folders ${ARG_FOLDERS})
  endif()
  set(libraries rtl core testing qt)
  list(JOIN libraries "|" alternatives)
  set(include_pattern "#[ \t]*include[ \t]*\"((${alternatives})/[^\"]+)\"")

  set(pending)
  set(internal)
  foreach(folder ${folders})
    file(GLOB_RECURSE headers RELATIVE ${root} ${root}/${folder}/*.h)
    foreach(header ${headers})
      if(header MATCHES "_internal\\.h$")
        list(APPEND internal ${header})
      else()
        list(APPEND pending ${header})
      endif()
    endforeach()
  endforeach()

  set(installed)
  while(pending)
    list(POP_FRONT pending header)
    list(APPEND installed ${header})
    file(READ ${root}/${header} text)
    string(REGEX MATCHALL "${include_pattern}" includes "${text}")
    foreach(line ${includes})
      string(REGEX REPLACE "${include_pattern}" "\\1" included "${line}")
      if(included IN_LIST internal AND NOT included IN_LIST installed
         AND NOT included IN_LIST pending)
        list(APPEND pending ${included})
      endif()
    endforeach()
    string(REGEX REPLACE "(#[ \t]*include[ \t]*\")((${alternatives})/)" "\\1wexbase/\\2"
           text "${text}")
    set(target ${destination}/${header})
    if(EXISTS ${target})
      file(READ ${target} old)
    else()
      set(old)
    endif()
    if(old STREQUAL text)
      message(STATUS "Up-to-date: ${target}")
    else()
      message(STATUS "Installing: ${target}")
      file(WRITE ${target} "${text}")
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${target})
  endwhile()
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} PARENT_SCOPE)
endfunction()
