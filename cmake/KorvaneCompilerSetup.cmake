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
