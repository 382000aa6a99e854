# cmake -DBUILD=<build folder> -DPREFIX=<folder> -P install.cmake
# Installs the build into an empty PREFIX, so that nothing of an earlier install is found.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                COMMAND_ERROR_IS_FATAL ANY)
