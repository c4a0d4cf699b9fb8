/*
 * Brackets a tool's run callback with process-wide set-up and its undoing.
 */
#include "support/tool_main.h"

#include "model/font_table.h"

#include <QGuiApplication>
#include <cstdio>

int RunTool(int argc, char** argv, const char* argumentName, const std::function<int(const std::string&)>& run)
{
    // Qt reads the variable while QGuiApplication is constructed, so it must be set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], argumentName);
        return 2;
    }
    CFontTable table;
    SetAppFontTable(&table);
    const int result = run(argv[1]);
    // The table is about to go out of scope.
    SetAppFontTable(nullptr);
    return result;
}
