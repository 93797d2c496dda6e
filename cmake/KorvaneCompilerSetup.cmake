# Compiler cache, warnings and sanitizers shared by every target.

find_program(KORVANE_CCACHE ccache)
if(KORVANE_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${KORVANE_CCACHE}")
endif()

# Paths in the objects start at the checkout: assertion and log lines name files like
# source/engine/src/Asset.cpp, and two clones of the repository make the same objects, so one
# compiler cache serves both (scripts/build-test-tree sets ccache up for that).
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(KORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The editor's heap. glibc's arenas cost 64 MiB of address space each, so the engine bounds them
# (source/engine/src/Memory.cpp), and then the threads that walk a big project wait for each
# other in the heap. The packaged scalable heap keeps a cache for each thread and reserves address
# space as it is used: the walk runs faster than with an arena for each thread, and the started
# editor holds less address space than with two arenas (bench/README.md, "Address space"). It
# never gives address space back, so the editor maps large blocks on their own and gives what
# the heap keeps free back once big work has ended (source/engine/heap/). The sanitizers bring
# their own heap, so a sanitized build keeps it. The editor defines malloc itself, so tools that
# preload their own malloc to count allocations (heaptrack) see none of its calls: a Debug tree,
# built to look into the program, keeps glibc's heap (bench/README.md, "Counting allocations").
option(KORVANE_SCALABLE_HEAP "Give the editor the scalable heap of libtcmalloc-minimal4 (not with the sanitizers, not in a Debug tree)" ON)
if(KORVANE_SCALABLE_HEAP)
    find_library(KORVANE_TCMALLOC_MINIMAL NAMES tcmalloc_minimal REQUIRED)
    find_path(KORVANE_TCMALLOC_INCLUDE_DIR gperftools/tcmalloc.h REQUIRED)
    # A sanitized tree tests the heap in a program of its own (tests/engine/CMakeLists.txt).
    if(NOT KORVANE_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(KORVANE_USE_SCALABLE_HEAP ON)
    endif()
endif()

# Every target of ours gets the same warnings; third-party headers come in as system headers.
add_library(korvane_warnings INTERFACE)
target_compile_options(korvane_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# The test tree makes every warning of ours an error (scripts/build-test-tree turns this on), so
# the sources stay warning-free under GCC and clang. Off by default: the release tree that users
# build must not stop because a newer compiler warns of something new.
option(KORVANE_WARNINGS_AS_ERRORS "Treat warnings in our own targets as errors" OFF)
if(KORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(korvane_warnings INTERFACE -Werror)
endif()

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC ON)
