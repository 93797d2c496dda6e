# korvane_add_system_library(<name> [DEPENDS <targets...>])
# A library of the editor itself: every source below the calling folder, headers included
# by their path below source/editor2/internal (e.g. <build_tool_core/UserOptions.h>).
function(korvane_add_system_library name)
    cmake_parse_arguments(LIB "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/..")
    target_link_libraries(${name} PUBLIC ${LIB_DEPENDS} PRIVATE korvane_warnings)
endfunction()
