# Wexbase as a package: what `cmake --install` puts under the prefix, and the same package
# for programs built against this build tree.
#
#   <prefix>/include/wexbase/rtl/..., core/..., testing/...   the public headers
#   <prefix>/lib/libwexrtl.so.<soversion>, libwexcore.so..., libwextesting.a
#   <prefix>/lib/cmake/Wexbase/                                 find_package(Wexbase)
#   <prefix>/lib/pkgconfig/wexbase.pc                           pkg-config wexbase
#
# A program includes <wexbase/core/data/wex_data.h> and links Wexbase::wexcore; the tester
# library is Wexbase::testing, which needs GoogleTest.
include(CMakePackageConfigHelpers)

# While the major version is 0, every minor version may change the binary interface.
set(WEX_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(WEX_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Wexbase)
set(WEX_LIBRARIES wexrtl wexcore)
foreach(library ${WEX_LIBRARIES})
  set_target_properties(${library} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${WEX_SOVERSION}
                        INSTALL_RPATH "$ORIGIN")
endforeach()

# The build tree's include folder maps wexbase/<area> onto the source folders, so that a program
# built against the build tree includes the headers as it would from an installed prefix.
foreach(area rtl core testing)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${area})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include/wexbase)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${area} ${PROJECT_BINARY_DIR}/include/wexbase/${area}
         SYMBOLIC)
  endif()
endforeach()

install(TARGETS ${WEX_LIBRARIES} EXPORT WexbaseTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT WexbaseTargets NAMESPACE Wexbase:: DESTINATION ${WEX_PACKAGE_DIR})
export(EXPORT WexbaseTargets NAMESPACE Wexbase:: FILE ${PROJECT_BINARY_DIR}/WexbaseTargets.cmake)
if(TARGET wextesting AND PROJECT_IS_TOP_LEVEL)
  install(TARGETS wextesting EXPORT WexbaseTestingTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT WexbaseTestingTargets NAMESPACE Wexbase:: DESTINATION ${WEX_PACKAGE_DIR})
  export(EXPORT WexbaseTestingTargets NAMESPACE Wexbase::
         FILE ${PROJECT_BINARY_DIR}/WexbaseTestingTargets.cmake)
endif()

# The headers are copied at install time with their includes of one another rewritten from
# "rtl/..." to "wexbase/rtl/...", so that an installed prefix puts only wexbase/ on a program's
# include path (cmake/WexInstallHeaders.cmake says which headers go).
install(CODE "include(\"${PROJECT_SOURCE_DIR}/cmake/WexInstallHeaders.cmake\")
wex_install_headers(\"${PROJECT_SOURCE_DIR}\"
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/wexbase\")")

configure_file(${PROJECT_SOURCE_DIR}/cmake/WexbaseConfig.cmake.in
               ${PROJECT_BINARY_DIR}/WexbaseConfig.cmake @ONLY)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/WexbaseConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/WexbaseConfig.cmake
              ${PROJECT_BINARY_DIR}/WexbaseConfigVersion.cmake
        DESTINATION ${WEX_PACKAGE_DIR})

# pkg-config finds the prefix from where the file lies, so the prefix may move after install.
file(RELATIVE_PATH WEX_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" WEX_PC_PREFIX "${WEX_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/wexbase.pc.in ${PROJECT_BINARY_DIR}/wexbase.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/wexbase.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
       )

# The designer host and its plug-in, once they are built: the host finds the libraries and the
# plug-in beside them through its run path.
if(TARGET wexdesigner)
  set_target_properties(wexdesigner PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS wexdesigner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET wexdesign)
  set_target_properties(wexdesign PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS wexdesign LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
