#include "fuzz/fuzz_environment.h"

#include "model/color_table.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

std::string g_lastMessage;

void KeepLastMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_lastMessage = std::string(context.category ? context.category : "") + ": " + text.toStdString();
    if (type == QtFatalMsg)
        FuzzFailure("the toolkit gave up");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit takes the options it knows out of its arguments; the fuzzer's own must stay as they are.
    static int qtArgc = 1;
    static char* qtArgv[] = { *argc > 0 ? (*argv)[0] : nullptr, nullptr };
    static QGuiApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(KeepLastMessage);
    InitColorTable();
    return 0;
}

void FuzzFailure(const std::string& what)
{
    std::fprintf(stderr, "==== %s\n==== last logged: %s\n", what.c_str(), g_lastMessage.c_str());
    std::fflush(stderr);
    std::abort();
}
