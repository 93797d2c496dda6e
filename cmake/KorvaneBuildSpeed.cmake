# Unity builds: each library and program of ours compiles its sources in batches, one
# translation unit per batch, so the Qt and standard headers are parsed, and their inline
# functions compiled and instrumented, once per batch instead of once per source. Applied by
# korvane_batch_targets() at the end of the top-level CMakeLists.txt, once all targets exist,
# so a new library or program is batched without asking.
#
# The sources of a batch share one translation unit: two files of a target must not both define
# the same file-local name (anonymous namespace, static). When a batch breaks on that (the error
# names both files), rename one of them or move it into a namespace named after its file's
# class; a source that cannot share goes on its folder's list of SKIP_UNITY_BUILD_INCLUSION
# sources. The test programs are not batched: their files are the ones most often added, each
# with helpers of the same few names; they build fast enough without optimisation
# (tests/CMakeLists.txt). -DKORVANE_UNITY_BUILD=OFF compiles every source alone, as an IDE does.

option(KORVANE_UNITY_BUILD "Compile the sources of each target in batches" ON)
# Small batches keep an error's batch easy to find and a change's rebuild short.
set(KORVANE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

function(korvane_targets_below directory out)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        korvane_targets_below("${subdirectory}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Our targets are the ones that take our warnings.
function(korvane_batch_targets)
    if(NOT KORVANE_UNITY_BUILD)
        return()
    endif()
    korvane_targets_below("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        get_target_property(folder ${target} SOURCE_DIR)
        if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND "korvane_warnings" IN_LIST libraries
                AND NOT folder MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
            set_target_properties(${target} PROPERTIES
                UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KORVANE_UNITY_BATCH_SIZE})
        endif()
    endforeach()
endfunction()
