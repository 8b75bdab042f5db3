# Installs the build into a fresh prefix and checks that every file lands in its place.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    bin/tobrin bin/tobrin-console bin/tobrin-check
    share/tobrin/dict.ai share/tobrin/generate.ai share/tobrin/themes.ai share/tobrin/imiona.ai
    share/applications/tobrin.desktop
    share/icons/hicolor/16x16/apps/tobrin.png share/icons/hicolor/48x48/apps/tobrin.png
    share/icons/hicolor/256x256/apps/tobrin.png)
foreach(path ${expected})
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/tobrin.desktop entry)
if(NOT entry MATCHES "Exec=tobrin" OR NOT entry MATCHES "Icon=tobrin")
    message(FATAL_ERROR "the desktop entry does not start tobrin with its icon")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed and checked")
