# The galvanometer tools: the table reader, grids and drawing plan, the
# calculator and the figure programs without Qt; the windows' logic, the
# windows themselves, and the whole path through vek-sim's configuration
# upload and the program list.
if(NOT TARGET veruda_galvo_tools_base)
    return()
endif()

veruda_add_test(galvo_tools_base_tests LABEL galvo
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CaliFixtures.h
        ${CMAKE_CURRENT_LIST_DIR}/CaliGraphicsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CaliTableParserTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CountorCalculatorTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FigureProgramTest.cpp
    LIBS veruda_galvo_tools_base)

if(NOT VERUDA_WITH_QT OR NOT TARGET veruda_galvo_tools_core)
    return()
endif()

veruda_add_test(galvo_tools_logic_tests LABEL galvo NO_GTEST_MAIN
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CaliFixtures.h
        ${CMAKE_CURRENT_LIST_DIR}/GalvoToolLogicTest.cpp
    LIBS veruda_galvo_tools_core veruda_qtest_main Qt6::Test)

if(TARGET vek_test_support AND TARGET veruda_proglist_core)
    veruda_add_test(galvo_tools_sim_tests LABEL galvo NO_GTEST_MAIN TIMEOUT 120
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/CaliFixtures.h
            ${CMAKE_CURRENT_LIST_DIR}/GalvoToolSimTest.cpp
        LIBS veruda_galvo_tools_core veruda_proglist_core veruda_qtest_main vek_test_support Qt6::Test)
    add_dependencies(galvo_tools_sim_tests vek)
    if(TARGET vek-sim)
        add_dependencies(galvo_tools_sim_tests vek-sim)
    endif()
endif()

if(VERUDA_WITH_WIDGETS AND TARGET veruda_galvo_tools)
    veruda_add_test(galvo_tools_ui_tests LABEL galvo NO_GTEST_MAIN
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/CaliFixtures.h
            ${CMAKE_CURRENT_LIST_DIR}/GalvoToolWidgetsTest.cpp
        LIBS veruda_galvo_tools veruda_qtest_main Qt6::Test)
endif()

# As the veruda executable wires them, with every other part of it.
if(TARGET veruda_shell AND TARGET vek_test_support)
    veruda_add_test(galvo_tools_shell_tests LABEL galvo NO_GTEST_MAIN TIMEOUT 180
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/CaliFixtures.h
            ${CMAKE_CURRENT_LIST_DIR}/GalvoToolShellTest.cpp
        LIBS veruda_shell veruda_qtest_main vek_test_support Qt6::Test)
    add_dependencies(galvo_tools_shell_tests vek)
    if(TARGET vek-sim)
        add_dependencies(galvo_tools_shell_tests vek-sim)
    endif()
endif()
