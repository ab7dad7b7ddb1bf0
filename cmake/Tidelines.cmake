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
    # The browser's libc++ 13 has only <experimental/coroutine> (platform/core/Coroutine.h).
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
    endif()
endfunction()

# tidelines_subsystem(<s> [SEES <subsystem> ...] [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
# Makes platform_<s> of the .cpp files in src/platform/<s>/src/ (and one level below): its include/ is public, its
# src/ private. It sees core's headers publicly (every public header may use
# them) and the other subsystems it SEES privately, so a caller sees only what
# it links itself. platform_<s>_internal adds the private folder, for white-box
# tests and benchmarks only. The SEES lists are kept for the layer probes
# (tests/structure).
function(tidelines_subsystem s)
    cmake_parse_arguments(S "" "" "SEES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    # Insides may keep a folder of their own (render's GL calls in src/gl/).
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/src/*.cpp ${dir}/src/*/*.cpp)
    if(NOT sources)
        message(FATAL_ERROR "the subsystem folder ${dir}/src has no .cpp file")
    endif()
    add_library(platform_${s} STATIC ${sources})
    target_include_directories(platform_${s} PUBLIC ${dir}/include PRIVATE ${dir}/src)
    target_link_libraries(platform_${s} PUBLIC ${S_PUBLIC_LINKS} PRIVATE ${S_PRIVATE_LINKS})
    foreach(seen IN LISTS S_SEES)
        if(NOT TARGET platform_${seen})
            message(FATAL_ERROR "platform_${s} sees ${seen}, which is not made before it")
        endif()
        if(seen STREQUAL "core")
            target_link_libraries(platform_${s} PUBLIC platform_core)
        else()
            target_link_libraries(platform_${s} PRIVATE platform_${seen})
        endif()
    endforeach()
    tidelines_warnings(platform_${s})

    add_library(platform_${s}_internal INTERFACE)
    target_include_directories(platform_${s}_internal INTERFACE ${dir}/src)
    target_link_libraries(platform_${s}_internal INTERFACE platform_${s} ${S_PRIVATE_LINKS})

    set_property(GLOBAL APPEND PROPERTY TIDELINES_SUBSYSTEMS ${s})
    set_property(GLOBAL PROPERTY TIDELINES_SEES_${s} ${S_SEES})
    set_property(GLOBAL PROPERTY TIDELINES_INCLUDE_${s} ${dir}/include)
endfunction()

# A test program of the browser build runs under node, on the machine's own
# files, with the exit status of main.
function(tidelines_node_program target)
    if(EMSCRIPTEN)
        target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    endif()
endfunction()

# tidelines_test(<target> DIR <dir> [TIMEOUT <seconds>] [BROWSER_SKIP <reason>] [LINKS ...]):
# one GoogleTest binary of a test folder. BROWSER_SKIP labels its tests
# "browser: <reason>" in the browser build, whose test preset leaves them out.
function(tidelines_test target)
    cmake_parse_arguments(T "" "DIR;TIMEOUT;BROWSER_SKIP" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
    if(NOT sources)
        message(FATAL_ERROR "the test folder ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR} has no .cpp file")
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${T_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    tidelines_warnings(${target})
    tidelines_node_program(${target})
    set(timeout)
    if(T_TIMEOUT)
        set(timeout TIMEOUT ${T_TIMEOUT})
    endif()
    set(labels)
    if(EMSCRIPTEN AND T_BROWSER_SKIP)
        set(labels LABELS "browser: ${T_BROWSER_SKIP}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "TIDELINES_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${timeout} ${labels})
endfunction()
