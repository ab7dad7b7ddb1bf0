# Helpers that keep every module, test and benchmark built the same way.

# Include roots hold symlinks to the folders a layer may see, so that an
# include of a higher layer's header fails to compile.
set(TIDELINES_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

function(tidelines_include_root root)
    # tidelines_include_root(<root> <name>=<source dir> ...)
    file(MAKE_DIRECTORY ${TIDELINES_INCLUDE_ROOT}/${root})
    foreach(pair IN LISTS ARGN)
        string(REPLACE "=" ";" parts ${pair})
        list(GET parts 0 name)
        list(GET parts 1 dir)
        if(NOT EXISTS ${TIDELINES_INCLUDE_ROOT}/${root}/${name})
            file(CREATE_LINK ${dir} ${TIDELINES_INCLUDE_ROOT}/${root}/${name} SYMBOLIC)
        endif()
    endforeach()
endfunction()

function(tidelines_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor)
    # GCC 12 at -O2 and above reports std::string copies as overlapping memcpy
    # (a false positive of -Wrestrict, GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    # Clang 14 takes a coroutine's endless loop for endless recursion (the fuzz build).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
        target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
    endif()
endfunction()

# tidelines_module(<target> DIR <dir> ROOT <include root> [LINKS ...])
# One static library of every .cpp in <dir>; a folder of headers only gives
# an interface library.
function(tidelines_module target)
    cmake_parse_arguments(M "" "DIR;ROOT" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${TIDELINES_INCLUDE_ROOT}/${M_ROOT})
        target_link_libraries(${target} PUBLIC ${M_LINKS})
        tidelines_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${TIDELINES_INCLUDE_ROOT}/${M_ROOT})
        target_link_libraries(${target} INTERFACE ${M_LINKS})
    endif()
endfunction()

# tidelines_test(<target> DIR <dir> [TIMEOUT <seconds>] [LINKS ...]): one GoogleTest binary of a test folder.
function(tidelines_test target)
    cmake_parse_arguments(T "" "DIR;TIMEOUT" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${T_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    tidelines_warnings(${target})
    set(timeout)
    if(T_TIMEOUT)
        set(timeout TIMEOUT ${T_TIMEOUT})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "TIDELINES_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${timeout})
endfunction()
