# The galvanometer tools: calibration analysis graphics, the calculator and
# the figure program generator. The readers, the grids, the calculator and
# the program writer without Qt (run under the sanitizers), the windows'
# logic on QtCore, the windows on widgets.
veruda_add_library(veruda_galvo_tools_base STATIC
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CaliGrid.cpp ${CMAKE_CURRENT_LIST_DIR}/CaliGrid.h
        ${CMAKE_CURRENT_LIST_DIR}/CaliPlot.cpp ${CMAKE_CURRENT_LIST_DIR}/CaliPlot.h
        ${CMAKE_CURRENT_LIST_DIR}/CaliTable.h
        ${CMAKE_CURRENT_LIST_DIR}/CaliTableParser.cpp ${CMAKE_CURRENT_LIST_DIR}/CaliTableParser.h
        ${CMAKE_CURRENT_LIST_DIR}/CountorCalculator.cpp ${CMAKE_CURRENT_LIST_DIR}/CountorCalculator.h
        ${CMAKE_CURRENT_LIST_DIR}/FigurePreview.cpp ${CMAKE_CURRENT_LIST_DIR}/FigurePreview.h
        ${CMAKE_CURRENT_LIST_DIR}/FigureProgram.cpp ${CMAKE_CURRENT_LIST_DIR}/FigureProgram.h
    PUBLIC_LIBS veruda_base veruda_galvo_base)

if(NOT VERUDA_WITH_QT)
    return()
endif()

veruda_add_library(veruda_galvo_tools_core STATIC
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CustomPictrueLogic.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomPictrueLogic.h
        ${CMAKE_CURRENT_LIST_DIR}/GalvoCaliGraphicsLogic.cpp ${CMAKE_CURRENT_LIST_DIR}/GalvoCaliGraphicsLogic.h
        ${CMAKE_CURRENT_LIST_DIR}/GalvoToolTexts.cpp ${CMAKE_CURRENT_LIST_DIR}/GalvoToolTexts.h
    PUBLIC_LIBS veruda_galvo_tools_base veruda_appcore Qt6::Core)

if(NOT VERUDA_WITH_WIDGETS)
    return()
endif()

veruda_add_library(veruda_galvo_tools STATIC
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CaliPlotView.cpp ${CMAKE_CURRENT_LIST_DIR}/CaliPlotView.h
        ${CMAKE_CURRENT_LIST_DIR}/CountorDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CountorDlg.h
        ${CMAKE_CURRENT_LIST_DIR}/CustomPictrue.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomPictrue.h
        ${CMAKE_CURRENT_LIST_DIR}/FigurePreviewView.cpp ${CMAKE_CURRENT_LIST_DIR}/FigurePreviewView.h
        ${CMAKE_CURRENT_LIST_DIR}/GalvoCaliGraphics.cpp ${CMAKE_CURRENT_LIST_DIR}/GalvoCaliGraphics.h
        ${CMAKE_CURRENT_LIST_DIR}/GalvoToolWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/GalvoToolWindows.h
    PUBLIC_LIBS veruda_galvo_tools_core veruda_appui Qt6::Widgets)
