# Project-wide compiler settings and helpers for targets and tests.

add_library(veruda_warnings INTERFACE)
target_compile_options(veruda_warnings INTERFACE -Wall -Wextra)
if(VERUDA_WERROR)
    target_compile_options(veruda_warnings INTERFACE -Werror)
endif()

if(VERUDA_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(VERUDA_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT VERUDA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "VERUDA_SANITIZE must be empty, 'address' or 'thread'")
endif()

# veruda_add_library(NAME [STATIC|SHARED] SOURCES ... [LIBS ...])
function(veruda_add_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE veruda_warnings ${ARG_LIBS} PUBLIC ${ARG_PUBLIC_LIBS})
    # Includes name their folder: "app/WorkerThread.h", "vek/vek.h".
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
endfunction()

# veruda_add_test(NAME LABEL label SOURCES ... [LIBS ...] [NO_GTEST_MAIN] [TIMEOUT s])
# GoogleTest cases are registered one by one so that ctest -R and -L pick them
# individually. NO_GTEST_MAIN: the test brings its own main (veruda_qtest_main
# makes the Qt application object first).
function(veruda_add_test name)
    cmake_parse_arguments(ARG "NO_GTEST_MAIN" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE veruda_warnings ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(NOT ARG_NO_GTEST_MAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    # Tests that need more of the environment set it themselves (setenv in a
    # fixture): a list here would not survive test discovery's list splitting.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                         PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
                                    ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# veruda_static_libraries(OUT DIR): the static libraries defined in DIR and
# every folder below it.
function(veruda_static_libraries out dir)
    set(found)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        veruda_static_libraries(below ${subdir})
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
