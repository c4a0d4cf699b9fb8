# The layer check itself: it passes a tree whose includes all point downward, and fails, naming the file,
# on each kind of wrong-way include.
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.25)

function(write_tree dir)
    file(REMOVE_RECURSE ${dir})
    # ARGN: pairs of <path> <one include line>
    set(args ${ARGN})
    list(LENGTH args n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET args ${i} path)
        list(GET args ${j} line)
        file(WRITE ${dir}/${path} "#pragma once\n${line}\n")
    endforeach()
endfunction()

function(run_check dir out_result out_text)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${dir} -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_text} "${output}${errors}" PARENT_SCOPE)
endfunction()

# A tree that keeps every rule, including the edges: a toolkit-free source reaching its Qt backend, the
# printing layer before it exists elsewhere, resources beside editing.
write_tree(${WORK}/good
    model/scb.h "#include \"platform/draw/dc.h\""
    model/scb.cpp "#include <vector>"
    platform/core/geometry.h "#include <cstdint>"
    platform/draw/dc.h "#include \"platform/core/geometry.h\""
    platform/draw/font.cpp "#include \"platform/qt/qt_font.h\""
    platform/io/storage.cpp "#include <gsf/gsf-infile.h>"
    platform/qt/qt_font.h "#include <QFont>"
    platform/testing/recording_dc.h "#include \"platform/draw/dc.h\""
    printing/pager.h "#include \"model/diagram.h\""
    editing/view.h "#include \"resources/resource.h\""
    editing/view.cpp "#include \"printing/pager.h\""
    shell/app.cpp "#include <QApplication>"
    app/main.cpp "#include \"shell/app.h\""
    bench/file_bench.cpp "#include \"platform/testing/recording_dc.h\"")
run_check(${WORK}/good result text)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a sound tree:\n${text}")
endif()

# One wrong include per case: <file> <include line>.
set(cases
    "model/scb.h|#include \"editing/editor.h\""
    "model/scb.cpp|#include <QString>"
    "model/diagram.cpp|#include \"platform/docview/view.h\""
    "model/diagram.cpp|#include \"platform/qt/qt_text.h\""
    "model/local.cpp|#include \"scb.h\""
    "platform/draw/dc.h|#include <QPainter>"
    "platform/core/geometry.h|#include \"platform/draw/dc.h\""
    "platform/io/archive.h|#include \"model/scb.h\""
    "platform/qt/qt_font.cpp|#include \"platform/testing/recording_dc.h\""
    "platform/loose.h|#include <string>"
    "printing/pager.cpp|#include \"editing/editor.h\""
    "resources/menus.cpp|#include \"model/diagram.h\""
    "editing/view.cpp|#include \"shell/main_frame.h\""
    "shell/doc.cpp|#include \"app/main.h\"")
foreach(c ${cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 path)
    list(GET parts 1 line)
    write_tree(${WORK}/bad model/fine.h "#include \"platform/core/geometry.h\"" ${path} "${line}")
    run_check(${WORK}/bad result text)
    if(result EQUAL 0)
        message(FATAL_ERROR "the check let ${path} through with: ${line}")
    endif()
    if(NOT text MATCHES "${path}:")
        message(FATAL_ERROR "the check failed without naming ${path}:\n${text}")
    endif()
    if(text MATCHES "fine.h")
        message(FATAL_ERROR "the check blamed a sound file beside ${path}:\n${text}")
    endif()
endforeach()
